/*
 * Checks that searching the world by component type stays right while its answers come from a kept
 * list. Each case builds a small scene, searches once so that the list exists, makes one change
 * and searches again. The structure version has to move with every change, and the search for a
 * single object must agree with the first entry of the full one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/World.h"

namespace engine {
namespace {

struct Marker : Component {};
struct Other : Component {};

// The searches by type are answered from a kept list: every change of the object tree must
// show in the next answer, exactly as a fresh walk of the scene would give it.
struct Tree {
  Tree() {
    // The pointers are filled when the scene is built, not when it is registered. The builder
    // captures this, so a Tree must stay where it was made.
    world.RegisterScene("S", [this](Scene& scene) {
      a = &scene.CreateObject("a");
      a->AddComponent<Marker>();
      b = &scene.CreateObject("b");
      b->AddComponent<Marker>();
      child = &scene.CreateObject("child");
      child->SetParent(b);
      child->AddComponent<Marker>();
    });
    world.RegisterScene("T", [](Scene& scene) { scene.CreateObject("t").AddComponent<Marker>(); });
    world.LoadScene("S");
    world.Tick();
  }
  // Joins the names in the order the search gives them, each followed by a space, which is why the
  // expected strings end in one.
  std::string Names() const {
    std::string names;
    for (const Marker* marker : world.FindObjectsOfType<Marker>()) names += marker->GetObject().name + " ";
    return names;
  }
  World world;
  Object* a = nullptr;
  Object* b = nullptr;
  Object* child = nullptr;
};

TEST(TypeSearchTest, EveryChangeOfTheTreeShowsInTheNextSearch) {
  struct Case {
    const char* change;
    std::function<void(Tree&)> apply;
    const char* expected;
  };
  // Order follows the tree: child comes right after its parent, so moving it under a gives "a
  // child b". Deactivating or destroying b takes child out as well.
  const Case cases[] = {
      {"nothing", [](Tree&) {}, "a b child "},
      {"object deactivated", [](Tree& t) { t.a->SetActive(false); }, "b child "},
      {"parent deactivated", [](Tree& t) { t.b->SetActive(false); }, "a "},
      {"component disabled (still found)", [](Tree& t) { t.a->GetComponent<Marker>()->SetEnabled(false); },
       "a b child "},
      {"object destroyed", [](Tree& t) { t.world.Destroy(*t.b); }, "a "},
      {"component destroyed", [](Tree& t) { t.world.Destroy(*t.child->GetComponent<Marker>()); }, "a b "},
      {"component added", [](Tree& t) { t.world.CreateObject("new").AddComponent<Marker>(); }, "a b child new "},
      {"object moved to a new parent", [](Tree& t) { t.child->SetParent(t.a); }, "a child b "},
      {"object kept alive goes last", [](Tree& t) { t.world.KeepAlive(*t.a); }, "b child a "},
      {"copy made", [](Tree& t) { t.world.Instantiate(*t.a).name = "copy"; }, "a b child copy "},
      {"scene replaced", [](Tree& t) { t.world.LoadScene("T"); }, "t "},
  };
  for (const Case& c : cases) {
    Tree fresh;
    EXPECT_EQ(fresh.Names(), "a b child ");  // the list is kept from here on
    const std::uint64_t version = fresh.world.StructureVersion();
    c.apply(fresh);
    EXPECT_EQ(fresh.world.StructureVersion() != version, std::string(c.change) != "nothing") << c.change;
    EXPECT_EQ(fresh.Names(), c.expected) << c.change;
    const Marker* first = fresh.world.FindObjectOfType<Marker>();
    ASSERT_NE(first, nullptr) << c.change;
    // Cuts the first name and its space out of the expected string: for "a b child " and a found
    // "a", the first two characters.
    EXPECT_EQ(first->GetObject().name + " ", std::string(c.expected).substr(0, first->GetObject().name.size() + 1))
        << c.change;
  }
}

TEST(TypeSearchTest, TypesAreKeptApartAndInactiveSearchesStillSeeEverything) {
  Tree tree;
  World& world = tree.world;
  Object* a = tree.a;
  Object* b = tree.b;
  EXPECT_EQ(world.FindObjectOfType<Other>(), nullptr);
  b->AddComponent<Other>();
  EXPECT_EQ(world.FindObjectsOfType<Other>().size(), 1u);
  EXPECT_EQ(world.FindObjectsOfType<Marker>().size(), 3u);
  // Hides b and, with it, child. The plain search now finds no Other, while passing true still
  // counts inactive objects.
  b->SetActive(false);
  EXPECT_TRUE(world.FindObjectsOfType<Other>().empty());
  EXPECT_EQ(world.FindObjectsOfType<Other>(true).size(), 1u);
  EXPECT_EQ(world.FindObjectsOfType<Marker>(true).size(), 3u);
  EXPECT_EQ(world.FindObjectOfType<Marker>(true), a->GetComponent<Marker>());
}

}  // namespace
}  // namespace engine
