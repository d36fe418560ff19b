#include "game/kit/CoinsDisplay.h"

#include "engine/store/Settings.h"
#include "game/kit/VelkoraManager.h"

namespace Velkora::Game::Common {

void CoinsDisplay::start() {
    show(jobsite::Settings::getInt("Coins", 0));
    auto& manager = Core::VelkoraManager::instance;
    if (manager && manager->coinsSystem) {
        subscription_ = manager->coinsSystem->Subscribe([this](int balance) { show(balance); });
    }
}

void CoinsDisplay::onDestroy() {
    // The manager outlives the scene; it must not call into a display that has gone.
    auto& manager = Core::VelkoraManager::instance;
    if (subscription_ != 0 && manager && manager->coinsSystem) {
        manager->coinsSystem->Unsubscribe(subscription_);
    }
    subscription_ = 0;
}

void CoinsDisplay::show(int balance) {
    text->text = std::to_string(balance);
}

void CoinsDisplay::describe(jobsite::Describe& d) {
    d.field("text", text);
}

} // namespace Velkora::Game::Common
