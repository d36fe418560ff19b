#pragma once
// The kit's coin display: the balance "Coins" in a text, kept up to date through the coin
// system of the live manager while there is one.
#include "engine/scene/Behaviour.h"
#include "engine/ui/UIText.h"

namespace Velkora::Game::Common {

class CoinsDisplay : public jobsite::Behaviour {
public:
    jobsite::Ref<jobsite::UIText> text;

    void start() override;
    void onDestroy() override;
    void describe(jobsite::Describe& d) override;

private:
    void show(int balance);
    int subscription_ = 0;
};

} // namespace Velkora::Game::Common
