#pragma once
// Where the game keeps what it writes (the settings database): $XDG_DATA_HOME/jobsite, else
// $HOME/.local/share/jobsite, else ./jobsite-data. The directory may not exist yet.
#include <string>

namespace jobsite {

std::string defaultDataDirectory();

} // namespace jobsite
