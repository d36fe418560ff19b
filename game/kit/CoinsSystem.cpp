#include "game/kit/CoinsSystem.h"

#include "engine/store/Settings.h"

#include <algorithm>

namespace Velkora::Game::Common {

void CoinsSystem::BuyCoins(int amount) {
    changeBalance(amount);
}

void CoinsSystem::SpendCoins(int amount) {
    changeBalance(-amount);
}

int CoinsSystem::Subscribe(Callback callback) {
    int id = nextId_++;
    onCoinsUpdated_.push_back({id, std::move(callback)});
    return id;
}

void CoinsSystem::Unsubscribe(int id) {
    std::erase_if(onCoinsUpdated_, [id](const Subscriber& s) { return s.id == id; });
}

void CoinsSystem::changeBalance(int delta) {
    int balance = jobsite::Settings::getInt("Coins", 0) + delta;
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
