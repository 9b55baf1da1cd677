/*
 * Runs KeyValuePrefStore over an in-memory storage and checks it from both sides: what the store
 * returns, and which items and calls reach the storage. The usual path is to set values, end the
 * frame, then reopen and compare. Tests of damaged items put text straight into the storage before
 * reopening, and tests of refusals limit it by quota, by key or entirely. Reported lines gather in
 * the fixture across reopenings, so their counts add up within a test unless it clears them.
 */
#include "engine/prefs/key_value_pref_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <limits>

#include "tests/engine/prefs/fake_key_value_storage.h"
#include "tests/engine/prefs/prefs_test_support.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Items = test::FakeKeyValueStorage::Items;

// Neither prefix begins with the other: they part at the fifth character, `/` against `-`. Listing
// the items under `save/` therefore never returns those set aside.
const KeyValuePrefStoreOptions kOptions{.itemPrefix = "save/", .asidePrefix = "save-corrupt/"};

// Lets floats be compared exactly, including NaNs and the sign of zero.
std::uint32_t bits(float value) {
  return std::bit_cast<std::uint32_t>(value);
}

/// A store over a fake storage, with every line it reports.
class KeyValueStoreTest : public ::testing::Test {
 protected:
  std::unique_ptr<KeyValuePrefStore> open(const KeyValuePrefStoreOptions& options = kOptions) {
    return KeyValuePrefStore::open(
        storage_, [this](std::string_view line) { notices_.emplace_back(line); }, options);
  }

  /// Closes the store (which flushes) and opens the storage again.
  void reopen() {
    // The old store has to go first, so that its last writes are in the storage when the new one
    // reads it. Assigning directly would open the new store before the old one is destroyed.
    store_.reset();
    store_ = open();
    ASSERT_NE(store_, nullptr);
  }

  test::FakeKeyValueStorage storage_;
  std::vector<std::string> notices_;
  // Must stay the last member. Its initialiser uses the two above, and being destroyed first lets
  // its closing flush still write to the storage and report lines.
  std::unique_ptr<KeyValuePrefStore> store_ = open();
};

TEST_F(KeyValueStoreTest, ValuesReadBackBitExactAfterReopening) {
  const std::pair<const char*, std::int32_t> ints[] = {
      {"int/min", std::numeric_limits<std::int32_t>::min()},
      {"int/max", std::numeric_limits<std::int32_t>::max()},
      {"int/minus-one", -1},
      {"int/zero", 0},
  };
  // Kept as bit patterns, since NaN payloads and signed zeros cannot be told apart by comparing
  // floats.
  const std::pair<const char*, std::uint32_t> floats[] = {
      {"float/negative-zero", bits(-0.0f)},
      {"float/zero", bits(0.0f)},
      {"float/smallest-subnormal", bits(std::numeric_limits<float>::denorm_min())},
      {"float/largest-subnormal", 0x007fffffu},
      {"float/negative-subnormal", bits(-std::numeric_limits<float>::denorm_min() * 3.0f)},
      {"float/smallest-normal", bits(std::numeric_limits<float>::min())},
      {"float/max", bits(std::numeric_limits<float>::max())},
      {"float/lowest", bits(std::numeric_limits<float>::lowest())},
      {"float/infinity", bits(std::numeric_limits<float>::infinity())},
      {"float/minus-infinity", bits(-std::numeric_limits<float>::infinity())},
      {"float/quiet-nan-with-payload", 0x7fc12345u},
      {"float/negative-nan", 0xffc00001u},
      {"float/signalling-nan", 0x7f800001u},
      {"float/tenth", bits(0.1f)},
  };
  for (const auto& [key, value] : ints) {
    store_->setInt(key, value);
  }
  for (const auto& [key, pattern] : floats) {
    store_->setFloat(key, std::bit_cast<float>(pattern));
  }
  store_->endFrame();
  reopen();
  for (const auto& [key, value] : ints) {
    EXPECT_EQ(store_->getInt(key), value) << key;
  }
  for (const auto& [key, pattern] : floats) {
    // Read through get rather than a typed getter, so that the stored type is checked along with
    // the value.
    const std::optional<PrefValue> value = store_->get(key);
    ASSERT_TRUE(value.has_value()) << key;
    ASSERT_EQ(prefTypeOf(*value), PrefType::Float) << key;
    EXPECT_EQ(bits(std::get<float>(*value)), pattern) << key;
  }
  // 4 ints and 14 floats make 18 entries; a lost key or one read back under a second name would
  // change the count.
  EXPECT_EQ(store_->entries().size(), std::size(ints) + std::size(floats));
  EXPECT_THAT(notices_, ElementsAre());
}

