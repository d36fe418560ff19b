#pragma once
// The manual page (jobsite.6, roff) written from the texts the game already shows: the
// `--help` text for the options and script commands, and the key help for the keys, so the
// page never tells of an option or a key the game does not have.
#include <string>

namespace jobsite {

// `help` as helpText() writes it; `keys` as the key help writes it: a heading line, then
// "keys:  what they do" lines, indented lines being notes.
std::string manPage(const std::string& help, const std::string& keys, const std::string& version);

} // namespace jobsite
