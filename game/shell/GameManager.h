#pragma once
// The open counter: each start of a scene holding it adds one to "gameOpenCounter" and hands
// the new count to the rate-the-app prompt.
#include "engine/scene/Behaviour.h"
#include "game/kit/RateGame.h"

namespace jobsite::game {

class GameManager : public Behaviour {
public:
    Ref<Velkora::Core::RateGame> rateGame;

    void start() override;
    void describe(Describe& d) override;
};

} // namespace jobsite::game
