#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/EnumNames.h"

namespace game {

enum class PowerUpKind { MultipleTorpedos, GuidedTorpedos };

}  // namespace game

template <>
struct engine::EnumTable<game::PowerUpKind> {
    static constexpr const char* name = "power-up kind";
    static constexpr std::pair<const char*, game::PowerUpKind> entries[] = {
        {"MultipleTorpedos", game::PowerUpKind::MultipleTorpedos},
        {"GuidedTorpedos", game::PowerUpKind::GuidedTorpedos}};
};

namespace game {

// A torpedo pickup's gift: the submarine that enters it gets that torpedo power-up for `duration`
// seconds. The submarine itself notes the pickup and removes it.
class PowerUpPickup : public engine::Behaviour {
  public:
    static void describe(engine::Describe<PowerUpPickup>& d);

    PowerUpKind kind = PowerUpKind::MultipleTorpedos;  // which power-up, default MultipleTorpedos
    float duration = 20.0f;                            // seconds it lasts, default 20
    float spinSpeed = 60.0f;                           // turn about y to catch the eye, deg/s, default 60

    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
