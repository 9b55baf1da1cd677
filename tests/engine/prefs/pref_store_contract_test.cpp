// Behaviour every PrefStore must share, run against each implementation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/key_value_pref_store.h"
#include "engine/prefs/memory_pref_store.h"
#include "engine/prefs/sqlite_pref_store.h"
#include "tests/engine/prefs/fake_key_value_storage.h"
#include "tests/engine/prefs/prefs_test_support.h"

namespace engine {
namespace {

// Each factory owns what its store lives on; it outlives the store it made.

struct MemoryStoreFactory {
  std::unique_ptr<PrefStore> make() { return std::make_unique<MemoryPrefStore>(); }
};

struct SqliteStoreFactory {
  std::unique_ptr<PrefStore> make() { return test::openStore(dir / "prefs.sqlite"); }

  test::TempDir dir;
};

struct KeyValueStoreFactory {
  std::unique_ptr<PrefStore> make() {
    // The store gets a line reporter that fails the running test, so a store that reports anything
    // during these tests does not pass unnoticed.
    return KeyValuePrefStore::open(storage, [](std::string_view line) { ADD_FAILURE() << line; });
  }

  test::FakeKeyValueStorage storage;
};

template <typename Factory>
class PrefStoreContract : public ::testing::Test {
 protected:
  // A fatal assertion in SetUp makes gtest skip the test body, which is why the bodies can
  // dereference store_ without checking it.
  void SetUp() override {
    store_ = factory_.make();
    ASSERT_NE(store_, nullptr);
  }

  // Must stay declared before store_: members are destroyed in reverse order, so the store goes
  // first, while the directory or storage it lives on still exists.
  Factory factory_;
  std::unique_ptr<PrefStore> store_;
};

using Factories = ::testing::Types<MemoryStoreFactory, SqliteStoreFactory, KeyValueStoreFactory>;
// Runs every typed test once per factory. Each run gets a new fixture, and with it a new factory
// and store, so no test sees keys left by another.
TYPED_TEST_SUITE(PrefStoreContract, Factories);

// A read of the wrong type yields zero instead of a converted number: lives holds the int 3, yet
// reads as 0.0f. Since zero is also what a missing key gives, contains is what tells the two
// apart. The capitalised Lives shows that keys are case-sensitive.
TYPED_TEST(PrefStoreContract, MissingAndMistypedKeysReadZero) {
  PrefStore& store = *this->store_;
  store.setInt("lives", 3);
  store.setFloat("volume", 0.75f);
  struct ReadCase {
    const char* key;
    std::int32_t intValue;
    float floatValue;
    bool contained;
  };
  const ReadCase cases[] = {
      {"lives", 3, 0.0f, true},  {"volume", 0, 0.75f, true}, {"missing", 0, 0.0f, false},
      {"Lives", 0, 0.0f, false}, {"", 0, 0.0f, false},
  };
  for (const ReadCase& read : cases) {
    SCOPED_TRACE(read.key);
    EXPECT_EQ(store.getInt(read.key), read.intValue);
    EXPECT_EQ(store.getFloat(read.key), read.floatValue);
    EXPECT_EQ(store.contains(read.key), read.contained);
  }
}

TYPED_TEST(PrefStoreContract, WriteReplacesValueAndType) {
  PrefStore& store = *this->store_;
  store.setInt("speed", 3);
  store.setFloat("speed", 1.5f);
  // A converting read would give 1 here. The float write replaced the int entirely, so entries
  // lists the key once, with its new type.
  EXPECT_EQ(store.getInt("speed"), 0);
  EXPECT_EQ(store.getFloat("speed"), 1.5f);
  EXPECT_EQ(store.entries(), (std::vector<PrefEntry>{{.key = "speed", .value = PrefValue{1.5f}}}));

  store.setInt("speed", -7);
  EXPECT_EQ(store.getInt("speed"), -7);
  EXPECT_EQ(store.getFloat("speed"), 0.0f);
  EXPECT_EQ(store.entries(), (std::vector<PrefEntry>{{.key = "speed", .value = PrefValue{-7}}}));
}

TYPED_TEST(PrefStoreContract, KeysAreExactBytesAndListedInByteOrder) {
  PrefStore& store = *this->store_;
  const std::vector<std::string> keys = test::awkwardKeys();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // Numbering from 100 gives each key its own nonzero value. If a store confused two keys, the
    // earlier one would read back the later one's number, and a lost key would read 0.
    store.setInt(keys[i], static_cast<std::int32_t>(i) + 100);
  }
  std::vector<PrefEntry> expected;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(store.getInt(keys[i]), static_cast<std::int32_t>(i) + 100) << "key #" << i;
    expected.push_back({.key = keys[i], .value = PrefValue{static_cast<std::int32_t>(i) + 100}});
  }
  // std::string compares its characters as unsigned bytes, so bytes above 0x7f sort after ASCII,
  // whatever the sign of char. Stores have to list their entries in this same order.
  std::sort(expected.begin(), expected.end(), [](const PrefEntry& a, const PrefEntry& b) { return a.key < b.key; });
  EXPECT_EQ(store.entries(), expected);
  // The explicit length keeps the zero byte in the key; a view made from the literal alone would
  // end after the a.
  EXPECT_FALSE(store.contains(std::string_view("a\0", 2)));
  EXPECT_FALSE(store.contains("ke"));
}

