#include "engine/content/Asset.h"

namespace jobsite {

Asset::~Asset() = default;

} // namespace jobsite
