#include "game/kit/CoinsSystem.h"

#include "engine/store/Settings.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Velkora::Game::Common {

void CoinsSystem::BuyCoins(int amount) {
    changeBalance(amount);
}

void CoinsSystem::SpendCoins(int amount) {
    changeBalance(-int64_t{amount});
}

int CoinsSystem::Subscribe(Callback callback) {
    int id = nextId_++;
    onCoinsUpdated_.push_back({id, std::move(callback)});
    return id;
}

void CoinsSystem::Unsubscribe(int id) {
    std::erase_if(onCoinsUpdated_, [id](const Subscriber& s) { return s.id == id; });
}

void CoinsSystem::changeBalance(int64_t delta) {
    // A balance at the edge of the 32-bit store stays there rather than wrapping round to a
    // debt (or a fortune).
    int64_t sum = int64_t{jobsite::Settings::getInt("Coins", 0)} + delta;
    int balance = static_cast<int>(
        std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    jobsite::Settings::setInt("Coins", balance);
    // A callback may change the list; call the ones subscribed now that are still there.
    std::vector<int> ids;
    for (const Subscriber& s : onCoinsUpdated_) {
        ids.push_back(s.id);
    }
    for (int id : ids) {
        auto it = std::find_if(onCoinsUpdated_.begin(), onCoinsUpdated_.end(),
                               [id](const Subscriber& s) { return s.id == id; });
        if (it != onCoinsUpdated_.end()) {
            Callback call = it->call; // the entry may go while it runs
            call(balance);
        }
    }
}

} // namespace Velkora::Game::Common
