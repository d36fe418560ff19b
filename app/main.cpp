// The jobsite executable: the engine's program with the game's types registered.
#include "engine/runtime/Main.h"

#include "game/GameTypes.h"
#include "game/controls/KeyHelpOverlay.h"

int main(int argc, char** argv) {
    return jobsite::runMain(argc, argv, jobsite::game::registerGameTypes,
                            jobsite::game::KeyHelpOverlay::shippedKeyHelp);
}
