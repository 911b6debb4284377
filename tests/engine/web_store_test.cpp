/*
 * Checks a store of named integers kept in the page's storage, using a map in place of the
 * browser. Opening reads the items under the game's prefix, finishes an interrupted change, moves
 * unreadable values to a second prefix and returns the store with a message about what it found.
 * After that each write goes straight through to the storage, so tests inspect the map directly or
 * open a second store on it. The store works on the storage it was given, which is therefore
 * declared first and outlives it.
 */
#include "engine/web_store.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// The page's storage as a map, with the browser's two ways of saying no: a
// storage that cannot be read at all, and writes refused (full, switched off).
class FakeStorage final : public engine::StorageArea {
public:
    std::map<std::string, std::string> items;
    bool readable = true;
    bool refuseWrites = false;

    // No value means the storage could not be read, which is different from an empty map, where
    // nothing matched. The search is held to position 0, so a name that merely contains the prefix
    // further on is not returned.
    std::optional<std::map<std::string, std::string>> ItemsWithPrefix(const std::string& prefix) const override {
        if (!readable) return std::nullopt;
        std::map<std::string, std::string> out;
        for (const auto& [name, value] : items)
            if (name.rfind(prefix, 0) == 0) out[name] = value;
        return out;
    }
    // An empty string is success and other text is the reason for failure. A refusal leaves the
    // map untouched, so tests can check that the old value survived.
    std::string SetItem(const std::string& name, const std::string& value) override {
        if (refuseWrites) return "QuotaExceededError: the quota has been exceeded";
        items[name] = value;
        return {};
    }
    // Obeys the same switch as SetItem, so moving an item aside fails as a whole while writes are
    // refused.
    std::string RemoveItem(const std::string& name) override {
        if (refuseWrites) return "SecurityError: storage is switched off";
        items.erase(name);
        return {};
    }
};

// For tests that need only the store: a failure is reported with its message, but a message on
// success is dropped. EXPECT is used because ASSERT returns without a value and would not compile
// here.
std::unique_ptr<engine::WebStore> OpenOk(FakeStorage& storage) {
    engine::WebStore::OpenResult opened = engine::WebStore::Open(storage);
    EXPECT_TRUE(opened.store) << opened.message;
    return std::move(opened.store);
}

TEST(WebStore, EveryWriteIsInTheStorageAtOnceAndAReopenedStoreReadsItBack) {
    FakeStorage storage;
    storage.items["other-site/setting"] = "on";  // not the game's: left alone
    {
        auto store = OpenOk(storage);
        store->SetInt("curLevel", 12);
        store->SetInt("DinosDefeated", 1);
        // Read from the map while the store is still alive, so a value held back until closing
        // would fail.
        EXPECT_EQ(storage.items.at("bearsim/DinosDefeated"), "1");
        store->SetInt("DinosDefeated", 2);
        store->SetInt("GameQuality", -1);
        EXPECT_EQ(storage.items.at("bearsim/DinosDefeated"), "2");
        EXPECT_EQ(storage.items.at("bearsim/GameQuality"), "-1");
    }
    // Nothing was flushed on the way out: the reopened store reads what each write left.
    engine::WebStore::OpenResult reopened = engine::WebStore::Open(storage);
    ASSERT_TRUE(reopened.store);
    EXPECT_EQ(reopened.message, "");
    EXPECT_EQ(reopened.store->All(), (std::map<std::string, int>{{"DinosDefeated", 2}, {"GameQuality", -1}, {"curLevel", 12}}));
    EXPECT_TRUE(reopened.store->HasKey("curLevel"));
    EXPECT_FALSE(reopened.store->HasKey("HasMate"));
    EXPECT_EQ(reopened.store->GetInt("HasMate"), 0);
    EXPECT_EQ(storage.items.at("other-site/setting"), "on");
}

