// Every shipped screen laid out at the window sizes players have, 4:3 to 21:9: each button a
// player can press lies inside the window and no two of them overlap.
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UiLayout.h"
#include "tests/shell/ShellFixture.h"

#include <algorithm>
#include <sstream>

namespace jobsite::game::test {
namespace {

struct Size {
    int w;
    int h;
};
constexpr Size kSizes[] = {{800, 600},  {900, 600},   {1024, 768}, {1280, 600},
                           {1280, 720}, {1920, 1080}, {2560, 1080}};

struct Button {
    std::string path;
    Vec4 box; // x, y, width, height in pixels
};

bool overlap(const Vec4& a, const Vec4& b) {
    constexpr float kSlackPx = 0.5f;
    const float w = std::min(a.x + a.z, b.x + b.z) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.w, b.y + b.w) - std::max(a.y, b.y);
    return w > kSlackPx && h > kSlackPx;
}

class ShippedLayoutTest : public ShellFixture {
protected:
    // The buttons a pointer can press (their image takes the pointer); those a scroll area clips
    // out of view don't count, and one it clips is only the part in view.
    std::vector<Button> pressable(Size s) {
        std::vector<Button> out;
        for (const UiNode& node : UiLayout::build({float(s.w), float(s.h)})) {
            auto* button = node.object->getComponent<UIButton>();
            auto* image = node.object->getComponent<UIImage>();
            const bool hit = image && image->raycastTarget && image->isActiveAndEnabled();
            if (!button || !button->acceptsPress() || !hit || !node.visible()) {
                continue;
            }
            Vec4 box = node.boundsPx();
            if (node.clipped) {
                const float x0 = std::max(box.x, node.clipPx.x);
                const float y0 = std::max(box.y, node.clipPx.y);
                const float x1 = std::min(box.x + box.z, node.clipPx.x + node.clipPx.z);
                const float y1 = std::min(box.y + box.w, node.clipPx.y + node.clipPx.w);
                box = {x0, y0, x1 - x0, y1 - y0};
            }
            out.push_back({node.object->path(), box});
        }
        return out;
    }

    void checkAllSizes(const std::string& where) {
        for (const Size& s : kSizes) {
            std::ostringstream at;
            at << where << " at " << s.w << "x" << s.h;
            SCOPED_TRACE(at.str());
            const std::vector<Button> buttons = pressable(s);
            EXPECT_FALSE(buttons.empty());
            for (std::size_t i = 0; i < buttons.size(); ++i) {
                const Vec4& b = buttons[i].box;
                EXPECT_TRUE(b.x >= -0.5f && b.y >= -0.5f && b.x + b.z <= s.w + 0.5f &&
                            b.y + b.w <= s.h + 0.5f)
                    << buttons[i].path << " reaches out of the window";
                for (std::size_t j = i + 1; j < buttons.size(); ++j) {
                    EXPECT_FALSE(overlap(b, buttons[j].box))
                        << buttons[i].path << " overlaps " << buttons[j].path;
                }
            }
        }
    }

    void openAt(const std::string& scene, int level = 0) {
        Settings::setInt("LevelAc", level);
        open(scene);
        frames(3);
    }
};

TEST_F(ShippedLayoutTest, MenusAndTheGrid) {
    for (const char* scene : {"Boot", "Giris", "Level Selects", "FreeRide"}) {
        openAt(scene);
        if (std::string(scene) == "Boot") {
            continue; // no buttons: it moves on by itself
        }
        checkAllSizes(scene);
    }
}

TEST_F(ShippedLayoutTest, LevelHuds) {
    // An older level, a level with its own controls, a crane level with the crane working.
    for (int level : {1, 11, 5}) {
        openAt("Levels", level);
        checkAllSizes("level " + std::to_string(level));
    }
    call("/Level5/TruckCranePower#ONOFFTruckCrane.StartCrane");
    call("/Level5/TruckCranePower#ONOFFTruckCrane.vincaktif");
    frames(3);
    checkAllSizes("level 5 with the crane on");
}

TEST_F(ShippedLayoutTest, TheYardWithEitherMachineRunning) {
    openAt("Yard");
    checkAllSizes("yard");
    call("/TruckCranePower#ONOFFTruckCrane.StartTruck");
    frames(3);
    checkAllSizes("yard, truck running");
    call("/TruckCranePower#ONOFFTruckCrane.StartTruck");
    call("/TruckCranePower#ONOFFTruckCrane.StartCrane");
    call("/TruckCranePower#ONOFFTruckCrane.vincaktif");
    frames(3);
    checkAllSizes("yard, crane working");
}

} // namespace
} // namespace jobsite::game::test
