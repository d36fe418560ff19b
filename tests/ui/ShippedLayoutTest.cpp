// Every shipped screen laid out at the window sizes players have, 4:3 to 21:9, and at the UI
// sizes the options offer: everything a player presses or reads lies inside the window, and
// nothing covers anything else. What is meant to overlap is one widget: an element with its
// children (a label on its button, the ticks on a dial), and the elements a backdrop drawn
// before them holds wholly (the readouts on an instrument face). Inside a widget only its
// buttons are checked, against what they do not sit on. A modal's backdrop over the whole
// window hides what lies under it.
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UiLayout.h"
#include "game/shell/kargosistem.h"
#include "tests/shell/ShellFixture.h"

#include <algorithm>
#include <map>
#include <sstream>

namespace jobsite::game::test {
namespace {

struct Size {
    int w;
    int h;
};
// 4:3, 3:2, 4:3, 5:4, 2.13:1, 16:9, 16:10, 16:9, 21:9.
constexpr Size kSizes[] = {{800, 600},  {900, 600},   {1024, 768},  {1280, 1024}, {1280, 600},
                           {1280, 720}, {1680, 1050}, {1920, 1080}, {2560, 1080}};
constexpr float kUiScales[] = {Canvas::kMinUserScale, 1.0f, Canvas::kMaxUserScale};
constexpr float kSlackPx = 0.5f;

struct Item {
    std::string path;
    Vec4 box; // x, y, width, height in pixels
    bool pressable = false;
    int widget = 0;
    const SceneObject* object = nullptr;
};

bool overlap(const Vec4& a, const Vec4& b) {
    const float w = std::min(a.x + a.z, b.x + b.z) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.w, b.y + b.w) - std::max(a.y, b.y);
    return w > kSlackPx && h > kSlackPx;
}

bool inside(const Vec4& in, const Vec4& out) {
    return in.x >= out.x - kSlackPx && in.y >= out.y - kSlackPx &&
           in.x + in.z <= out.x + out.z + kSlackPx && in.y + in.w <= out.y + out.w + kSlackPx;
}

bool descends(const SceneObject* o, const SceneObject* ancestor) {
    for (const Transform* t = o->transform().parent(); t; t = t->parent()) {
        if (&t->object() == ancestor) {
            return true;
        }
    }
    return false;
}

Vec4 clip(Vec4 box, const UiNode& node) {
    if (!node.clipped) {
        return box;
    }
    const float x0 = std::max(box.x, node.clipPx.x);
    const float y0 = std::max(box.y, node.clipPx.y);
    const float x1 = std::min(box.x + box.z, node.clipPx.x + node.clipPx.z);
    const float y1 = std::min(box.y + box.w, node.clipPx.y + node.clipPx.w);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The ink of a text in pixels: a label's box is often far wider than its letters.
bool inkPx(const UiNode& node, UIText& text, Vec4& out) {
    const TextLayoutResult& laid = text.layout(node.rect, node.pixelsPerUnit);
    if (laid.glyphs.empty()) {
        return false;
    }
    Vec2 lo{1e9f, 1e9f};
    Vec2 hi{-1e9f, -1e9f};
    for (const LaidGlyph& g : laid.glyphs) {
        for (Vec2 corner : {g.min, g.max, Vec2{g.min.x, g.max.y}, Vec2{g.max.x, g.min.y}}) {
            const Vec2 px = node.toPixels.apply(corner);
            lo = glm::min(lo, px);
            hi = glm::max(hi, px);
        }
    }
    out = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    return true;
}

// What a player sees or presses, each with its widget.
std::vector<Item> screenItems(Size s) {
    std::vector<Item> out;
    std::map<const SceneObject*, int> widgetOfTop;
    std::vector<std::pair<Vec4, int>> backdrops; // per canvas, in draw order
    const Canvas* canvas = nullptr;
    for (const UiNode& node : UiLayout::build({float(s.w), float(s.h)})) {
        if (node.canvas != canvas) {
            canvas = node.canvas;
            backdrops.clear();
        }
        if (!node.visible()) {
            continue;
        }
        auto* button = node.object->getComponent<UIButton>();
        auto* image = node.object->getComponent<UIImage>();
        auto* text = node.object->getComponent<UIText>();
        const bool imageShown = image && image->isActiveAndEnabled();
        Item item{node.object->path(), node.boundsPx(), false, 0, node.object};
        // A modal's backdrop over the whole window hides and blocks what lies under it.
        if (imageShown && image->raycastTarget && !node.clipped &&
            inside(Vec4{0, 0, float(s.w), float(s.h)}, item.box)) {
            out.clear();
            continue;
        }
        item.pressable = button && button->acceptsPress() && imageShown && image->raycastTarget;
        bool shown = imageShown && image->color.a > 0;
        if (!shown && text && text->isActiveAndEnabled() && text->color.a > 0 &&
            !text->text.empty()) {
            shown = inkPx(node, *text, item.box);
        }
        if (!shown && !item.pressable) {
            continue;
        }
        item.box = clip(item.box, node);
        if (item.box.z <= kSlackPx || item.box.w <= kSlackPx) {
            continue;
        }
        const SceneObject* top = node.object;
        const SceneObject* root = &canvas->object();
        while (top->transform().parent() && &top->transform().parent()->object() != root) {
            top = &top->transform().parent()->object();
        }
        auto known = widgetOfTop.find(top);
        if (known == widgetOfTop.end()) {
            int widget = static_cast<int>(widgetOfTop.size()) + 1;
            for (const auto& [box, id] : backdrops) {
                if (top == node.object && inside(item.box, box)) {
                    widget = id;
                }
            }
            known = widgetOfTop.emplace(top, widget).first;
            if (top == node.object && imageShown && !item.pressable) {
                backdrops.emplace_back(item.box, widget);
            }
        }
        item.widget = known->second;
        out.push_back(item);
    }
    return out;
}

class ShippedLayoutTest : public ShellFixture {
protected:
    void TearDown() override {
        Canvas::setUserScale(1);
        ShellFixture::TearDown();
    }

    // menus: buttons sit on the menus' panels by design, so only buttons are checked.
    void checkAllSizes(const std::string& where, bool menus = false) {
        for (const float scale : kUiScales) {
            Canvas::setUserScale(scale);
            for (const Size& s : kSizes) {
                std::ostringstream at;
                at << where << " at " << s.w << "x" << s.h << ", UI " << scale * 100 << " %";
                SCOPED_TRACE(at.str());
                checkScreen(s, menus);
            }
        }
        Canvas::setUserScale(1);
    }

    static void checkScreen(Size s, bool buttonsOnly) {
        std::vector<Item> items = screenItems(s);
        if (buttonsOnly) {
            std::erase_if(items, [](const Item& i) { return !i.pressable; });
        }
        EXPECT_TRUE(
            std::any_of(items.begin(), items.end(), [](const Item& i) { return i.pressable; }));
        const Vec4 window{0, 0, float(s.w), float(s.h)};
        for (std::size_t i = 0; i < items.size(); ++i) {
            const Item& a = items[i];
            EXPECT_TRUE(inside(a.box, window)) << a.path << " reaches out of the window";
            for (std::size_t j = i + 1; j < items.size(); ++j) {
                const Item& b = items[j];
                if (!overlap(a.box, b.box)) {
                    continue;
                }
                if (a.widget == b.widget) {
                    const bool related = descends(a.object, b.object) ||
                                         descends(b.object, a.object) || inside(a.box, b.box) ||
                                         inside(b.box, a.box);
                    if (!(a.pressable || b.pressable) || related) {
                        continue;
                    }
                }
                ADD_FAILURE() << a.path << " overlaps " << b.path;
            }
        }
    }

    // Nothing is drawn over `area` (fractions of the window, from the bottom left: x0, y0, x1,
    // y1), the part of the view the player watches the machine and its work in.
    void checkClear(const std::string& where, Vec4 area) {
        for (const float scale : kUiScales) {
            Canvas::setUserScale(scale);
            for (const Size& s : kSizes) {
                const Vec4 px{area.x * s.w, area.y * s.h, (area.z - area.x) * s.w,
                              (area.w - area.y) * s.h};
                for (const Item& i : screenItems(s)) {
                    EXPECT_FALSE(overlap(i.box, px))
                        << where << " at " << s.w << "x" << s.h << ", UI " << scale * 100
                        << " %: " << i.path << " covers the work";
                }
            }
        }
        Canvas::setUserScale(1);
    }

    // The line a refused press of a power button shows for a few seconds.
    void showNotice(const std::string& controls) {
        component<UIText>(controls + "/Notice/Label")->text = "Stop the truck engine first";
        at(controls + "/Notice")->setActive(true);
        frames(1);
    }

    void openAt(const std::string& scene, int level = 0) {
        Settings::setInt("LevelAc", level);
        open(scene);
        frames(3);
    }
};

TEST_F(ShippedLayoutTest, MenusAndTheGrid) {
    for (const char* scene : {"Giris", "Level Selects"}) {
        openAt(scene);
        checkAllSizes(scene, true);
    }
    openAt("Giris");
    component<UIButton>("/Canvas/Menu/OptionsButton")->click();
    frames(3);
    checkAllSizes("the options", true);
}

// The home screen's parts (title, subtitle, the menu, the two side columns, the footer, the
// coins) stand apart at every window shape and UI size, before and after ad removal, and the
// offer's column is never left empty.
TEST_F(ShippedLayoutTest, TheHomeScreensPartsStandApartWithAndWithoutAds) {
    const std::vector<std::string> parts{"/Canvas/Title",  "/Canvas/Subtitle", "/Canvas/Menu",
                                         "/Canvas/Offer",  "/Canvas/NoAds",    "/Canvas/Video",
                                         "/Canvas/AdNote", "/Canvas/Coins"};
    for (const int removed : {0, 1}) {
        Settings::setInt("RemoveAdsdurumu", removed);
        openAt("Giris");
        EXPECT_NE(active("/Canvas/Offer"), active("/Canvas/NoAds")) << "one of them, always";
        for (const float scale : kUiScales) {
            Canvas::setUserScale(scale);
            for (const Size& s : kSizes) {
                std::ostringstream at;
                at << (removed ? "ads removed" : "with ads") << " at " << s.w << "x" << s.h
                   << ", UI " << scale * 100 << " %";
                SCOPED_TRACE(at.str());
                std::vector<Item> shown;
                for (const Item& i : screenItems(s)) {
                    if (std::find(parts.begin(), parts.end(), i.path) != parts.end()) {
                        shown.push_back(i);
                    }
                }
                EXPECT_GE(shown.size(), removed ? 6u : 7u);
                const Vec4 window{0, 0, float(s.w), float(s.h)};
                for (std::size_t a = 0; a < shown.size(); ++a) {
                    EXPECT_TRUE(inside(shown[a].box, window)) << shown[a].path;
                    for (std::size_t b = a + 1; b < shown.size(); ++b) {
                        EXPECT_FALSE(overlap(shown[a].box, shown[b].box))
                            << shown[a].path << " overlaps " << shown[b].path;
                    }
                }
            }
        }
        Canvas::setUserScale(1);
    }
}

TEST_F(ShippedLayoutTest, ThePauseMenuOverALevel) {
    openAt("Levels", 1);
    InputControl::keyEvent(KeyCode::Escape, true);
    frames(1);
    InputControl::keyEvent(KeyCode::Escape, false);
    frames(3);
    ASSERT_TRUE(active("/Pause/Panel"));
    checkAllSizes("level 1, paused", true);
}

TEST_F(ShippedLayoutTest, LevelScreensOfEveryKind) {
    const struct {
        int level;
        const char* kind;
    } levels[] = {{1, "truck, older kind"}, {11, "truck"}, {3, "trailer"}, {4, "loader"},
                  {14, "elevator"},         {5, "crane"}};
    // Where the machine stands at the start, and the way just ahead of it.
    const Vec4 machine{0.35f, 0.25f, 0.65f, 0.5f};
    for (const auto& l : levels) {
        openAt("Levels", l.level);
        const std::string where = "level " + std::to_string(l.level) + " (" + l.kind + ")";
        checkAllSizes(where);
        checkClear(where, machine);
    }
    call("/Level5/TruckCranePower#ONOFFTruckCrane.StartCrane");
    call("/Level5/TruckCranePower#ONOFFTruckCrane.vincaktif");
    frames(3);
    // The crane's work, once the hints are read: round the truck, from the boom tip over the
    // cargo to the zones.
    for (int i = 0; i < 4; ++i) {
        call("/Level5/UI#LevelHint.Next");
    }
    frames(1);
    checkClear("level 5 with the crane on", {0.28f, 0.15f, 0.72f, 0.5f});
    showNotice("/Level5/Controls");
    checkAllSizes("level 5 with the crane on and a notice");
    component<UIButton>("/Level5/CranePanel/LoadMoment/HookCamButton")->click();
    frames(3);
    ASSERT_TRUE(active("/Level5/CranePanel/HookView"));
    checkAllSizes("level 5 on the hook camera");
}

TEST_F(ShippedLayoutTest, TheCranesLettersAreReadableOnASmallWindow) {
    openAt("Levels", 5);
    call("/Level5/TruckCranePower#ONOFFTruckCrane.StartCrane");
    call("/Level5/TruckCranePower#ONOFFTruckCrane.vincaktif");
    frames(3);
    // The panel's readouts at 10 px at least, the working buttons' labels at 8.5.
    int read = 0;
    for (const UiNode& node : UiLayout::build({800, 600})) {
        const auto* text = node.object->getComponent<UIText>();
        const std::string path = node.object->path();
        const bool crane =
            path.starts_with("/Level5/CranePanel") || path.starts_with("/Level5/Controls");
        if (!crane || !node.visible() || !text || !text->isActiveAndEnabled()) {
            continue;
        }
        // The light and indicator lamps are marks, not words to read.
        if (path.find("Icon") != std::string::npos) {
            continue;
        }
        ++read;
        const float minimumPx = path.starts_with("/Level5/CranePanel") ? 10.0f : 8.5f;
        EXPECT_GE(text->fontSize * node.pixelsPerUnit, minimumPx) << path;
    }
    EXPECT_GT(read, 20);
}

// Every level HUD's buttons at the small, the common and the wide window and at 4:3 and 21:9:
// none smaller than a finger or a pointer can be sure of, and every label's letters inside its
// button with a little room to the edge.
TEST_F(ShippedLayoutTest, LevelButtonsKeepAMinimumSizeAndHoldTheirLabels) {
    constexpr float kMinButtonPx = 24; // at UI 100 %; the smallest UI size may take it lower
    constexpr float kLabelRoomPx = 1.5f;
    const Size sizes[] = {{800, 600}, {1024, 768}, {1280, 720}, {2560, 1080}};
    const struct {
        int level;
        bool crane; // with the crane powered, its working buttons shown
    } levels[] = {{1, false}, {3, false}, {4, false}, {5, true}, {16, true}};
    for (const auto& l : levels) {
        openAt("Levels", l.level);
        if (l.crane) {
            const std::string power = "/Level" + std::to_string(l.level) + "/TruckCranePower";
            call(power + "#ONOFFTruckCrane.StartCrane");
            call(power + "#ONOFFTruckCrane.vincaktif");
            frames(3);
        }
        for (const float scale : kUiScales) {
            Canvas::setUserScale(scale);
            for (const Size& s : sizes) {
                std::ostringstream at;
                at << "level " << l.level << " at " << s.w << "x" << s.h << ", UI " << scale * 100
                   << " %";
                SCOPED_TRACE(at.str());
                const std::vector<UiNode> nodes = UiLayout::build({float(s.w), float(s.h)});
                std::map<const SceneObject*, const UiNode*> nodeOf;
                for (const UiNode& node : nodes) {
                    nodeOf[node.object] = &node;
                }
                for (const Item& item : screenItems(s)) {
                    if (!item.pressable) {
                        continue;
                    }
                    const float least = kMinButtonPx * std::min(scale, 1.0f);
                    EXPECT_GE(std::min(item.box.z, item.box.w), least - kSlackPx)
                        << item.path << " is too small to press";
                    for (const Transform* child : item.object->transform().children()) {
                        auto* text = child->object().getComponent<UIText>();
                        auto found = nodeOf.find(&child->object());
                        Vec4 ink;
                        if (!text || !text->isActiveAndEnabled() || found == nodeOf.end() ||
                            !inkPx(*found->second, *text, ink)) {
                            continue;
                        }
                        const Vec4 room{item.box.x + kLabelRoomPx, item.box.y,
                                        item.box.z - 2 * kLabelRoomPx, item.box.w};
                        EXPECT_TRUE(inside(ink, room))
                            << child->object().path() << " runs to its button's edge: ink " << ink.x
                            << "+" << ink.z << " in " << item.box.x << "+" << item.box.z;
                    }
                }
            }
        }
        Canvas::setUserScale(1);
    }
}

// What the player is to find, the cargo and the zones, is not hidden under a panel in the view
// a level opens with, at any window shape.
TEST_F(ShippedLayoutTest, NoCargoOrZoneLiesUnderAPanelAtTheStart) {
    for (int level : {1, 2, 3, 4, 5, 14, 16}) {
        openAt("Levels", level);
        seconds(1); // the follow camera settles behind its machine
        std::vector<std::pair<std::string, Vec3>> marks;
        for (const kargosistem* zone : findAll<kargosistem>()) {
            marks.emplace_back(zone->object().path(), zone->transform().position());
        }
        for (const char* tag : {"kargo", "kargo2", "kargo3", "Cargo"}) {
            for (const SceneObject* cargo : findAllWithTag(tag)) {
                marks.emplace_back(cargo->path(), cargo->transform().position());
            }
        }
        ASSERT_GE(marks.size(), 2u) << "level " << level;
        for (const float scale : kUiScales) {
            Canvas::setUserScale(scale);
            for (const Size& s : kSizes) {
                const Camera* camera = Camera::main();
                ASSERT_NE(camera, nullptr);
                const std::vector<Item> items = screenItems(s);
                for (const auto& [path, at] : marks) {
                    const Vec3 px = camera->worldToScreenPoint(at, {float(s.w), float(s.h)});
                    if (px.z <= 0 || px.x < 0 || px.y < 0 || px.x > s.w || px.y > s.h) {
                        continue; // out of the view: the player looks round for it
                    }
                    for (const Item& i : items) {
                        EXPECT_FALSE(inside({px.x, px.y, 0, 0}, i.box))
                            << "level " << level << " at " << s.w << "x" << s.h << ", UI "
                            << scale * 100 << " %: " << path << " under " << i.path << " at "
                            << px.x << "," << px.y;
                    }
                }
            }
        }
        Canvas::setUserScale(1);
    }
}

TEST_F(ShippedLayoutTest, FreeRideWithEachMachine) {
    for (int machine : {1, 2, 3}) { // truck, crane truck, loader
        Settings::setInt("AracSecimi", machine);
        openAt("FreeRide");
        checkAllSizes("free ride, machine " + std::to_string(machine));
    }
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
    showNotice("/Controls");
    checkAllSizes("yard, crane working, a notice");
}

} // namespace
} // namespace jobsite::game::test
