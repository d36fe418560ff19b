/*
 * Builds the banner strip and the full-screen ad as trees of UI objects and keeps references to
 * the few parts that change later. open() builds the whole screen, update() then rewrites its
 * texts, bar and close button on each call, and close() destroys it and gives the pointer back to
 * the game. The references turn empty when their objects go, so they also serve as the record of
 * what is up. Banner and full screen hang under one root but are made and removed independently.
 */
#include "engine/ads/HouseAdScreen.h"

#include "engine/ads/HouseAdControl.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace jobsite {
namespace {

// The studio's own cards; the network shows them in turn.
struct HouseCard {
    const char* title;
    const char* body;
    const char* banner;
};
constexpr std::array<HouseCard, 3> kCards{{
    {"FREE RIDE", "The whole town is yours: drive the truck, the crane or the loader.",
     "FREE RIDE - drive the town"},
    {"60 LEVELS", "Cranes, trailers and loaders: sixty jobs on the site.", "60 LEVELS on the site"},
    {"NO MORE ADS", "Save up your coins and take the ads away for good.",
     "NO ADS - pay with coins"},
}};

constexpr Color kVeil{0.02f, 0.03f, 0.05f, 0.94f};
constexpr Color kCard{0.133f, 0.204f, 0.29f, 1};
constexpr Color kAmber{0.949f, 0.647f, 0.086f, 1};
constexpr Color kInk{0.106f, 0.106f, 0.106f, 1};
constexpr Color kWhite{0.957f, 0.965f, 0.973f, 1};
constexpr Color kMuted{0.667f, 0.718f, 0.769f, 1};
constexpr Color kBarBack{0.184f, 0.29f, 0.4f, 1};
constexpr float kBarWidth = 1100; // canvas units

// Both anchors sit on one point, so `size` is the full size and `pos` the offset of the pivot from
// that point. Anchor y is 1 at the top: {30, -30} from anchor {0, 1} lies 30 units in and 30 down
// from the parent's top left corner.
UIRect& place(SceneObject& o, Vec2 pos, Vec2 size, Vec2 anchor, Vec2 pivot) {
    auto* r = o.addComponent<UIRect>();
    r->anchorMin = r->anchorMax = anchor;
    r->pivot = pivot;
    r->anchoredPosition = pos;
    r->sizeDelta = size;
    return *r;
}

// Anchors on opposite corners with no size added make the object exactly as large as its parent.
void stretch(SceneObject& o) {
    auto* r = o.addComponent<UIRect>();
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 1};
    r->sizeDelta = {0, 0};
}

UIImage& fill(SceneObject& o, Color c, float radius, bool raycast) {
    auto* i = o.addComponent<UIImage>();
    i->color = c;
    i->cornerRadius = radius;
    i->raycastTarget = raycast;
    return *i;
}

UIText& write(SceneObject& o, const std::string& value, float size, Color c, bool bold,
              TextAlignment align = TextAlignment::MiddleCenter) {
    auto* t = o.addComponent<UIText>();
    t->text = value;
    t->fontSize = size;
    t->color = c;
    t->bold = bold;
    t->alignment = align;
    return *t;
}

SceneObject& child(SceneObject& parent, const char* name) {
    return SceneManager::persistent().createObject(name, &parent.transform());
}

// The order also ranks the ads among themselves: the full screen at 1000 covers the banner at 900.
SceneObject& canvas(SceneObject& parent, const char* name, int order) {
    SceneObject& o = child(parent, name);
    auto* c = o.addComponent<Canvas>();
    c->sortingOrder = order; // above every scene's own UI
    return o;
}

} // namespace

// Made on first use, and again when the reference has gone empty; callers ask for it each time
// instead of keeping the object.
SceneObject& HouseAdScreen::root() {
    if (!root_) {
        SceneObject& r = SceneManager::persistent().createObject("HouseAds");
        root_ = &r;
    }
    return *root_;
}

