#pragma once
// The coin balance "Coins" in the settings store, and who wants to hear when it changes. Sits
// on the persistent manager's object; reached through VelkoraManager::instance->coinsSystem.
#include "engine/scene/Component.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Velkora::Game::Common {

class CoinsSystem : public jobsite::Component {
public:
    using Callback = std::function<void(int balance)>;

    // Adds (or takes away, with no floor but the 32-bit one) `amount` coins, stores the
    // balance and calls every subscriber with it, in subscription order. The balance
    // saturates at the 32-bit limits instead of overflowing.
    void BuyCoins(int amount);
    void SpendCoins(int amount);

    // Returns the id that Unsubscribe takes; callbacks are not comparable, ids are. A callback
    // may unsubscribe itself or others while it is called.
    int Subscribe(Callback callback);
    void Unsubscribe(int id);
    std::size_t subscriberCount() const { return onCoinsUpdated_.size(); }

private:
    void changeBalance(int64_t delta);

    struct Subscriber {
        int id;
        Callback call;
    };
    std::vector<Subscriber> onCoinsUpdated_;
    int nextId_ = 1;
};

} // namespace Velkora::Game::Common
