/*
 * Reads the stored choice and hands the matching car to the camera, the controls and the optional
 * mark. This happens once in Awake, so a preference changed later has no effect on an object
 * already awake.
 */
#include "game/vehicles/SelectedCar.h"

#include <string>

#include "game/shared/PrefKeys.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

void SelectedCar::describe(engine::Describe<SelectedCar>& d) {
    d.field("Cars", &SelectedCar::Cars)
        .field("follow", &SelectedCar::follow)
        .field("controls", &SelectedCar::controls)
        .field("mark", &SelectedCar::mark);
}

void SelectedCar::Awake() {
    const int selected = engine::PlayerPrefs::GetInt(PrefKeys::SelectedPlayer);
    // Checked before indexing, so a bad choice raises an error that names the index; an empty list
    // fails even for 0.
    if (selected < 0 || selected >= static_cast<int>(Cars.size()))
        throw engine::MissingReference("Cars has no entry " + std::to_string(selected));
    engine::GameObject& car = *Cars[static_cast<size_t>(selected)];
    follow->target = engine::Ref<engine::Transform>(&car.transform());
    follow->parentRigidbody = engine::Ref<engine::Rigidbody>(car.GetComponent<engine::Rigidbody>());
    controls->car = engine::Ref<engine::GameObject>(&car);
    if (!mark) return;
    engine::Transform& rider = mark->transform();
    // Local values are kept on reparenting and then cleared, leaving the mark at the car's origin,
    // turning with it.
    rider.SetParent(&car.transform(), false);
    rider.SetLocalPosition(engine::Vector3::zero());
    rider.SetLocalRotation(engine::Quaternion::identity());
}

}  // namespace game
