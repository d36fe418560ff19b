#pragma once
// Base of every asset: clips, materials, text assets, prefabs. Assets are shared, immutable once
// loaded, and cached by the library under their path in the content folder.
#include <string>

namespace jobsite {

class Asset {
public:
    Asset() = default;
    virtual ~Asset();
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    // The path under the content folder it was loaded from ("sounds/horn.wav"); empty for an
    // asset written inline in a scene or prefab.
    const std::string& path() const { return path_; }

private:
    friend class Assets;
    std::string path_;
};

} // namespace jobsite