TEST_F(KeyValueStoreTest, KeysOfAnyBytesSurviveReopeningAsPrintableItems) {
  using namespace std::string_literals;
  std::vector<std::string> keys = test::awkwardKeys();
  // One key made of all 256 byte values, including zero.
  std::string everyByte;
  for (int byte = 0; byte < 256; ++byte) {
    everyByte += static_cast<char>(byte);
  }
  // The `s` suffix keeps embedded zero bytes, at which a plain literal would end. Several of these
  // keys look like prefixes, escapes or the suffix marker used for items set aside, and must still
  // be treated as plain keys.
  for (const std::string& key :
       {"/"s, "a/b"s, "save/"s, "save-corrupt/x"s, "%25"s, "%41"s, "~"s, "\0"s, "\0\0"s, everyByte}) {
    keys.push_back(key);
  }
  for (std::size_t i = 0; i < keys.size(); ++i) {
    store_->setInt(keys[i], static_cast<std::int32_t>(i));
  }
  store_->endFrame();
  const std::vector<PrefEntry> before = store_->entries();
  // Also fails if the list holds the same key twice, which would weaken the comparisons below.
  ASSERT_EQ(before.size(), keys.size());
  reopen();
  EXPECT_EQ(store_->entries(), before);
  EXPECT_THAT(notices_, ElementsAre());

  ASSERT_EQ(storage_.items().size(), keys.size());
  for (const auto& [item, text] : storage_.items()) {
    EXPECT_TRUE(item.starts_with("save/")) << item;
    for (const std::string& written : {item, text}) {
      // Printable ASCII only. Bytes from 0x80 up fail whether char is signed or not: they are
      // either negative or above 0x7e.
      EXPECT_TRUE(std::all_of(written.begin(), written.end(), [](char c) { return c >= 0x20 && c <= 0x7e; }))
          << written;
    }
  }
}

// A key and value given to the store, with the item name and text they must become.
struct WrittenForm {
  std::string key;
  PrefValue value;
  std::string item;
  std::string text;
};

TEST_F(KeyValueStoreTest, ItemsAreWrittenInTheirLastingForm) {
  using namespace std::string_literals;
  const WrittenForm forms[] = {
      {"coins", PrefValue{123}, "save/coins", "i:123"},
      {"", PrefValue{-1}, "save/", "i:-1"},
      {"min", PrefValue{std::numeric_limits<std::int32_t>::min()}, "save/min", "i:-2147483648"},
      {"one", PrefValue{1.0f}, "save/one", "f:3f800000"},
      {"negative-zero", PrefValue{-0.0f}, "save/negative-zero", "f:80000000"},
      {"subnormal", PrefValue{std::numeric_limits<float>::denorm_min()}, "save/subnormal", "f:00000001"},
      {"nan", PrefValue{std::bit_cast<float>(0x7fc12345u)}, "save/nan", "f:7fc12345"},
      {"a/b%c", PrefValue{2}, "save/a/b%25c", "i:2"},
      {" ~!", PrefValue{3}, "save/ ~!", "i:3"},
      {"\0\x1f\x7f\x80\xff"s, PrefValue{4}, "save/%00%1F%7F%80%FF", "i:4"},
      {"caf\xc3\xa9", PrefValue{5}, "save/caf%C3%A9", "i:5"},
  };
  for (const WrittenForm& form : forms) {
    store_->set(form.key, form.value);
  }
  store_->endFrame();
  Items expected;
  for (const WrittenForm& form : forms) {
    expected.emplace(form.item, form.text);
  }
  // Comparing the whole map also catches any extra item.
  EXPECT_EQ(storage_.items(), expected);
}

