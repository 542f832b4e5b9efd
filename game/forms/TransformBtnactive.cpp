/*
 * Fills in the two hooks of a FormGate: it answers to Tags::Player, and opening it activates both
 * referenced objects, which must therefore be set.
 */
#include "game/forms/TransformBtnactive.h"

#include "game/shared/Tags.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"

namespace game {

void TransformBtnactive::describe(engine::Describe<TransformBtnactive>& d) {
    d.field("Boxes", &TransformBtnactive::Boxes).field("NewObjective", &TransformBtnactive::NewObjective);
}

const char* TransformBtnactive::reactsTo() const { return Tags::Player; }

void TransformBtnactive::open(engine::GameObject&) {
    Boxes->SetActive(true);
    NewObjective->SetActive(true);
}

}  // namespace game
