#include <gtest/gtest.h>

#include <vector>

#include "engine/render/gl/GlObjects.h"

namespace engine {
namespace {

// A kind of object that records what would have been deleted, so ownership can be checked
// without a GL context.
struct FakeKind {
  static inline GLuint next = 1;
  static inline std::vector<GLuint> deleted;
  static GLuint Create() { return next++; }
  static void Delete(GLuint name) { deleted.push_back(name); }
};
using FakeHandle = gl::Handle<FakeKind>;

class GlObjectsTest : public ::testing::Test {
 protected:
  void SetUp() override { FakeKind::deleted.clear(); }
};

TEST_F(GlObjectsTest, AHandleDeletesItsObjectOnceAndAnEmptyOneNothing) {
  GLuint name = 0;
  {
    FakeHandle empty;
    EXPECT_FALSE(empty);
    FakeHandle handle = FakeHandle::Create();
    name = handle.Name();
    EXPECT_NE(name, 0u);
    EXPECT_TRUE(handle);
  }
  EXPECT_EQ(FakeKind::deleted, std::vector<GLuint>{name});
}

TEST_F(GlObjectsTest, MovingHandsTheObjectOverAndAssigningDeletesTheOldOne) {
  FakeHandle first = FakeHandle::Create();
  const GLuint a = first.Name();
  FakeHandle second(std::move(first));
  EXPECT_EQ(second.Name(), a);
  EXPECT_EQ(first.Name(), 0u);  // NOLINT(bugprone-use-after-move): moved-from handles are empty by design
  EXPECT_TRUE(FakeKind::deleted.empty());

  FakeHandle third = FakeHandle::Create();
  const GLuint b = third.Name();
  second = std::move(third);  // `a` has no owner left
  EXPECT_EQ(FakeKind::deleted, std::vector<GLuint>{a});
  EXPECT_EQ(second.Name(), b);

  second.Reset();
  second.Reset();
  EXPECT_EQ(FakeKind::deleted, (std::vector<GLuint>{a, b}));
  EXPECT_FALSE(second);
}

TEST_F(GlObjectsTest, AdoptTakesOverANameMadeElsewhere) {
  { FakeHandle adopted = FakeHandle::Adopt(77); }
  EXPECT_EQ(FakeKind::deleted, std::vector<GLuint>{77});
}

}  // namespace
}  // namespace engine