TEST_F(KeyValueStoreTest, AFramesChangedKeysReachTheStorageAtEndFrameAndNotBefore) {
  store_->setInt("a", 1);
  store_->setFloat("b", 2.0f);
  EXPECT_THAT(storage_.takeCalls(), ElementsAre());
  EXPECT_TRUE(storage_.items().empty());
  store_->endFrame();
  EXPECT_THAT(storage_.takeCalls(), ElementsAre("set save/a=i:1", "set save/b=f:40000000"));

  // A frame without changes makes no calls at all.
  store_->endFrame();
  EXPECT_THAT(storage_.takeCalls(), ElementsAre());

  // Only the last value of a key in a frame counts, so 3 never reaches the storage. `brief` is set
  // and removed within the frame and was never stored, so it causes neither a set nor a removal.
  store_->setInt("a", 3);
  store_->setInt("a", 4);
  store_->remove("b");
  store_->setInt("brief", 5);
  store_->remove("brief");
  EXPECT_THAT(storage_.takeCalls(), ElementsAre());
  store_->endFrame();
  // The removal comes first although `a` was set before `b` was removed.
  EXPECT_THAT(storage_.takeCalls(), ElementsAre("remove save/b", "set save/a=i:4"));
  EXPECT_EQ(storage_.items(), (Items{{"save/a", "i:4"}}));

  store_->setInt("c", 6);
  // flush writes the changes without waiting for the frame to end.
  store_->flush();
  EXPECT_THAT(storage_.takeCalls(), ElementsAre("set save/c=i:6"));
  EXPECT_EQ(store_->lastWriteError(), "");
}

TEST_F(KeyValueStoreTest, RemoveAndClearReachTheStorageAndSpareEveryOtherItem) {
  // Near misses for the prefix: the aside folder, a name one letter short and one in upper case.
  // All of them must outlast removals, a clear and reopening.
  const Items foreign{{"other/x", "y"}, {"save-corrupt/old", "junk"}, {"sav", "z"}, {"SAVE/a", "i:1"}};
  storage_.items().insert(foreign.begin(), foreign.end());
  reopen();
  store_->setInt("a", 1);
  store_->setInt("b", 2);
  store_->setInt("c", 3);
  store_->endFrame();
  store_->remove("b");
  store_->endFrame();
  Items expected = foreign;
  expected.insert({{"save/a", "i:1"}, {"save/c", "i:3"}});
  EXPECT_EQ(storage_.items(), expected);

  // Clear and set fall in the same frame, so the order between them has to be kept: `d` must
  // survive the clear before it.
  store_->clear();
  store_->setFloat("d", 4.0f);
  store_->endFrame();
  expected = foreign;
  expected.emplace("save/d", "f:40800000");
  EXPECT_EQ(storage_.items(), expected);
  reopen();
  EXPECT_EQ(store_->entries(), (std::vector<PrefEntry>{{.key = "d", .value = PrefValue{4.0f}}}));
  EXPECT_THAT(notices_, ElementsAre());
}

TEST_F(KeyValueStoreTest, ClosingWritesTheUnendedFrame) {
  store_->setInt("unended", 9);
  // No endFrame was called; destroying the store alone has to write the value.
  store_.reset();
  EXPECT_EQ(storage_.items(), (Items{{"save/unended", "i:9"}}));
}

// An item name and text of which at least one cannot be read as a preference.
struct UnreadableItem {
  const char* name;
  std::string item;
  std::string text;
};

// GoogleTest finds this through the argument's namespace and prints the case's name instead of the
// struct's contents.
void PrintTo(const UnreadableItem& item, std::ostream* out) {
  *out << item.name;
}

class KeyValueStoreUnreadableItem : public KeyValueStoreTest, public ::testing::WithParamInterface<UnreadableItem> {};

TEST_P(KeyValueStoreUnreadableItem, IsSetAsideAndToldOnceWhileTheRestLoads) {
  const UnreadableItem& bad = GetParam();
  // Only the prefix is exchanged. The rest is kept as it stands, even a broken escape: `save/a%4`
  // becomes `save-corrupt/a%4`.
  const std::string aside = "save-corrupt/" + bad.item.substr(std::string_view("save/").size());
  // Replaces the items behind the open store's back. That store has no changes of its own, so
  // closing it in reopen leaves them as they are.
  storage_.items() = Items{{"save/good", "i:7"}, {"save/float", "f:3fc00000"}, {"other/x", "foreign"}};
  storage_.items().insert_or_assign(bad.item, bad.text);
  reopen();

  const std::vector<PrefEntry> sound{{.key = "float", .value = PrefValue{1.5f}},
                                     {.key = "good", .value = PrefValue{7}}};
  EXPECT_EQ(store_->entries(), sound);
  EXPECT_EQ(storage_.items(),
            (Items{{"save/good", "i:7"}, {"save/float", "f:3fc00000"}, {"other/x", "foreign"}, {aside, bad.text}}));
  // The line has to name the item, where it was put and how many others were loaded.
  ASSERT_EQ(notices_.size(), 1u);
  EXPECT_THAT(notices_[0], HasSubstr("preference store save/ had 1 unreadable item (" + bad.item + ": "));
  EXPECT_THAT(notices_[0], HasSubstr("kept it as " + aside));
  EXPECT_THAT(notices_[0], HasSubstr("started from the other 2 items"));

  // The item no longer lies under `save/`, so the second opening finds nothing to report and the
  // count stays at 1.
  reopen();
  EXPECT_EQ(store_->entries(), sound);
  EXPECT_EQ(notices_.size(), 1u);
  EXPECT_EQ(storage_.items().at(aside), bad.text);
}

