/*
 * Resets state kept outside any engine; GameGlobals runs this at both construction and
 * destruction, so each step must bear repeating.
 */
#include "tests/support/GameGlobals.h"

#include "game/GameTypes.h"
#include "game/GlobalFlags.h"
#include "platform/character/HitCounter.h"
#include "platform/character/ThirdPersonController.h"

namespace testing_support {

void ResetGameGlobals() {
    game::RegisterGameTypes();
    game::ResetGlobalFlags();
    // Static members like these outlive the engine of the test that changed them.
    engine::ThirdPersonController::aiming = false;
    engine::HitCounter::count = 0;
}

}  // namespace testing_support
