#pragma once
// Store keys built from a level number.
#include <string>

namespace jobsite::game {

inline constexpr int kLevelCount = 60;

// "Level7durumu": 1 once level 7 is unlocked. Decimal, no leading zeros; any number is accepted.
std::string levelDurumuKey(int level);
// "Level7completed": 1 once level 7 has been completed (a skip unlocks without completing).
std::string levelCompletedKey(int level);
// "Level7stars": the most stars a run of level 7 has earned, 1 to 3; absent until completed.
std::string levelStarsKey(int level);
// "Level7best": the shortest time of a completed run of level 7, in tenths of a second.
std::string levelBestKey(int level);

} // namespace jobsite::game
