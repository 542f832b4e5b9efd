/*
 * A FormGate that answers to Tags::Player and, on opening, calls makeKinematic on the entering
 * object before it switches the objective on and the robot button off.
 */
#include "game/forms/tornadoactive.h"

#include "game/shared/Tags.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"

namespace game {

void tornadoactive::describe(engine::Describe<tornadoactive>& d) {
    d.field("Boxes", &tornadoactive::Boxes).field("robottransformbtn", &tornadoactive::robottransformbtn);
    d.field("NewObjective", &tornadoactive::NewObjective);
    d.field("Torandotransformbtn", &tornadoactive::Torandotransformbtn);
}

// Does not wait for the gate, so the boxes show before anyone enters.
void tornadoactive::Start() { Boxes->SetActive(true); }

const char* tornadoactive::reactsTo() const { return Tags::Player; }

void tornadoactive::open(engine::GameObject& entering) {
    makeKinematic(entering);
    NewObjective->SetActive(true);
    robottransformbtn->SetActive(false);
}

}  // namespace game
