#pragma once
// The asset base class belongs to the content module; until that module is in the build the
// same shape stands in here, so materials compile either way.
#if __has_include("engine/content/Asset.h")
#include "engine/content/Asset.h"
#else
#include <string>

namespace jobsite {

class Asset {
public:
    virtual ~Asset() = default;
    const std::string& path() const { return path_; }

protected:
    std::string path_;
};

} // namespace jobsite
#endif
