#pragma once
// The line by the coupling sign that answers the coupling key: coupled, uncoupled, or why not
// (the engine is off, the fifth wheel is not under a kingpin, the truck already tows one), so a
// player learns what to do. Every trailer of the truck answers the same press; the most telling
// answer of the frame stands, and it hides again after a few seconds. Sits on the plate (a
// UIImage, optional) whose child carries the UIText.
#include "engine/scene/Behaviour.h"

#include <string>

namespace jobsite::game {

class CouplingNotice : public Behaviour {
public:
    // From least to most telling: a trailer that did something outranks one that could not.
    enum class Answer { NotUnder, AlreadyTowing, EngineOff, Uncoupled, Coupled };

    void describe(Describe& d) override;
    void start() override;
    void update() override;

    // A trailer's answer to this frame's press; `metresOff` is how far its kingpin is from the
    // fifth wheel, `coupled` whether it was in tow when the key went down. Frame update.
    void tell(Answer answer, float metresOff, bool coupled);
    // What the line says now ("" while hidden).
    std::string shown() const;

    float showSeconds = 3; // real time an answer stays up

private:
    static std::string sentence(Answer answer, float metresOff, bool coupled);
    void show(bool on);

    int frame_ = -1; // the frame of the answer shown
    Answer answer_ = Answer::NotUnder;
    float metresOff_ = 0;
    float shownAt_ = -1; // real time, seconds; below 0 while hidden
};

} // namespace jobsite::game
