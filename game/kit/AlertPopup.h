#pragma once
// The kit's alert popup: a title, a line of text and an OK control that closes it.
#include "engine/scene/Behaviour.h"
#include "engine/ui/UIText.h"

#include <string>

namespace Velkora::Game::Popups {

class AlertPopup : public jobsite::Behaviour {
public:
    jobsite::Ref<jobsite::UIText> title;
    jobsite::Ref<jobsite::UIText> text;

    void SetTitle(const std::string& value);
    void SetText(const std::string& value);
    // The OK control: the popup goes at the end of the frame.
    void Close();

    void describe(jobsite::Describe& d) override;
};

} // namespace Velkora::Game::Popups
