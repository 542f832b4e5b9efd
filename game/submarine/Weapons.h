#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
class Transform;
}  // namespace engine

namespace game {

enum class WeaponType { MachineGun = 0, Torpedo = 1 };

}  // namespace game

template <>
struct engine::EnumTable<game::WeaponType> {
    static constexpr const char* name = "weapon type";
    static constexpr std::pair<const char*, game::WeaponType> entries[] = {
        {"MachineGun", game::WeaponType::MachineGun}, {"Torpedo", game::WeaponType::Torpedo}};
};

namespace game {

// The submarine's machine gun and torpedoes. The gun repeats while fire is held; torpedoes go one
// salvo a press and only while a torpedo power-up is on. Flooding jams both.
class Weapons : public engine::Behaviour {
  public:
    static void describe(engine::Describe<Weapons>& d);

    std::vector<WeaponType> availableWeaponTypes;               // cycled by the switch button, default none
    WeaponType selectedWeapon = WeaponType::MachineGun;         // the weapon in use, default MachineGun
    std::vector<engine::Ref<engine::Transform>> torpedoSpawns;  // launch points in order, default none
    engine::Ref<engine::Template> torpedoPrefab;                // plain torpedo, default none
    engine::Ref<engine::Template> guidedTorpedoPrefab;          // guided torpedo, default none
    engine::Ref<engine::Transform> shotSpawn;                   // gun muzzle, default none
    engine::Ref<engine::Template> shotPrefab;                   // one bullet, default none
    float fireRate = 0.1f;                                      // seconds between bullets, default 0.1
    float maxShotSpawnOffset = 0.2f;                  // largest sideways bullet offset, units, default 0.2
    engine::Ref<engine::Sprite> machineGunSprite;     // gun icon, default none
    engine::Ref<engine::Sprite> torpedoSprite;        // torpedo icon, default none
    engine::Ref<engine::Image> selectedWeaponImage;   // shows the selected icon, default none
    engine::Ref<engine::GameObject> switchWeaponsUI;  // the switch button, default none
    float guidedLockRange =
        400.0f;                     // farthest target a guided torpedo locks on at launch, units, default 400
    float guidedLockAngle = 60.0f;  // widest angle off the nose for that lock, degrees, default 60

    bool multipleTorpedosActivated = false;   // (working)
    bool guidedTorpedosActivated = false;     // (working)
    engine::Coroutine multipleTorpedosTimer;  // (working)
    engine::Coroutine guidedTorpedosTimer;    // (working)
    bool torpedoReady = true;                 // (working) a salvo may go
    float nextFire = 0.0f;                    // (working) game time after which the gun may fire
    bool doFire = false;                      // (working) fire is held
    bool torpedosJammed = false;              // (working)

    void BeginFiring();
    void StopFiring();
    void SwitchWeapons();
    void ActivateMultipleTorpedos(float time);
    void ActivateGuidedTorpedos(float time);
    void JamTorpedos(float time);

    void Start() override;
    void Update() override;

  private:
    void ShootCurrentWeapon();
    void launchTorpedo(const engine::Template& prefab, const engine::Transform& spawn, bool guided);
    void showIcon();
    engine::Routine MultipleTorpedosTimer(float time);
    engine::Routine GuidedTorpedosTimer(float time);
    engine::Routine JamTorpedosCoroutine(float time);
};

}  // namespace game
