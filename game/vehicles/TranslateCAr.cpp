#include "game/vehicles/TranslateCAr.h"

#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

namespace game {

namespace {

constexpr float kStepPerFrame = 0.1f;  // units along its own forward axis

}  // namespace

void TranslateCAr::Update() {
    transform().Translate(engine::Vector3::forward() * kStepPerFrame, engine::Space::Self);
}

}  // namespace game
