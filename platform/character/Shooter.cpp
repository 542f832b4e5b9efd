/*
 * Fires the equipped weapon while the button is held. Update calls Fire, which gets the weapon
 * from the inventory, keeps to its fire rate and then either launches an explosive or shoots a
 * bullet. A bullet walks the hits along its ray, losing damage and reach as it passes through
 * objects, and strike handles each hit: effect, mark, count, then the report to the receiver and
 * the struck listeners. Marks and launched charges get the shooter's tags and progress key, so
 * both feed the same tally.
 */
#include "platform/character/Shooter.h"
#include "platform/core/Describe.h"

#include <algorithm>

#include "platform/character/BulletMark.h"
#include "platform/character/Explosive.h"
#include "platform/character/HitCounter.h"
#include "platform/character/Inventory.h"
#include "platform/character/ThirdPersonController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

namespace engine {
namespace {

constexpr float kMarkLift = 0.01f;  // keeps a mark off the surface it sits on, metres

// Reuses the component a template's copy brings along and adds one only when it is lacking, so
// templates need not include it.
template <class T>
T& componentOn(GameObject& object) {
    if (T* found = object.GetComponent<T>()) return *found;
    return object.AddComponent<T>();
}

}  // namespace

// Static, so one receiver serves all shooters. It starts at the default and SetHitReceiver turns
// null into the default, so strike can call it unchecked.
Shooter::HitReceiver Shooter::receiver_ = &Shooter::DamageCharacter;

void Shooter::SetHitReceiver(HitReceiver receiver) { receiver_ = receiver ? receiver : &DamageCharacter; }

void Shooter::DamageCharacter(const ShotHit& hit) {
    // Looks up through the parents, so a hit on a limb's collider still reaches its character.
    if (auto* character = hit.object->GetComponentInParent<ThirdPersonController>())
        character->TakeDamage(hit.damage);
}

void Shooter::describe(Describe<Shooter>& d) {
    d.field("inventory", &Shooter::inventory)
        .field("muzzle", &Shooter::muzzle)
        .field("fireButton", &Shooter::fireButton)
        .field("countedTags", &Shooter::countedTags)
        .field("progressKey", &Shooter::progressKey)
        .field("zeroLossTags", &Shooter::zeroLossTags)
        .field("penetration", &Shooter::penetration)
        .method("Fire", &Shooter::Shoot);
}

// A zero-loss tag wins over the table; otherwise the first entry matching both tag and layer
// applies. An object without an entry costs no damage or reach, but still uses up one penetration.
PenetrationEntry Shooter::penetrationFor(const GameObject& object) const {
    PenetrationEntry zero{object.tag(), object.layer, 0.0f, 0.0f};
    if (std::find(zeroLossTags.begin(), zeroLossTags.end(), object.tag()) != zeroLossTags.end()) return zero;
    for (const PenetrationEntry& entry : penetration)
        if (entry.tag == object.tag() && entry.layer == object.layer) return entry;
    return zero;
}

const WeaponSettings* Shooter::weapon() const {
    const Inventory* from = inventory ? inventory.get() : GetComponent<Inventory>();
    return from ? from->equippedWeapon() : nullptr;
}

void Shooter::Update() {
    if (!fireButton.empty() && Input::GetButton(fireButton)) Fire();
}

bool Shooter::Fire() {
    const WeaponSettings* equipped = weapon();
    if (!equipped) return false;
    const double now = Time::time();
    // At a fire rate of 10, shots are 0.1 s apart; the small tolerance keeps rounding from
    // refusing a shot that is just due. A negative lastShot_ skips the wait.
    if (lastShot_ >= 0.0 && now - lastShot_ < 1.0 / equipped->fireRate - 1e-6) return false;
    lastShot_ = now;
    const Transform& from = muzzle ? *muzzle : transform();
    if (equipped->explosive)
        launch(*equipped, from.position(), from);
    else
        shootBullet(*equipped, from.position(), from.forward());
    return true;
}

// Compares with the root of the hierarchy, so colliders anywhere on the character are passed over,
// not just those below the shooter.
bool Shooter::isOwn(const Transform& hit) const {
    const Transform& root = transform().root();
    return &hit == &root || hit.IsChildOf(root);
}

void Shooter::shootBullet(const WeaponSettings& w, Vector3 origin, Vector3 direction) {
    // Brings colliders in line with transforms moved earlier in the frame, before the ray is cast.
    Physics::SyncTransforms();
    float damage = w.damage;
    float reach = w.range;
    int passed = 0;
    for (const RaycastHit& hit : Physics::RaycastAll(origin, direction, w.range)) {
        if (isOwn(hit.collider->transform())) continue;
        // Both distances are measured from the origin: with range 100 and a first wall costing 10,
        // a hit at 95 lies beyond the remaining 90.
        if (hit.distance > reach) break;
        strike(w, hit, damage);
        // Tested after the strike, so penetrations 2 allows up to three objects to be struck, and
        // 0 allows one.
        if (passed >= w.penetrations) break;
        const PenetrationEntry loss = penetrationFor(hit.collider->gameObject());
        damage -= loss.damageLoss;
        reach -= loss.rangeLoss;
        ++passed;
        if (damage <= 0.0f) break;
    }
}

// Leaves the effects of one bullet on what it struck.
void Shooter::strike(const WeaponSettings& w, const RaycastHit& hit, float damage) {
    Collider& collider = *hit.collider;
    GameObject& object = collider.gameObject();
    const Quaternion facing = Quaternion::LookRotation(hit.normal);
    if (Template* effect = w.impactEffect.get())
        Object::Destroy(&Object::Instantiate(*effect, hit.point, facing), w.effectLifetime);

    const Vector3 markAt = hit.point + hit.normal * kMarkLift;
    // Made a child of the collider, so the mark moves with the object it sits on.
    GameObject& markObject = w.bulletMark
                                 ? Object::Instantiate(*w.bulletMark, markAt, facing, &collider.transform())
                                 : GameObject::Create("BulletMark", &collider.transform());
    if (!w.bulletMark) markObject.transform().SetPosition(markAt);
    BulletMark& mark = componentOn<BulletMark>(markObject);
    mark.countedTags = countedTags;
    mark.progressKey = progressKey;
    Object::Destroy(&markObject, w.markLifetime);

    ShotHit report{&collider, &object, hit.point, hit.normal, damage, false, penetrationFor(object)};
    // Counting comes before the report goes out, so the receiver and listeners see the final value
    // of counted.
    if (GameObject* target = HitCounter::countedObject(collider, countedTags))
        report.counted = mark.MarkHit(*target);
    receiver_(report);
    struck.Raise(report);
}

// Needs w.explosive to be set, which Fire checks before calling.
void Shooter::launch(const WeaponSettings& w, Vector3 origin, const Transform& from) {
    GameObject& copy = Object::Instantiate(*w.explosive, origin, from.rotation());
    Explosive& charge = componentOn<Explosive>(copy);
    charge.velocity = from.forward() * w.launchSpeed;
    charge.radius = w.explosionRadius;
    charge.countedTags = countedTags;
    charge.progressKey = progressKey;
    // The whole character is the owner, so the charge can leave from inside its colliders without
    // going off.
    charge.owner = Ref<Transform>(&transform().root());
}

}  // namespace engine
