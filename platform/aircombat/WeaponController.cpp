/*
 * Keeps an aircraft's launchers in a list and passes fire requests to one of them by index. Awake
 * fills the list if content left it empty and marks the launchers with their owner; after that the
 * launchers themselves decide whether a shot may go.
 */
#include "platform/aircombat/WeaponController.h"

#include "platform/aircombat/WeaponLauncher.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"

namespace engine {

namespace {

// Depth first: an object's own launchers come before those of its children, which fixes the order
// that SwitchWeapon steps through.
void launchersBelow(Transform& at, std::vector<Ref<WeaponLauncher>>& out) {
    for (WeaponLauncher* launcher : at.GetComponents<WeaponLauncher>()) out.emplace_back(launcher);
    for (Transform* child : at.children()) launchersBelow(*child, out);
}

}  // namespace

void WeaponController::describe(Describe<WeaponController>& d) {
    // LaunchWeapon is overloaded, so the cast picks the form without arguments.
    d.field("WeaponLists", &WeaponController::WeaponLists)
        .field("CurrentWeapon", &WeaponController::CurrentWeapon)
        .method("LaunchWeapon", static_cast<void (WeaponController::*)()>(&WeaponController::LaunchWeapon))
        .method("SwitchWeapon", &WeaponController::SwitchWeapon);
}

void WeaponController::Awake() {
    if (WeaponLists.empty()) launchersBelow(transform(), WeaponLists);
    // Owners are handed out once, after the search, so found and listed launchers are treated
    // alike. Empty entries are skipped but keep their index.
    for (const Ref<WeaponLauncher>& launcher : WeaponLists)
        if (launcher) launcher->Owner = Ref<GameObject>(&gameObject());
}

Ref<WeaponLauncher> WeaponController::Current() const {
    // CurrentWeapon is a public field that content can set, so its range is checked at each use.
    if (CurrentWeapon < 0 || CurrentWeapon >= static_cast<int>(WeaponLists.size())) return {};
    return WeaponLists[static_cast<size_t>(CurrentWeapon)];
}

void WeaponController::LaunchWeapon() { LaunchWeapon(CurrentWeapon); }

void WeaponController::LaunchWeapon(int index) {
    if (index < 0 || index >= static_cast<int>(WeaponLists.size())) return;
    // The result of Shoot is dropped: a launcher that is reloading or still waiting for its fire
    // rate just does nothing.
    if (const Ref<WeaponLauncher>& launcher = WeaponLists[static_cast<size_t>(index)]) launcher->Shoot();
}

void WeaponController::SwitchWeapon() {
    // An empty list would make the remainder below divide by zero.
    if (WeaponLists.empty()) return;
    // With three launchers, index 2 goes to (2 + 1) % 3 = 0.
    CurrentWeapon = (CurrentWeapon + 1) % static_cast<int>(WeaponLists.size());
}

}  // namespace engine