void HouseAdScreen::open(AdFormat format, int card, std::function<void()> onClose) {
    // Must come before the pointer is read below: closing an earlier screen restores the game's
    // own pointer state, which would otherwise be taken for the free pointer of the ad.
    close();
    format_ = format;
    gameLocked_ = Input::cursorLocked();
    gameVisible_ = Input::cursorVisible();
    // The caller's number may grow without limit; the remainder wraps it round the cards, so card
    // 3 is the first one again and card 4 the second.
    const HouseCard& c = kCards[static_cast<size_t>(card) % kCards.size()];
    SceneObject& screen = canvas(root(), "Screen", 1000);
    fullScreen_ = &screen;
    SceneObject& veil = child(screen, "Veil"); // takes every press meant for the game below
    stretch(veil);
    fill(veil, kVeil, 0, true);

    SceneObject& box = child(screen, "Card");
    place(box, {0, 40}, {1300, 680}, {0.5f, 0.5f}, {0.5f, 0.5f});
    fill(box, kCard, 40, false);
    SceneObject& tag = child(box, "AdTag");
    place(tag, {30, -30}, {150, 56}, {0, 1}, {0, 1});
    fill(tag, kAmber, 14, false);
    SceneObject& tagText = child(tag, "Text");
    stretch(tagText);
    write(tagText, "AD", 34, kInk, true);
    SceneObject& title = child(box, "Title");
    place(title, {0, 110}, {1200, 180}, {0.5f, 0.5f}, {0.5f, 0.5f});
    write(title, c.title, 130, kAmber, true);
    SceneObject& body = child(box, "Body");
    place(body, {0, -60}, {1100, 150}, {0.5f, 0.5f}, {0.5f, 0.5f});
    write(body, c.body, 46, kWhite, false);
    SceneObject& studio = child(box, "Studio");
    place(studio, {0, 40}, {1100, 60}, {0.5f, 0}, {0.5f, 0});
    write(studio, "A house ad of Jobsite", 32, kMuted, false);

    // Shares the top right corner with the close button; update() shows just one of the two at a
    // time.
    SceneObject& countdown = child(screen, "Countdown");
    place(countdown, {-60, -50}, {420, 100}, {1, 1}, {1, 1});
    countdown_ = &write(countdown, "", 48, kWhite, true, TextAlignment::MiddleRight);

    SceneObject& close = child(screen, "Close");
    place(close, {-60, -50}, {260, 100}, {1, 1}, {1, 1});
    fill(close, kAmber, 24, true);
    auto* control = close.addComponent<HouseAdControl>();
    control_ = control;
    control->onClose = std::move(onClose);
    auto* button = close.addComponent<UIButton>();
    // The text after # spells the type and handler names that registerAdTypes() and
    // HouseAdControl::describe() register, so a rename there has to be repeated here.
    button->onClick.target = close.path() + "#HouseAdControl.Close";
    button->onClick.bound = RefBase(control);
    SceneObject& closeText = child(close, "Text");
    stretch(closeText);
    write(closeText, "Close  X", 44, kInk, true);
    closeButton_ = &close;

    // The bar exists for rewarded ads only, so update() has to test the format before it touches
    // the label or the fill.
    if (format == AdFormat::Rewarded) {
        SceneObject& bar = child(screen, "RewardBar");
        place(bar, {0, 70}, {kBarWidth, 90}, {0.5f, 0}, {0.5f, 0});
        fill(bar, kBarBack, 45, false);
        SceneObject& barFill = child(bar, "Fill");
        // Anchor and pivot are both at the left edge, so the fill starts with no width and grows
        // to the right as update() widens it.
        rewardFill_ = &place(barFill, {0, 0}, {0, 90}, {0, 0.5f}, {0, 0.5f});
        fill(barFill, kAmber, 45, false);
        SceneObject& label = child(bar, "Label");
        stretch(label);
        rewardLabel_ = &write(label, "", 42, kWhite, true);
    }
    // Frees the pointer at once and gives the new parts a first state; it needs every reference
    // above to be set, so it stays last.
    update(0, 0);
}