// Reading accepts just the form that is written. 2147483648 and -2147483649 lie one step beyond
// the int range. `save/%41` is refused because it would be a second name for the key `A`, which is
// written as `save/A`.
INSTANTIATE_TEST_SUITE_P(
    Damaged, KeyValueStoreUnreadableItem,
    ::testing::Values(
        UnreadableItem{"UnknownTypeLetter", "save/k", "x:1"}, UnreadableItem{"TypeLetterInUpperCase", "save/k", "I:1"},
        UnreadableItem{"NoColon", "save/k", "i1"}, UnreadableItem{"EmptyText", "save/k", ""},
        UnreadableItem{"IntWithGarbage", "save/k", "i:12a"}, UnreadableItem{"IntWithPlus", "save/k", "i:+1"},
        UnreadableItem{"IntWithSpace", "save/k", "i: 1"}, UnreadableItem{"IntEmpty", "save/k", "i:"},
        UnreadableItem{"IntTooLarge", "save/k", "i:2147483648"},
        UnreadableItem{"IntTooSmall", "save/k", "i:-2147483649"},
        UnreadableItem{"FloatTooShort", "save/k", "f:3f80000"}, UnreadableItem{"FloatTooLong", "save/k", "f:3f8000000"},
        UnreadableItem{"FloatInUpperCase", "save/k", "f:3F800000"},
        UnreadableItem{"FloatNotHex", "save/k", "f:3f80000g"}, UnreadableItem{"FloatAsDecimal", "save/k", "f:1.5"},
        UnreadableItem{"EscapeCutShort", "save/a%4", "i:1"}, UnreadableItem{"EscapeNotHex", "save/a%zz", "i:1"},
        UnreadableItem{"EscapeInLowerCase", "save/a%ff", "i:1"},
        UnreadableItem{"EscapeOfAPlainByte", "save/%41", "i:1"},
        UnreadableItem{"RawByteOutsideAscii", "save/caf\xc3\xa9", "i:1"},
        UnreadableItem{"RawControlByte", "save/a\tb", "i:1"}),
    [](const ::testing::TestParamInfo<UnreadableItem>& item) { return std::string(item.param.name); });

TEST_F(KeyValueStoreTest, SeveralUnreadableItemsAreToldInOneLine) {
  // One item has a bad value and the other a bad key. The fake storage lists names in descending
  // order, yet the line below cites `save/a`, so the example does not depend on listing order.
  storage_.items() = Items{{"save/good", "i:7"}, {"save/a", "x:1"}, {"save/b%", "i:2"}};
  reopen();
  EXPECT_EQ(store_->entries(), (std::vector<PrefEntry>{{.key = "good", .value = PrefValue{7}}}));
  EXPECT_EQ(storage_.items(), (Items{{"save/good", "i:7"}, {"save-corrupt/a", "x:1"}, {"save-corrupt/b%", "i:2"}}));
  EXPECT_THAT(notices_, ElementsAre(HasSubstr("had 2 unreadable items (save/a: no valid value); kept 2 under "
                                              "save-corrupt/; started from the other 1 item")));
}

TEST_F(KeyValueStoreTest, ItemsSetAsideEarlierAreNeverOverwritten) {
  storage_.items() = Items{{"save-corrupt/k", "older"}};
  // Both rounds leave an unreadable item under the same name. `k` is already taken in the aside
  // folder, so the first gets `~2` and the second `~3`.
  for (const std::string text : {"x:first", "x:second"}) {
    storage_.items().insert_or_assign("save/k", text);
    reopen();
  }
  EXPECT_EQ(storage_.items(),
            (Items{{"save-corrupt/k", "older"}, {"save-corrupt/k~2", "x:first"}, {"save-corrupt/k~3", "x:second"}}));
  EXPECT_THAT(notices_,
              ElementsAre(HasSubstr("kept it as save-corrupt/k~2"), HasSubstr("kept it as save-corrupt/k~3")));
}