TYPED_TEST(PrefStoreContract, RemoveAndClearForgetKeys) {
  PrefStore& store = *this->store_;
  store.setInt("a", 1);
  store.setFloat("b", 2.0f);
  store.remove("a");
  // Removing an absent key must change nothing, so b is still the single entry afterwards.
  store.remove("never-written");
  EXPECT_FALSE(store.contains("a"));
  EXPECT_EQ(store.getInt("a"), 0);
  EXPECT_EQ(store.entries(), (std::vector<PrefEntry>{{.key = "b", .value = PrefValue{2.0f}}}));

  store.clear();
  EXPECT_TRUE(store.entries().empty());
  store.setInt("c", 3);
  EXPECT_EQ(store.entries(), (std::vector<PrefEntry>{{.key = "c", .value = PrefValue{3}}}));
}

TYPED_TEST(PrefStoreContract, ObserverSeesEachSetAfterItIsApplied) {
  PrefStore& store = *this->store_;
  std::vector<PrefEntry> seen;
  std::vector<std::int32_t> readInside;
  // The callback reads back from the store that is calling it, so an implementation must apply the
  // value first and must allow a read from inside the observer.
  store.setWriteObserver([&](std::string_view key, PrefValue value) {
    seen.push_back({.key = std::string(key), .value = value});
    readInside.push_back(store.getInt(key));
  });
  store.setInt("score", 10);
  store.setFloat("pitch", 0.5f);
  store.remove("score");
  store.clear();
  store.setInt("score", 11);
  // An empty function detaches the observer, so the write of 12 is missing from both lists.
  store.setWriteObserver({});
  store.setInt("score", 12);

  EXPECT_EQ(seen, (std::vector<PrefEntry>{{.key = "score", .value = PrefValue{10}},
                                          {.key = "pitch", .value = PrefValue{0.5f}},
                                          {.key = "score", .value = PrefValue{11}}}));
  // The middle 0 is the float pitch read as an int. The remove and the clear add no element, as
  // the observer hears of sets alone.
  EXPECT_EQ(readInside, (std::vector<std::int32_t>{10, 0, 11}));
}

// Uses the store's own lookup by key as the reference: after each step, every slot must agree with
// get, getInt and getFloat for its key. The steps build on one another, so their order matters;
// "write after remove", for instance, needs the key that the step before it removed.
TYPED_TEST(PrefStoreContract, SlotsReadWhatGetReadsAfterEveryKindOfWrite) {
  PrefStore& store = *this->store_;
  store.setInt("early", 4);
  // One slot taken while its key is stored, one before its key exists, and a second slot of a key.
  const PrefSlot early = store.slot("early");
  const PrefSlot late = store.slot("late");
  const PrefSlot earlyAgain = store.slot("early");
  // A slot follows the key's bytes as they were when it was taken, not the caller's buffer.
  std::string buffer = "early";
  // This slot is watched under "early" below, although the buffer it was made from says "later" by
  // then.
  const PrefSlot fromBuffer = store.slot(buffer);
  buffer = "later";

  const struct Step {
    const char* what;
    std::function<void(PrefStore&)> write;
  } steps[] = {
      {"nothing yet", [](PrefStore&) {}},
      {"int", [](PrefStore& s) { s.setInt("late", -9); }},
      {"int to float", [](PrefStore& s) { s.setFloat("early", 2.5f); }},
      {"float to int", [](PrefStore& s) { s.setInt("early", 7); }},
      {"remove", [](PrefStore& s) { s.remove("late"); }},
      {"write after remove", [](PrefStore& s) { s.setFloat("late", -0.0f); }},
      {"other key of the same prefix", [](PrefStore& s) { s.setInt("earl", 1); }},
      {"clear", [](PrefStore& s) { s.clear(); }},
      {"write after clear", [](PrefStore& s) { s.setInt("early", 12); }},
  };
  const struct Watched {
    const char* key;
    const PrefSlot& slot;
  } watched[] = {{"early", early}, {"late", late}, {"early", earlyAgain}, {"early", fromBuffer}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.write(store);
    for (const Watched& w : watched) {
      SCOPED_TRACE(w.key);
      EXPECT_EQ(w.slot.get(), store.get(w.key));
      EXPECT_EQ(w.slot.getInt(), store.getInt(w.key));
      // Bit for bit: a stored -0.0f must not read back as 0.0f.
      EXPECT_EQ(std::signbit(w.slot.getFloat()), std::signbit(store.getFloat(w.key)));
      EXPECT_EQ(w.slot.getFloat(), store.getFloat(w.key));
    }
  }
  // Fixed values back up the comparisons above, which would also pass if slot and store were wrong
  // in the same way. The clear wiped late, while early shows that a slot taken before a clear
  // follows its key when it is written again.
  EXPECT_EQ(late.getFloat(), 0.0f);
  EXPECT_EQ(early.getInt(), 12);
}

TYPED_TEST(PrefStoreContract, ObserverReadsTheNewValueThroughASlot) {
  PrefStore& store = *this->store_;
  const PrefSlot score = store.slot("score");
  std::vector<std::int32_t> readInside;
  // Reading through the slot inside the callback requires the slot to be updated before the
  // observer runs; otherwise the list would lag one write behind, as 0, 10.
  store.setWriteObserver([&](std::string_view, PrefValue) { readInside.push_back(score.getInt()); });
  store.setInt("score", 10);
  store.setInt("score", 11);
  EXPECT_EQ(readInside, (std::vector<std::int32_t>{10, 11}));
}

// A slot that no store handed out has to be readable too, with the same results as a key that was
// not written.
TEST(PrefSlot, DefaultMadeReadsAsAMissingKey) {
  const PrefSlot slot;
  EXPECT_EQ(slot.get(), std::nullopt);
  EXPECT_EQ(slot.getInt(), 0);
  EXPECT_EQ(slot.getFloat(), 0.0f);
}

}  // namespace
}  // namespace engine
