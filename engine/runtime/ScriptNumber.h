#pragma once
// A script line's number: the whole word, finite, or nothing.
#include <cmath>
#include <string>

namespace jobsite {

inline bool scriptNumber(const std::string& word, float& out) {
    try {
        size_t used = 0;
        out = std::stof(word, &used);
        return used == word.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

} // namespace jobsite
