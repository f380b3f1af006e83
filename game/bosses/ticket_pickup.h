#pragma once

#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/time/sequence.h"
#include "game/enemies/interactable.h"

namespace bw {

// A boss ticket carried in a cuttable shell inside an enemy group. Cut, the ticket flies to the
// ninja; the win screen credits it, so a lost level keeps nothing.
class TicketPickup : public Interactable {
public:
    Ref<SceneObject> ticket;  // the visible ticket; empty: the first child

    // Once: the ticket shrinks, leaves the shell and follows the ninja until it reaches it.
    void onSliced() override;
    bool wasCut() const { return cut_; }

protected:
    void awake() override;
    void update() override;

private:
    Sequence pullToNinja();
    bool cut_ = false;
};

}  // namespace bw
