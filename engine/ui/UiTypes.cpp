/*
 * Ties the UI component classes to the names that content uses for them.
 */
#include "engine/ui/UiTypes.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIScrollArea.h"
#include "engine/ui/UIText.h"

namespace jobsite {

// The strings are what content files spell, so renaming a class leaves them alone, while changing
// a string means changing the content too.
void registerUiTypes() {
    TypeRegistry::add<Canvas>("Canvas");
    TypeRegistry::add<UIRect>("UIRect");
    TypeRegistry::add<UIImage>("UIImage");
    TypeRegistry::add<UIText>("UIText");
    TypeRegistry::add<UIButton>("UIButton");
    TypeRegistry::add<UIScrollArea>("UIScrollArea");
}

} // namespace jobsite