TEST_F(KeyValueStoreTest, AnUnreadableItemTheStorageWillNotMoveStaysInPlace) {
  storage_.items() = Items{{"save/good", "i:7"}, {"save/bad", "x:1"}};
  // The quota equals what is in use, 12 + 11 = 23 bytes. The copy set aside would need another 16
  // + 3 = 19, so it is refused and the original has to remain.
  storage_.setQuota(storage_.usedBytes());
  reopen();
  EXPECT_EQ(store_->entries(), (std::vector<PrefEntry>{{.key = "good", .value = PrefValue{7}}}));
  EXPECT_EQ(storage_.items(), (Items{{"save/good", "i:7"}, {"save/bad", "x:1"}}));
  EXPECT_THAT(notices_, ElementsAre(HasSubstr("had 1 unreadable item (save/bad: no valid value); the storage refused "
                                              "to move 1 aside, left in place; started from the other 1 item")));
}

TEST_F(KeyValueStoreTest, RefusedWritesStayInMemoryAreRetriedEveryFrameAndToldOncePerRun) {
  store_->setInt("a", 1);
  store_->endFrame();
  // `save/a` with `i:1` takes 6 + 3 = 9 bytes. Replacing it by `i:5` needs no more room, but
  // adding `save/b` would take 18.
  storage_.setQuota(storage_.usedBytes());
  storage_.takeCalls();

  store_->setInt("a", 5);
  store_->setInt("b", 2);
  store_->endFrame();
  EXPECT_THAT(storage_.takeCalls(), ElementsAre("set save/a=i:5", "refused set save/b=i:2"));
  EXPECT_THAT(store_->lastWriteError(), HasSubstr("refused 1 write (the first to save/b)"));
  EXPECT_THAT(notices_, ElementsAre(HasSubstr("preference store save/: the storage refused 1 write")));
  // The refused value is still the one the store answers with.
  EXPECT_EQ(store_->getInt("b"), 2);

  // Nothing new was set, so this call can only be the retry. The error stays, but no second line
  // is reported for the same run of refusals.
  store_->endFrame();
  EXPECT_THAT(storage_.takeCalls(), ElementsAre("refused set save/b=i:2"));
  EXPECT_NE(store_->lastWriteError(), "");
  EXPECT_EQ(notices_.size(), 1u);

  storage_.setQuota(std::nullopt);
  store_->endFrame();
  EXPECT_THAT(storage_.takeCalls(), ElementsAre("set save/b=i:2"));
  EXPECT_EQ(store_->lastWriteError(), "");

  // The successful frame before ended the first run, so this refusal counts as a new one and is
  // reported again.
  storage_.setQuota(storage_.usedBytes());
  store_->setInt("c", 3);
  store_->flush();
  EXPECT_EQ(notices_.size(), 2u);
  // Lifted before reopening, because closing the store is what finally writes `c`.
  storage_.setQuota(std::nullopt);
  reopen();
  EXPECT_EQ(store_->entries(), (std::vector<PrefEntry>{{.key = "a", .value = PrefValue{5}},
                                                       {.key = "b", .value = PrefValue{2}},
                                                       {.key = "c", .value = PrefValue{3}}}));
}

TEST_F(KeyValueStoreTest, AWriteMadeWhileOneIsRefusedWins) {
  store_->setInt("k", 1);
  storage_.setRefusedKeys({"save/k"});
  store_->endFrame();
  // The refused 1 is still waiting. The newer value must replace it rather than queue behind it,
  // so the storage sees a single set.
  store_->setInt("k", 2);
  storage_.setRefusedKeys({});
  storage_.takeCalls();
  store_->endFrame();
  EXPECT_THAT(storage_.takeCalls(), ElementsAre("set save/k=i:2"));
  EXPECT_EQ(storage_.items(), (Items{{"save/k", "i:2"}}));
}

TEST_F(KeyValueStoreTest, RemovalsAreMadeBeforeSetsSoTheyFreeRoom) {
  store_->setInt("z", 1);
  store_->endFrame();
  // Room for exactly one of these items: `save/z` takes 9 bytes and so does `save/a`. The set fits
  // only after the removal, although `a` sorts before `z`.
  storage_.setQuota(storage_.usedBytes());
  storage_.takeCalls();
  store_->remove("z");
  store_->setInt("a", 2);
  store_->endFrame();
  EXPECT_THAT(storage_.takeCalls(), ElementsAre("remove save/z", "set save/a=i:2"));
  EXPECT_EQ(store_->lastWriteError(), "");
}

