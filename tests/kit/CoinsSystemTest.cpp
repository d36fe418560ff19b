/*
 * Checks a coin balance that is kept in Settings under "Coins" and announced to subscribers after
 * each change. BuyCoins adds and SpendCoins subtracts, both stopping at the int limits, and
 * callbacks receive the new balance. The tests plant and read the stored value directly.
 */
#include "game/kit/CoinsSystem.h"

#include "engine/scene/SceneManager.h"
#include "engine/store/Settings.h"

#include <gtest/gtest.h>
#include <limits>

namespace Velkora::test {
namespace {

using Game::Common::CoinsSystem;
using jobsite::Settings;

// The scene owns the component, so coins is valid only between SetUp and the reset in TearDown.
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

TEST_F(CoinsSystemTest, TheBalanceSaturatesAtThe32BitLimits) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        const char* label;
        int stored;
        int buy;   // BuyCoins(buy), then
        int spend; // SpendCoins(spend)
        int balance;
    };
    // Spending kMin from 0 would give one more than kMax, so it stops at kMax. The last row shows
    // that coins cut off at the limit are not remembered: kMax plus 10 stays kMax, and spending 10
    // then leaves kMax - 10.
    const Case cases[] = {
        {"a reward near the top", kMax - 5, 10, 0, kMax},
        {"a reward at the top", kMax, 10, 0, kMax},
        {"spending the lowest int", 0, 0, kMin, kMax},
        {"a debt at the bottom", kMin + 3, 0, 10, kMin},
        {"back down from the top", kMax, 10, 10, kMax - 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Settings::setInt("Coins", c.stored);
        std::vector<int> seen;
        int id = coins->Subscribe([&](int balance) { seen.push_back(balance); });
        coins->BuyCoins(c.buy);
        coins->SpendCoins(c.spend);
        // The callback refers to this pass's vector, so it has to go before the vector does.
        coins->Unsubscribe(id);
        EXPECT_EQ(Settings::getInt("Coins"), c.balance);
        EXPECT_EQ(seen.back(), c.balance);
    }
}

TEST_F(CoinsSystemTest, BalanceChangesReachEverySubscriber) {
    Settings::setInt("Coins", 100);
    std::vector<int> a, b;
    int ida = coins->Subscribe([&](int balance) { a.push_back(balance); });
    coins->Subscribe([&](int balance) { b.push_back(balance); });
    coins->BuyCoins(10);
    coins->SpendCoins(150); // no floor
    // 100 + 10 - 150 is -40, and the debt is stored as it is.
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
    // Declared before the first callback, which captures it by reference and so sees the id
    // assigned further down.
    int second = 0;
    int first = coins->Subscribe([&](int) {
        ++calls;
        coins->Unsubscribe(first);
        coins->Unsubscribe(second); // not called this time either
    });
    second = coins->Subscribe([&](int) { ++calls; });
    // The first callback removes both entries while the round is still running, and the second is
    // then skipped. The next purchase finds nobody to call, so the count stays at 1.
    coins->BuyCoins(1);
    coins->BuyCoins(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(coins->subscriberCount(), 0u);
}

} // namespace
} // namespace Velkora::test
