#pragma once

#include <string>
#include <vector>

#include "platform/character/PenetrationEntry.h"
#include "platform/character/ShotHit.h"
#include "platform/character/WeaponSettings.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace engine {

class GameObject;
class Inventory;
struct RaycastHit;

// Fires the weapon its inventory has equipped, along the muzzle's forward axis, at most fireRate times
// a second: ray-cast bullets that leave an impact effect and a bullet mark on each object struck and
// may pass through up to the weapon's penetrations, or a launched explosive. Marks and explosives end
// and count targets whose tag is in countedTags. What a bullet loses passing through an object comes
// from the penetration table by the object's tag and layer; objects tagged in zeroLossTags, and objects
// with no entry, cost it nothing. The damage a bullet carries goes to the hit receiver.
class Shooter : public Behaviour {
  public:
    // Takes the damage of each bullet that strikes something, after its mark is counted.
    using HitReceiver = void (*)(const ShotHit& hit);

    Ref<Inventory> inventory;                   // whose equipped weapon fires, default the object's own
    Ref<Transform> muzzle;                      // where shots leave, along its +z, default the object's own
    std::string fireButton = "Fire1";           // held to fire, empty: only Fire(), default "Fire1"
    std::vector<std::string> countedTags;       // tags of targets marks and explosions end, default none
    std::string progressKey;                    // preference raised by each counted hit, default none
    std::vector<std::string> zeroLossTags;      // tags a bullet passes at no cost, default none
    std::vector<PenetrationEntry> penetration;  // loss by tag and layer, default none

    Event<const ShotHit&> struck;  // raised for each object a bullet strikes, nearest first

    static void describe(Describe<Shooter>& d);

    // Fires once if a weapon is equipped and the fire rate allows; true when a shot left.
    bool Fire();
    // Fires once (for UI bindings and animation events).
    void Shoot() { Fire(); }
    // The loss a bullet takes passing through the object: the table's entry for its tag and layer, or
    // an all-zero entry for a zero-loss tag or when no entry matches.
    PenetrationEntry penetrationFor(const GameObject& object) const;

    // Program-wide: the program decides who takes shots. Null restores the default, DamageCharacter.
    static void SetHitReceiver(HitReceiver receiver);
    static HitReceiver hitReceiver() { return receiver_; }
    // Lowers the health of the third-person character that the struck object belongs to, if any.
    static void DamageCharacter(const ShotHit& hit);

    void Update() override;

  private:
    const WeaponSettings* weapon() const;
    bool isOwn(const Transform& hit) const;
    void shootBullet(const WeaponSettings& weapon, Vector3 origin, Vector3 direction);
    void strike(const WeaponSettings& weapon, const RaycastHit& hit, float damage);
    void launch(const WeaponSettings& weapon, Vector3 origin, const Transform& from);

    static HitReceiver receiver_;
    double lastShot_ = -1.0;  // scaled time of the last shot; negative: none yet
};

}  // namespace engine
