/*
 * Holds the steps the early mission controllers have in common. The entry sequence is fixed here,
 * and a subclass adds to it only through showOnEntry, which runs before the objective panel
 * appears. The other two methods are helpers for subclasses; winLevel links the current level
 * number to the progress kept in the preferences.
 */
#include "game/missions/LevelMission.h"

#include <string>

#include "game/menus/LevelSelectionManager.h"
#include "game/shared/PrefKeys.h"
#include "game/shared/Tags.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

namespace {

constexpr int kTransformButtons = 4;

}  // namespace

void LevelMission::describe(engine::Describe<LevelMission>& d) {
    d.field("transformbtn", &LevelMission::transformbtn)
        .field("ObjectiveText", &LevelMission::ObjectiveText)
        .field("dooranim", &LevelMission::dooranim);
}

void LevelMission::hideTransformButtons() {
    // Four entries are required and further ones are left alone. With three entries, 0 to 2 are
    // already hidden when entry 3 throws.
    for (int i = 0; i < kTransformButtons; ++i) {
        if (i >= static_cast<int>(transformbtn.size()))
            throw engine::MissingReference("transformbtn has no entry " + std::to_string(i));
        transformbtn[i]->SetActive(false);
    }
}

void LevelMission::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(Tags::Player)) return;
    showOnEntry();
    ObjectiveText->SetActive(true);
    // Switching the volume off is what makes the entry one-shot. It comes before the child check,
    // so the volume is off even when that check throws.
    engine::Ref<engine::BoxCollider>(GetComponent<engine::BoxCollider>())->SetEnabled(false);
    engine::Transform* marker = transform().GetChild(0);
    if (!marker) throw engine::MissingReference("the mission volume has no first child");
    marker->gameObject().SetActive(false);
}

void LevelMission::winLevel(const engine::Ref<engine::GameObject>& levelcomplete) {
    const int requested = engine::PlayerPrefs::GetInt(PrefKeys::LevelRequested);
    // Progress rises by one at most and never falls: with 2 stored, winning level 3 stores 3; with
    // 5 stored, winning level 3 changes nothing.
    if (requested < LevelSelectionManager::levelnumber)
        engine::PlayerPrefs::SetInt(PrefKeys::LevelRequested, requested + 1);
    levelcomplete->SetActive(true);
}

}  // namespace game
