#pragma once
// The game's version as the build gives it ("1.0.0"): `--version`, the log's first line, crash
// reports and the package all say the same.
namespace jobsite {

const char* gameVersion();
// The day that version was released, "YYYY-MM-DD" (the manual page's date).
const char* gameReleaseDate();

} // namespace jobsite
