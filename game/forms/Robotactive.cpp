/*
 * Hides its boxes at start, then waits in FormGate until an object tagged Tags::Tornado enters,
 * which hands physics from that object to the robot and reveals what comes next.
 */
#include "game/forms/Robotactive.h"

#include "game/shared/Tags.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"

namespace game {

void Robotactive::describe(engine::Describe<Robotactive>& d) {
    d.field("Boxes", &Robotactive::Boxes).field("Teleporttrigger", &Robotactive::Teleporttrigger);
    d.field("playerrobot", &Robotactive::playerrobot).field("footstep", &Robotactive::footstep);
    d.field("NewObjective", &Robotactive::NewObjective);
    d.field("Torandotransformbtn", &Robotactive::Torandotransformbtn);
}

void Robotactive::Start() { Boxes->SetActive(false); }

const char* Robotactive::reactsTo() const { return Tags::Tornado; }

void Robotactive::open(engine::GameObject& entering) {
    // Runs first, so an entering object without a rigid body stops the gate before anything is
    // revealed.
    makeKinematic(entering);
    NewObjective->SetActive(true);
    makeKinematic(*playerrobot, false);
    footstep->SetActive(true);
    Teleporttrigger->SetActive(true);
}

}  // namespace game
