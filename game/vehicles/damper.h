#pragma once
// A marker on suspension parts of the machines' models; it has no settings and does nothing.
#include "engine/scene/Behaviour.h"

namespace jobsite::game {

class damper : public Behaviour {};

} // namespace jobsite::game
