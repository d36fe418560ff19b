#pragma once
// The game's icon as a PNG built into the executable (desktop/icons/128x128/jobsite.png), so the
// window shows it wherever the game runs from.
#include <span>

namespace jobsite {

std::span<const unsigned char> windowIconPng();

} // namespace jobsite
