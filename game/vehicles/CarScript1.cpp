/*
 * Supplies the smaller hit steps to PlayerBody, with a pedal flag separate from CarScript's, so
 * the two never overwrite each other.
 */
#include "game/vehicles/CarScript1.h"

#include "platform/core/Describe.h"

namespace game {

bool CarScript1::ismove = false;

namespace {

constexpr float kHealthStep = 2.0f;
constexpr float kFillStep = 0.02f;

}  // namespace

CarScript1::CarScript1() : PlayerBody(kHealthStep, kFillStep, ismove) {}

void CarScript1::describe(engine::Describe<CarScript1>& d) { d.inherit<PlayerBody>(); }

}  // namespace game
