// The configuration reader: any text read as the game's configuration record fails cleanly or
// fills it; it never crashes.
#include "engine/content/JsonRecord.h"
#include "game/kit/GameConfiguration.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    Velkora::Game::Common::GameConfiguration config;
    std::string error;
    jobsite::readJsonRecord(text, config, error);
    return 0;
}
