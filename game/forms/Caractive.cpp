/*
 * Hides the lab area at start, then waits for a collider tagged as the player.
 * FormGate::OnTriggerEnter calls open and afterwards hides the gate's map marker and deactivates
 * the gate.
 */
#include "game/forms/Caractive.h"

#include "game/shared/Tags.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"

namespace game {

void Caractive::describe(engine::Describe<Caractive>& d) {
    d.field("labarea", &Caractive::labarea).field("planes", &Caractive::planes);
    d.field("NewObjective", &Caractive::NewObjective);
}

void Caractive::Start() { labarea->SetActive(false); }

const char* Caractive::reactsTo() const { return Tags::Player; }

void Caractive::open(engine::GameObject& entering) {
    makeKinematic(entering);
    NewObjective->SetActive(true);
    planes->SetActive(true);
}

}  // namespace game
