#pragma once
// A crane cargo item worked through the on-screen control bridge. When the hook block enters
// the cargo's trigger volume it becomes the level's current cargo and the connect button shows;
// the bridge's connect and disconnect buttons then join it to the hook with a fixed joint or
// let it go. The hook and its sling point are looked up by tag 0.5 s after start.
#include "game/crane/SlungCargo.h"

namespace jobsite::game {

class Props : public SlungCargo {
public:
    int itemID = 0; // the cargo's slot in the bridge's propsScript

    void describe(Describe& d) override;
    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    void onDestroy() override;

    // Attach: a cargo joint to the hook, the connect button hidden, slings wanted.
    void bagla();
    // Detach: the cargo joints removed, the slings taken down.
    void kes();
    Sequence FindObjectReferences();

    // The hook block is inside the trigger volume now.
    bool hookInside() const { return hookContacts_ > 0; }

private:
    int hookContacts_ = 0;
};

} // namespace jobsite::game
