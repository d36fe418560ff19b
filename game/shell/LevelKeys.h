#pragma once
// Store keys built from a level number.
#include <string>

namespace jobsite::game {

inline constexpr int kLevelCount = 60;

// "Level7durumu": 1 once level 7 is unlocked. Decimal, no leading zeros; any number is accepted.
std::string levelDurumuKey(int level);
// "Level7completed": 1 once level 7 has been completed (a skip unlocks without completing).
std::string levelCompletedKey(int level);

} // namespace jobsite::game
