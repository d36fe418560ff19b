#pragma once
// The game's own page in the app store, opened by the rate buttons; content may override it on
// each behaviour that opens it.
namespace Velkora::Core {

inline constexpr const char* kStorePageUrl = "https://store.jobsite-game.example/apps/jobsite";

} // namespace Velkora::Core
