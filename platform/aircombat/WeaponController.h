#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {

class WeaponLauncher;

// An aircraft's weapons: its launchers, one of them selected. It tells each launcher whose shots
// they are (its own object's), so a kill is credited to the aircraft.
class WeaponController : public Behaviour {
  public:
    static void describe(Describe<WeaponController>& d);

    // The launchers in order; when left empty, those on this object and below it, in scene order.
    std::vector<Ref<WeaponLauncher>> WeaponLists;
    int CurrentWeapon = 0;  // index of the selected launcher, default 0

    // The selected launcher, or empty when there is none.
    Ref<WeaponLauncher> Current() const;
    // Fires the selected launcher.
    void LaunchWeapon();
    // Fires the launcher with that index; an index outside the list fires nothing.
    void LaunchWeapon(int index);
    // Selects the next launcher, back to the first after the last.
    void SwitchWeapon();

    void Awake() override;
};

}  // namespace engine
