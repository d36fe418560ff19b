#pragma once
// The content check's rules for the game's own components and assets: values that load but
// make a broken game (a level that needs −1 deliveries, a new player's −5 coins).
namespace jobsite::game {

void registerGameContentRules();

} // namespace jobsite::game
