// The in-memory key-value store, read through the interface as game code reads it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/KeyValueStore.h"
#include "engine/core/World.h"

namespace engine {
namespace {

TEST(MemoryStore, ReadsWhatWasWrittenAndTheFallbackOtherwise) {
  MemoryStore memory;
  // Default arguments come from the static type, so calling through the interface is what tests
  // its fallbacks of 0 and an empty text.
  KeyValueStore& store = memory;
  store.SetInt("cash", 1500);
  store.SetString("language", "Deutsch");
  store.SetInt("cash", 1700);  // overwrite

  EXPECT_EQ(store.GetInt("cash"), 1700);
  EXPECT_EQ(store.GetString("language"), "Deutsch");
  EXPECT_EQ(store.GetInt("absent"), 0) << "the interface's default fallback";
  EXPECT_EQ(store.GetString("absent"), "");
  EXPECT_EQ(store.GetInt("absent", 7), 7);
  EXPECT_EQ(store.GetInt("language", 7), 7) << "a text that is no number read as an int is the fallback";
  EXPECT_EQ(store.GetString("cash", "none"), "1700") << "an int read as a string is its digits";
  EXPECT_TRUE(store.HasKey("cash"));
  EXPECT_FALSE(store.HasKey("absent"));
}

// A value stored as the other kind is read when it still stands for one of the kind asked for.
TEST(StoredValue, TextsThatAreWholeNumbersReadAsInts) {
  // One text and the int it reads as; number is empty where the text must not be taken for an int.
  struct Case {
    const char* text;
    std::optional<int> number;
  };
  // Accepted are digits with an optional minus sign, leading zeros included, and they must fill
  // the whole text: a space, a plus sign, a fraction or an exponent rules it out. 2147483647 is
  // the largest 32-bit int, so the next number up has no value.
  const Case cases[] = {
      {"7", 7},    {"-12", -12},  {"007", 7},   {"2147483647", 2147483647},
      {"", {}},    {" 7", {}},    {"7 ", {}},   {"+7", {}},
      {"7.0", {}}, {"1e3", {}},   {"0x10", {}}, {"2147483648", {}},
      {"-", {}},   {"seven", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(StoredInt(std::string(c.text)), c.number);
    MemoryStore store;
    store.SetString("key", c.text);
    // -99 is not among the numbers in the table, so a fallback cannot be mistaken for a text that
    // was read.
    EXPECT_EQ(store.GetInt("key", -99), c.number.value_or(-99));
  }
  EXPECT_EQ(StoredText(-42), "-42");
  EXPECT_EQ(StoredInt(-42), -42);
}

TEST(MemoryStore, AKeyChangesKindWhenWrittenWithTheOtherAndDeletesForGood) {
  MemoryStore memory;
  KeyValueStore& store = memory;
  store.SetInt("key", 3);
  // The last write decides the kind: the 3 is gone, and as "three" is no number, reading an int
  // gives the fallback.
  store.SetString("key", "three");
  EXPECT_EQ(store.GetString("key"), "three");
  EXPECT_EQ(store.GetInt("key", -1), -1);
  store.DeleteKey("key");
  // Deleting a key that was never written is allowed and changes nothing.
  store.DeleteKey("never-there");
  EXPECT_FALSE(store.HasKey("key"));
  EXPECT_EQ(store.GetString("key", "gone"), "gone");
}

TEST(MemoryStore, TheWorldKeepsTheStoreItIsGiven) {
  auto given = std::make_unique<MemoryStore>();
  // Filled before the move below, which leaves given null.
  given->SetInt("LevelsUnlocked", 4);
  World world(std::make_unique<VirtualClock>(), std::move(given));
  EXPECT_EQ(world.Store().GetInt("LevelsUnlocked"), 4);
  // Reads through a const World, which has to offer its store as well.
  const World& reader = world;
  EXPECT_TRUE(reader.Store().HasKey("LevelsUnlocked"));

  auto next = std::make_unique<MemoryStore>();
  next->SetString("language", "Türkçe");
  // The new store replaces the old one whole; no entry is carried over.
  world.SetStore(std::move(next));
  EXPECT_FALSE(world.Store().HasKey("LevelsUnlocked"));
  EXPECT_EQ(world.Store().GetString("language"), "Türkçe");
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Counts the syncs the world asks for.
class SyncCountingStore final : public KeyValueStore {
 public:
  // Reads and writes go straight to memory_, so this store differs from a MemoryStore only in what
  // Flush does.
  int GetInt(const std::string& key, int fallback) const override { return memory_.GetInt(key, fallback); }
  void SetInt(const std::string& key, int value) override { memory_.SetInt(key, value); }
  std::string GetString(const std::string& key, const std::string& fallback) const override {
    return memory_.GetString(key, fallback);
  }
  void SetString(const std::string& key, const std::string& value) override { memory_.SetString(key, value); }
  bool HasKey(const std::string& key) const override { return memory_.HasKey(key); }
  void DeleteKey(const std::string& key) override { memory_.DeleteKey(key); }
  std::map<std::string, Value> Entries() const override { return memory_.Entries(); }
  // Counts the call and reports success; there is nothing to write out.
  Status Flush() override {
    ++*flushes;
    return Ok();
  }
  // Shared, so a test can go on reading the count after the store has been handed to the world.
  std::shared_ptr<int> flushes = std::make_shared<int>(0);

 private:
  MemoryStore memory_;
};

TEST(StoreSync, EverySceneChangeSyncsTheStore) {
  auto store = std::make_unique<SyncCountingStore>();
  // Copied before the store is moved away, since store is null afterwards.
  const std::shared_ptr<int> flushes = store->flushes;
  World world(std::make_unique<VirtualClock>(), std::move(store));
  world.RegisterScene("A", [](Scene& scene) { scene.CreateObject("a"); });
  world.RegisterScene("B", [](Scene& scene) { scene.CreateObject("b"); });

  world.LoadScene("A");
  EXPECT_EQ(*flushes, 1);
  world.LoadSceneAsync("B");
  world.RunFrames(3);
  // The background load adds one sync in all, not one for each of the three frames.
  EXPECT_EQ(*flushes, 2);
  world.LoadScene("nowhere");  // nothing is loaded, so nothing changes on disk either
  EXPECT_EQ(*flushes, 2);
}

}  // namespace
}  // namespace engine
