#pragma once
// The level HUD's delivery progress, "Delivered 1 of 2": the goal is the level's delivery
// triggers' kargosayisi; the count is the shared "sayi", or for crane cargo what the level
// manager's craneObjectCount has come down by.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <string>

namespace jobsite {
class UIText;
}

namespace jobsite::game {

class kargosistem;

class DeliveryCounter : public Behaviour {
public:
    void describe(Describe& d) override;
    void update() override;

    static std::string caption(int delivered, int goal);

    Ref<UIText> text;

private:
    Ref<kargosistem> zone_;
};

} // namespace jobsite::game
