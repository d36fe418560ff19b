#include "engine/runtime/Presenter.h"

#include "engine/audio/AudioSystem.h"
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
        settings.icon = &icon;
    }
    if (!p->window_.open(settings)) {
        return nullptr;
    }
    p->renderer_ = std::make_unique<Renderer>(p->window_);
    if (!p->renderer_->init()) {
        return nullptr;
    }
    p->renderer_->setUiDrawList(&p->ui_);
    return p;
}

FrameSystems Presenter::systems() {
    FrameSystems s;
    s.pollInput = [this] {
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
    };
    return s;
}

void Presenter::setBenchmarking(bool on) {
    window_.setFramePacing(!on);
    renderer_->setFinishFrames(on);
}

} // namespace jobsite
