/*
 * Fills the level grid once at start and answers presses on locked tiles. start() reads each
 * level's stored stars and completed mark, sets the tile's children to match and records the
 * tile's x in home_, which TilePressed() needs later as the centre of the shake. The notice is
 * hidden by a countdown in update() and the shake runs as a named sequence; both count unscaled
 * time.
 */
#include "game/shell/LevelTiles.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/Settings.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "game/shell/LevelKeys.h"
#include "game/shell/LevelRating.h"

#include <algorithm>
#include <cmath>

namespace jobsite::game {

namespace {
// Null when the grid has no tile of that number; callers then skip the tile, though start() still
// counts its stars.
SceneObject* tileOf(SceneObject& grid, int level) {
    Transform* t = grid.transform().find("Level" + std::to_string(level));
    return t ? &t->object() : nullptr;
}
} // namespace

void LevelTiles::describe(Describe& d) {
    d.field("grid", grid);
    d.field("starTotal", starTotal);
    d.field("noticePanel", noticePanel);
    d.field("notice", notice);
    d.field("noticeSeconds", noticeSeconds);
    d.field("shakeSeconds", shakeSeconds);
    d.field("shakeUnits", shakeUnits);
    d.handler("TilePressed", &LevelTiles::TilePressed);
}

void LevelTiles::start() {
    noticePanel->setActive(false);
    int total = 0;
    for (int n = 1; n <= kLevelCount; ++n) {
        // The clamp keeps a stored value outside 0 to 3 from pushing the total past its maximum: a
        // 7 counts as 3.
        const int stars = std::clamp(Settings::getInt(levelStarsKey(n), 0), 0, 3);
        total += stars;
        if (SceneObject* tile = tileOf(*grid, n)) {
            if (Transform* done = tile->transform().find("Done")) {
                done->object().setActive(stars == 0 &&
                                         Settings::getInt(levelCompletedKey(n), 0) != 0);
            }
            if (Transform* row = tile->transform().find("Stars")) {
                row->object().setActive(stars > 0);
                if (UIText* t = row->object().getComponent<UIText>()) {
                    t->text = starRow(stars);
                }
            }
            if (const UIRect* rect = tile->getComponent<UIRect>()) {
                home_[static_cast<std::size_t>(n)] = rect->anchoredPosition.x;
            }
        }
    }
    if (UIText* t = starTotal.get()) {
        t->text = "\u2605 " + std::to_string(total) + " of " + std::to_string(3 * kLevelCount);
    }
}

void LevelTiles::update() {
    if (noticeLeft_ > 0) {
        noticeLeft_ -= Time::unscaledDeltaTime();
        if (noticeLeft_ <= 0) {
            noticePanel->setActive(false);
        }
    }
}

void LevelTiles::TilePressed(int level) {
    // Level 1 is never treated as locked, and a level with its unlock flag set needs no notice.
    if (level <= 1 || Settings::getInt(levelDurumuKey(level), 0) != 0) {
        return;
    }
    notice->text = "Locked: finish level " + std::to_string(level - 1) + " first";
    noticePanel->setActive(true);
    noticeLeft_ = noticeSeconds;
    if (SceneObject* tile = tileOf(*grid, level)) {
        if (UIRect* rect = tile->getComponent<UIRect>()) {
            // A second press starts the shake again from the tile's place in the grid.
            const std::string name = "shake" + std::to_string(level);
            stopSequence(name);
            // The centre is the recorded x, not the current one: a stopped shake can leave the
            // tile off its place, and starting from there would shift it for good.
            startSequence(shake(Ref<UIRect>(rect), home_[static_cast<std::size_t>(level)]), name);
        }
    }
}

Sequence LevelTiles::shake(Ref<UIRect> tile, float home) {
    for (float t = 0; t < shakeSeconds; t += Time::unscaledDeltaTime()) {
        // The swing shrinks evenly to nothing: halfway through, 14 units have become 7. The sine's
        // factor of 60 gives a swing about every 0.105 s, a little over three in 0.35 s.
        const float fade = 1 - t / shakeSeconds;
        tile->anchoredPosition.x = home + shakeUnits * fade * std::sin(t * 60);
        co_await nextFrame();
        // The tile may have been destroyed while the sequence waited for the frame, so it is
        // checked before each further use.
        if (!tile) {
            co_return;
        }
    }
    // The last step of the loop usually leaves a small offset, which this removes.
    tile->anchoredPosition.x = home;
}

} // namespace jobsite::game
