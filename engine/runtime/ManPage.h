#pragma once
// The manual page (jobsite.6, roff) written from the texts the game already shows: the
// `--help` text for the options and script commands, and the key help for the keys, so the
// page never tells of an option or a key the game does not have.
#include <string>

namespace jobsite {

struct ManPageFacts {
    std::string version;
    std::string date;       // of the release, YYYY-MM-DD, for the title line
    std::string contentDir; // where the installed game's content is
    std::string docDir;     // where its README and NEWS are
};

// `help` as helpText() writes it; `keys` as the key help writes it: a heading line, then
// "keys:  what they do" lines, indented lines being notes.
std::string manPage(const std::string& help, const std::string& keys, const ManPageFacts& facts);

} // namespace jobsite