TEST(WebStore, StoredTextReadsAsAnIntOnlyWhenItIsExactlyOne) {
    // Leading zeros are accepted, but spaces, a plus sign or trailing text are not, and numbers
    // just past either limit are refused instead of wrapped. The lowest int is written as a
    // subtraction because 2147483648 does not itself fit an int.
    const std::vector<std::pair<std::string, std::optional<int>>> cases = {
        {"0", 0}, {"42", 42}, {"-1", -1}, {"007", 7},
        {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt}, {"-2147483649", std::nullopt}, {"99999999999", std::nullopt},
        {"", std::nullopt}, {"-", std::nullopt}, {"abc", std::nullopt}, {"1.5", std::nullopt},
        {" 7", std::nullopt}, {"7 ", std::nullopt}, {"+3", std::nullopt}, {"12x", std::nullopt},
        {"1e3", std::nullopt}, {"--1", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(engine::ParseStoredInt(text), expected) << "'" << text << "'";
}

TEST(WebStore, ADamagedValueIsKeptAsideAndNamedWhileTheRestLoads) {
    FakeStorage storage;
    storage.items = {{"bearsim/curLevel", "14"}, {"bearsim/DinosDefeated", "3 wolves"}, {"bearsim/DenFound", "1"}};
    engine::WebStore::OpenResult opened = engine::WebStore::Open(storage);
    ASSERT_TRUE(opened.store);
    EXPECT_EQ(opened.store->All(), (std::map<std::string, int>{{"DenFound", 1}, {"curLevel", 14}}));
    EXPECT_NE(opened.message.find("'DinosDefeated'"), std::string::npos) << opened.message;
    EXPECT_NE(opened.message.find("bearsim-damaged/DinosDefeated"), std::string::npos) << opened.message;
    // The damaged text survives, out of the game's way, and a new count starts cleanly.
    EXPECT_EQ(storage.items.at("bearsim-damaged/DinosDefeated"), "3 wolves");
    // The old item has to go, or the next open would find the same damage again.
    EXPECT_EQ(storage.items.count("bearsim/DinosDefeated"), 0u);
    opened.store->SetInt("DinosDefeated", 1);
    // The prefix with the slash does not match "bearsim-damaged/", so a reopened store sees the
    // new count and not the text set aside.
    EXPECT_EQ(OpenOk(storage)->GetInt("DinosDefeated"), 1);
    EXPECT_EQ(storage.items.at("bearsim-damaged/DinosDefeated"), "3 wolves");
}

TEST(WebStore, ADamagedValueThatCannotBeMovedStaysWhereItIs) {
    FakeStorage storage;
    storage.items = {{"bearsim/curLevel", "high"}};
    // Neither the copy nor the removal can succeed now. The store must still open, without the
    // key, and the only copy of the text must not be lost.
    storage.refuseWrites = true;
    engine::WebStore::OpenResult opened = engine::WebStore::Open(storage);
    ASSERT_TRUE(opened.store);
    EXPECT_FALSE(opened.store->HasKey("curLevel"));
    EXPECT_NE(opened.message.find("could not be kept aside"), std::string::npos) << opened.message;
    EXPECT_EQ(storage.items.at("bearsim/curLevel"), "high");
}

TEST(WebStore, ARefusedWriteKeepsTheOldValueAndIsReported) {
    FakeStorage storage;
    auto store = OpenOk(storage);
    // Written while writes still succeed and before the sink is set, so the one error below
    // belongs to the refused 450.
    store->SetInt("curExperience", 300);
    std::vector<std::string> errors;
    store->SetErrorSink([&](const std::string& line) { errors.push_back(line); });
    storage.refuseWrites = true;
    store->SetInt("curExperience", 450);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("curExperience"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("QuotaExceededError"), std::string::npos) << errors[0];
    // What the game reads is what the storage holds.
    EXPECT_EQ(store->GetInt("curExperience"), 300);
    EXPECT_EQ(storage.items.at("bearsim/curExperience"), "300");
}

TEST(WebStore, StorageThatCannotBeReadOpensNoStore) {
    FakeStorage storage;
    storage.readable = false;
    engine::WebStore::OpenResult opened = engine::WebStore::Open(storage);
    EXPECT_FALSE(opened.store);
    EXPECT_NE(opened.message.find("localStorage"), std::string::npos) << opened.message;
}

TEST(WebStore, DeleteAllEmptiesTheGamesKeysOnly) {
    FakeStorage storage;
    // The text "x" is no integer, so opening moves it aside before DeleteAll runs. That is why it
    // survives under the other prefix while the readable keys are removed.
    storage.items = {{"bearsim/curLevel", "5"}, {"bearsim/colorIndex", "x"}, {"other-site/setting", "on"}};
    auto store = OpenOk(storage);
    store->SetInt("DenFound", 1);
    store->DeleteAll();
    EXPECT_TRUE(store->All().empty());
    EXPECT_EQ(storage.items, (std::map<std::string, std::string>{{"bearsim-damaged/colorIndex", "x"}, {"other-site/setting", "on"}}));
    EXPECT_TRUE(OpenOk(storage)->All().empty());
}

// A change of several keys is one item first: a page closed after some of its
// keys were written finds the change whole at the next open.
TEST(WebStore, AChangeOfSeveralKeysIsNeverFoundHalfMade) {
    FakeStorage storage;
    {
        auto store = OpenOk(storage);
        store->SetInts({{"curLevel", 2}, {"curExperience", 1000}});
        store->SetInts({{"curLevel", 3}, {"curExperience", 500}});
        // A finished change must remove its item; left behind, it would be applied again at the
        // next open, over whatever had been written since.
        EXPECT_EQ(storage.items.count(engine::WebStore::kChangeItem), 0u);
    }
    // The tab closed after the level was written but before the experience.
    storage.items[engine::WebStore::kChangeItem] = "S\ncurExperience\t0\ncurLevel\t4\n";
    // Sets up the half-made state: the level is already 4 while the experience still holds 500
    // from the previous change. Opening must complete the change from the item, taking the
    // experience to 0.
    storage.items["bearsim/curLevel"] = "4";
    auto reopened = OpenOk(storage);
    EXPECT_EQ(reopened->GetInt("curLevel"), 4);
    EXPECT_EQ(reopened->GetInt("curExperience"), 0);
    EXPECT_EQ(storage.items.count(engine::WebStore::kChangeItem), 0u);

    reopened->ReplaceAll({{"colorIndex", 0}});
    EXPECT_EQ(reopened->All(), (std::map<std::string, int>{{"colorIndex", 0}}));
    // Keys absent from the new set are removed from the storage as well, not just from what the
    // store reports.
    EXPECT_EQ(storage.items.count("bearsim/curLevel"), 0u);

    // A damaged change is kept aside, not made.
    storage.items[engine::WebStore::kChangeItem] = "S\ncurLevel\tlots\n";
    engine::WebStore::OpenResult damaged = engine::WebStore::Open(storage);
    ASSERT_TRUE(damaged.store);
    EXPECT_NE(damaged.message.find("kept aside"), std::string::npos) << damaged.message;
    // The level was removed by ReplaceAll above, so its absence shows that no part of the damaged
    // change was applied.
    EXPECT_FALSE(damaged.store->HasKey("curLevel"));
}

}  // namespace
