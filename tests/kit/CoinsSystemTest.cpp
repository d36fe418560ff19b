#include "game/kit/CoinsSystem.h"

#include "engine/scene/SceneManager.h"
#include "engine/store/Settings.h"

#include <gtest/gtest.h>

namespace Velkora::test {
namespace {

using Game::Common::CoinsSystem;
using jobsite::Settings;

class CoinsSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        jobsite::SceneManager::reset();
        Settings::useInMemory();
        coins = jobsite::SceneManager::active().createObject("Manager").addComponent<CoinsSystem>();
    }
    void TearDown() override { jobsite::SceneManager::reset(); }
    CoinsSystem* coins = nullptr;
};

TEST_F(CoinsSystemTest, BalanceChangesReachEverySubscriber) {
    Settings::setInt("Coins", 100);
    std::vector<int> a, b;
    int ida = coins->Subscribe([&](int balance) { a.push_back(balance); });
    coins->Subscribe([&](int balance) { b.push_back(balance); });
    coins->BuyCoins(10);
    coins->SpendCoins(150); // no floor
    EXPECT_EQ(Settings::getInt("Coins"), -40);
    EXPECT_EQ(a, (std::vector<int>{110, -40}));
    EXPECT_EQ(b, (std::vector<int>{110, -40}));
    coins->Unsubscribe(ida);
    coins->BuyCoins(40);
    EXPECT_EQ(a.size(), 2u);
    EXPECT_EQ(b.back(), 0);
}

TEST_F(CoinsSystemTest, ACallbackMayUnsubscribeWhileCalled) {
    int calls = 0;
    int second = 0;
    int first = coins->Subscribe([&](int) {
        ++calls;
        coins->Unsubscribe(first);
        coins->Unsubscribe(second); // not called this time either
    });
    second = coins->Subscribe([&](int) { ++calls; });
    coins->BuyCoins(1);
    coins->BuyCoins(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(coins->subscriberCount(), 0u);
}

} // namespace
} // namespace Velkora::test