TEST_F(KeyValueStoreTest, RefusedRemovalsAreRetried) {
  store_->setInt("a", 1);
  store_->endFrame();
  storage_.setUnavailable(true);
  store_->remove("a");
  store_->setInt("b", 2);
  store_->endFrame();
  EXPECT_NE(store_->lastWriteError(), "");
  EXPECT_EQ(storage_.items(), (Items{{"save/a", "i:1"}}));
  storage_.setUnavailable(false);
  // Drops the refused calls of the last frame, so that only the retries are compared.
  storage_.takeCalls();
  store_->endFrame();
  // The retry keeps removals ahead of sets.
  EXPECT_THAT(storage_.takeCalls(), ElementsAre("remove save/a", "set save/b=i:2"));
  EXPECT_EQ(storage_.items(), (Items{{"save/b", "i:2"}}));
  EXPECT_EQ(store_->lastWriteError(), "");
}

TEST_F(KeyValueStoreTest, APartlyRefusedClearIsFinishedWithoutRemovingLaterWrites) {
  store_->setInt("a", 1);
  store_->setInt("b", 2);
  store_->setInt("c", 3);
  store_->endFrame();
  // The clear can remove `a` and `c` but not `b`, which leaves it half done when the frame ends.
  storage_.setRefusedKeys({"save/b"});
  store_->clear();
  store_->setInt("a", 9);
  store_->endFrame();
  EXPECT_THAT(store_->lastWriteError(), HasSubstr("save/b"));
  EXPECT_EQ(storage_.items(), (Items{{"save/a", "i:9"}, {"save/b", "i:2"}}));

  storage_.setRefusedKeys({});
  storage_.takeCalls();
  store_->endFrame();
  // Only the removal that failed is repeated. Running the whole clear again would delete the 9
  // written to `a` after it.
  EXPECT_THAT(storage_.takeCalls(), ElementsAre("remove save/b"));
  EXPECT_EQ(storage_.items(), (Items{{"save/a", "i:9"}}));
  reopen();
  EXPECT_EQ(store_->entries(), (std::vector<PrefEntry>{{.key = "a", .value = PrefValue{9}}}));
}

TEST_F(KeyValueStoreTest, AStorageThatCannotBeReadIsNotOpened) {
  storage_.items() = Items{{"save/a", "i:1"}};
  storage_.setUnavailable(true);
  notices_.clear();
  // An unavailable storage lists nothing at all, which differs from an empty list. Treating it as
  // empty would start a store without the preferences that are there.
  EXPECT_EQ(open(), nullptr);
  EXPECT_THAT(notices_, ElementsAre("preference store save/ could not be opened: the storage cannot be read"));
  storage_.setUnavailable(false);
  EXPECT_EQ(storage_.items(), (Items{{"save/a", "i:1"}}));
}

TEST_F(KeyValueStoreTest, PrefixesThatCouldMixPreferencesWithOtherItemsAreRefused) {
  // Either a prefix is empty, which every name begins with, or one begins with the other. With
  // `p/` and `p/bad/`, items set aside would be listed as preferences at the next opening.
  const KeyValuePrefStoreOptions unusable[] = {
      {.itemPrefix = "", .asidePrefix = "corrupt/"}, {.itemPrefix = "p/", .asidePrefix = ""},
      {.itemPrefix = "p/", .asidePrefix = "p/bad/"}, {.itemPrefix = "p/bad/", .asidePrefix = "p/"},
      {.itemPrefix = "p/", .asidePrefix = "p/"},
  };
  // `p/bad/x` has an unreadable value, so an opening that went ahead under `p/` would try to move
  // it and the comparison below would show it.
  storage_.items() = Items{{"p/bad/x", "x:1"}, {"other", "y"}};
  const Items before = storage_.items();
  for (const KeyValuePrefStoreOptions& options : unusable) {
    // Adds the prefixes to any failure message, since the loop runs the same checks for each row.
    SCOPED_TRACE("items under \"" + options.itemPrefix + "\", aside under \"" + options.asidePrefix + "\"");
    notices_.clear();
    EXPECT_EQ(open(options), nullptr);
    EXPECT_THAT(notices_, ElementsAre(HasSubstr("could not be opened")));
    EXPECT_EQ(storage_.items(), before);
  }
}

}  // namespace
}  // namespace engine
