#pragma once
// A panel that its own controls open and close (the kit's plain dialogs: not enough coins,
// the purchase confirmation's twin on other screens).
#include "engine/scene/Behaviour.h"

namespace Velkora::Game::Popups {

class ClosablePanel : public jobsite::Behaviour {
public:
    void Open();
    void Close();
    void describe(jobsite::Describe& d) override;
};

} // namespace Velkora::Game::Popups