void HouseAdScreen::update(double secondsLeft, double progress) {
    if (!fullScreen_) {
        return;
    }
    freePointer();
    // Rounds up, so 2.2 seconds left reads as 3 and 0 appears only when the time is really over.
    // The small amount taken off keeps a rounding error such as 3.0000000001 from showing as 4.
    int whole = static_cast<int>(std::ceil(secondsLeft - 1e-9));
    bool rewarded = format_ == AdFormat::Rewarded;
    // An interstitial can be closed once its countdown ran out; a video at any time, but only
    // the end of it pays.
    bool closable = rewarded || whole <= 0;
    closeButton_->setActive(closable);
    countdown_->object().setActive(!closable);
    countdown_->text = "Close in " + std::to_string(whole);
    if (rewarded) {
        rewardLabel_->text =
            whole > 0 ? "Reward in " + std::to_string(whole) + " s" : "Reward earned!";
        // A long frame can carry the video past its end, so progress is held to 0 ... 1. At 0.25
        // the fill is 275 of the 1100 units wide.
        rewardFill_->sizeDelta.x = static_cast<float>(kBarWidth * std::clamp(progress, 0.0, 1.0));
    }
}

// Does nothing while the pointer is already free and shown, so the ad's own setting is not
// recorded as the game's wish.
void HouseAdScreen::freePointer() {
    // A scene loaded under the ad may lock the pointer again: take note, and free it.
    if (Input::cursorLocked() || !Input::cursorVisible()) {
        gameLocked_ = Input::cursorLocked();
        gameVisible_ = Input::cursorVisible();
        Input::setCursorLocked(false);
        Input::setCursorVisible(true);
    }
}

HouseAdScreen::~HouseAdScreen() {
    close();
}

// Calling it with no screen up is harmless: the pointer is restored only together with taking a
// screen down, so a second call does not overwrite what the game has set since.
void HouseAdScreen::close() {
    if (control_) {
        control_->onClose = nullptr; // the object itself goes only at the end of the frame
    }
    control_.reset();
    if (fullScreen_) {
        destroy(*fullScreen_);
        fullScreen_.reset();
        Input::setCursorLocked(gameLocked_);
        Input::setCursorVisible(gameVisible_);
    }
}

bool HouseAdScreen::isOpen() const {
    return static_cast<bool>(fullScreen_);
}

// Made to be called every frame: the strip is built when it first becomes visible and then left
// alone. `card` therefore counts only at that moment, and a new card appears after the banner has
// been hidden and shown again.
void HouseAdScreen::showBanner(bool visible, int card) {
    if (!visible) {
        if (banner_) {
            destroy(*banner_);
            banner_.reset();
        }
        return;
    }
    if (banner_) {
        return;
    }
    const HouseCard& c = kCards[static_cast<size_t>(card) % kCards.size()];
    SceneObject& layer = canvas(root(), "Banner", 900);
    banner_ = &layer;
    // The standard banner is 320 x 50; at twice that it reads on a 1080-line screen as it
    // would on a phone.
    SceneObject& strip = child(layer, "Strip");
    // Comes to 640 x 100 canvas units, hung by its top middle from the top middle of the screen.
    place(strip, {0, 0}, {kStandardBanner.width * 2.0f, kStandardBanner.height * 2.0f}, {0.5f, 1},
          {0.5f, 1});
    fill(strip, kAmber, 0, true);
    SceneObject& tag = child(strip, "AdTag");
    place(tag, {10, 0}, {70, 44}, {0, 0.5f}, {0, 0.5f});
    fill(tag, kInk, 8, false);
    SceneObject& tagText = child(tag, "Text");
    stretch(tagText);
    write(tagText, "AD", 26, kAmber, true);
    SceneObject& text = child(strip, "Text");
    place(text, {40, 0}, {540, 90}, {0.5f, 0.5f}, {0.5f, 0.5f});
    write(text, c.banner, 30, kInk, true).wrap = false;
}

} // namespace jobsite
