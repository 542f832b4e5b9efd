/*
 * Supplies the larger of the two hit steps to PlayerBody and lends it this class's own pedal flag
 * by reference.
 */
#include "game/vehicles/CarScript.h"

#include "platform/core/Describe.h"

namespace game {

bool CarScript::ismove = false;

namespace {

constexpr float kHealthStep = 5.0f;
constexpr float kFillStep = 0.05f;

}  // namespace

CarScript::CarScript() : PlayerBody(kHealthStep, kFillStep, ismove) {}

void CarScript::describe(engine::Describe<CarScript>& d) { d.inherit<PlayerBody>(); }

}  // namespace game
