/*
 * Ties window, renderer and UI draw list together and offers them to the frame loop as a set of
 * callbacks. open builds the parts in the order they depend on each other, systems hands out the
 * callbacks, and the last of these times the finished frame to pick the 3D scale for the next.
 */
#include "engine/runtime/Presenter.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/ImageFile.h"
#include "engine/runtime/CommandLine.h"
#include "engine/runtime/Systems.h"
#include "engine/runtime/WindowIcon.h"
#include "engine/ui/UiSystem.h"

namespace jobsite {

std::unique_ptr<Presenter> Presenter::open(const Options& options) {
    auto p = std::make_unique<Presenter>();
    WindowSettings settings;
    settings.width = options.width;
    settings.height = options.height;
    Image icon;
    if (ImageFile::decodePng(windowIconPng(), icon)) {
        // Only a pointer is stored, so the image has to outlive the call to open below.
        settings.icon = &icon;
    }
    if (!p->window_.open(settings)) {
        return nullptr;
    }
    p->renderer_ = std::make_unique<Renderer>(p->window_);
    if (!p->renderer_->init()) {
        return nullptr;
    }
    // The renderer keeps the address of ui_, which stays put because the Presenter lives on the
    // heap and only its owning pointer moves.
    p->renderer_->setUiDrawList(&p->ui_);
    return p;
}

// The lambdas capture this, so the Presenter must outlive the returned systems.
FrameSystems Presenter::systems() {
    FrameSystems s;
    s.pollInput = [this] {
        // Taken before the events are polled, so that handling them counts as part of the frame's
        // work.
        frameStart_ = std::chrono::steady_clock::now();
        window_.pollEvents();
        InputControl::beginFrame(Time::unscaledDeltaTime());
    };
    s.deliverEvents = deliverFrameEvents;
    s.simulate = physicsStep;
    s.interpolate = physicsInterpolate;
    s.draw = [this] {
        UiSystem::buildDrawList(ui_, window_.widthPx(), window_.heightPx());
        renderer_->renderFrame();
    };
    s.afterFrame = [this] {
        window_.input().applyCursorState();
        AudioSystem::update(Time::unscaledDeltaTime());
        window_.present();
        // Has to follow present, which makes lastSwap belong to this frame.
        chooseScale();
    };
    return s;
}

void Presenter::chooseScale() {
    if (!Application::dynamicResolution()) {
        // Runs once after the option is switched off: the measured history is dropped, so
        // switching it on again starts fresh.
        if (renderer_->dynamicScale() != 1.0f) {
            dynamicResolution_.reset();
            renderer_->setDynamicScale(1.0f);
        }
        return;
    }
    double ms = std::chrono::duration<double, std::milli>(window_.lastSwap() - frameStart_).count();
    renderer_->setDynamicScale(dynamicResolution_.update(ms));
}

void Presenter::setBenchmarking(bool on) {
    window_.setFramePacing(!on);
    renderer_->setFinishFrames(on);
}

} // namespace jobsite
