// Reading the configuration record through the kit's JSON-file loader.
#include "game/kit/GameConfiguration.h"

#include "game/kit/JsonFileLoader.h"
#include "tests/kit/ScratchAssets.h"

#include <gtest/gtest.h>

namespace Velkora::test {
namespace {

using Core::JsonFileLoader;
using Game::Common::CoinIcon;
using Game::Common::GameConfiguration;

TEST(GameConfigurationTest, ShippedAssetReads) {
    // The content root is shared by the whole process, so it is set here and does not depend on
    // which test ran before.
    jobsite::Assets::setContentRoot(JOBSITE_CONTENT_DIR);
    GameConfiguration config;
    std::string error;
    ASSERT_TRUE(JsonFileLoader::load("game_configuration", config, error)) << error;
    EXPECT_EQ(config.initialCoins, 100);
    // This has to be an ASSERT, because the lines below index up to item 2.
    ASSERT_EQ(config.iapItems.size(), 3u);
    EXPECT_EQ(config.iapItems[0].coinIcon, CoinIcon::Small);
    EXPECT_EQ(config.iapItems[1].storeId, "coins_medium");
    EXPECT_TRUE(config.iapItems[1].mostPopular);
    EXPECT_EQ(config.iapItems[2].coinIcon, CoinIcon::VeryLarge); // given as 5
}

TEST(GameConfigurationTest, CoinIconByNameOrNumber) {
    ScratchAssets assets;
    // Each entry is pasted into the JSON as it stands: the first carries its own quotes and is a
    // string, the second is a bare number. Both must give the same enumerator.
    for (const char* icon : {"\"Large\"", "4"}) {
        SCOPED_TRACE(icon);
        assets.writeConfiguration(std::string(R"({"iapItems": [{"coinIcon": )") + icon + "}]}");
        GameConfiguration config;
        std::string error;
        ASSERT_TRUE(JsonFileLoader::load("game_configuration", config, error)) << error;
        ASSERT_EQ(config.iapItems.size(), 1u);
        EXPECT_EQ(config.iapItems[0].coinIcon, CoinIcon::Large);
    }
}

TEST(GameConfigurationTest, AnyFaultFailsTheWholeRead) {
    struct Case {
        const char* label;
        const char* json;
        const char* errorMentions;
    };
    // Several rows put a valid initialCoins of 5 ahead of the fault. Such a value must not reach
    // the record, so the loader may not fill the caller's object as it goes along.
    const Case cases[] = {
        {"unknown enumerator", R"({"initialCoins": 5, "iapItems": [{"coinIcon": "Huge"}]})",
         "Huge"},
        {"unknown member", R"({"initialCoins": 5, "startingCoins": 5})", "startingCoins"},
        {"wrong type", R"({"initialCoins": "100"})", "initialCoins"},
        {"fraction for an integer", R"({"initialCoins": 1.5})", "initialCoins"},
        {"not an object", R"([1, 2])", "object"},
        {"broken text", R"({"initialCoins": 5,)", "invalid JSON"},
    };
    ScratchAssets assets;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Writing also clears the asset cache; without that, a later case could be given the text
        // of an earlier one.
        assets.writeConfiguration(c.json);
        GameConfiguration config;
        config.maxLives = 9; // untouched on failure
        std::string error;
        EXPECT_FALSE(JsonFileLoader::load("game_configuration", config, error));
        // The message has to name the offending member or value, or the kind of fault, so that
        // whoever edits the asset can find the place.
        EXPECT_NE(error.find(c.errorMentions), std::string::npos) << error;
        EXPECT_EQ(config.maxLives, 9);
        // 0 is the value of a fresh record, so the 5 that was read before the fault has been
        // dropped.
        EXPECT_EQ(config.initialCoins, 0);
    }
}

TEST(GameConfigurationTest, MissingAssetFails) {
    ScratchAssets assets;
    GameConfiguration config;
    std::string error;
    // Nothing has been written, so the scratch folder has no such asset. The load reports failure
    // with the asset's name and does not fall back to defaults.
    EXPECT_FALSE(JsonFileLoader::load("game_configuration", config, error));
    EXPECT_NE(error.find("game_configuration"), std::string::npos);
}

} // namespace
} // namespace Velkora::test
