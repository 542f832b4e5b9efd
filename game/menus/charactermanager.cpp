/*
 * Reads the robot index stored by the second garage and copies that robot's three materials onto
 * the three target materials. This happens once, in Start, so a choice stored later shows only
 * when Start runs on a new instance.
 */
#include "game/menus/charactermanager.h"

#include "game/shared/PrefKeys.h"
#include "platform/core/Describe.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

namespace {
// Copies values into the existing material instead of swapping the reference, so whatever already
// uses the target takes on the new look. Only these three properties change.
void copyProperties(engine::Material& into, const engine::Material& from) {
    into.color = from.color;
    into.emission = from.emission;
    into.smoothness = from.smoothness;
}
}  // namespace

void charactermanager::describe(engine::Describe<charactermanager>& d) {
    using C = charactermanager;
    d.field("mainmatrl", &C::mainmatrl)
        .field("mainmatrl1", &C::mainmatrl1)
        .field("mainmatrl2", &C::mainmatrl2);
    d.field("matrl11", &C::matrl11).field("matrl23", &C::matrl23).field("matrl2", &C::matrl2);
    d.field("matrl22", &C::matrl22).field("matrl24", &C::matrl24).field("matrl3", &C::matrl3);
    d.field("matrl33", &C::matrl33).field("matrl25", &C::matrl25).field("matrl4", &C::matrl4);
    d.field("matrl222", &C::matrl222).field("matrl333", &C::matrl333).field("matrl444", &C::matrl444);
}

// Order matters: the sources go to mainmatrl, mainmatrl1 and mainmatrl2 in turn.
void charactermanager::dress(const MaterialRef& first, const MaterialRef& second, const MaterialRef& third) {
    copyProperties(*mainmatrl, *first);
    copyProperties(*mainmatrl1, *second);
    copyProperties(*mainmatrl2, *third);
}

void charactermanager::Start() {
    switch (engine::PlayerPrefs::GetInt(PrefKeys::SecondGaragePlayer, 0)) {
        case 0:
            dress(matrl11, matrl23, matrl2);
            break;
        case 1:
            dress(matrl22, matrl24, matrl3);
            break;
        case 2:
            dress(matrl33, matrl25, matrl4);
            break;
        case 3:
            dress(matrl222, matrl333, matrl444);
            break;
        // An index outside 0 to 3 leaves the targets as they are; a missing key reads as 0 and
        // gets the first set.
        default:
            break;
    }
}

}  // namespace game
