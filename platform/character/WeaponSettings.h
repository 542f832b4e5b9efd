#pragma once

#include "platform/core/FieldCodec.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace engine {

// How a weapon item shoots. Without an explosive template it fires ray-cast bullets; with one it
// launches a copy of that template instead.
struct WeaponSettings {
    float fireRate = 5.0f;         // shots per second, default 5
    float damage = 10.0f;          // health taken by a bullet, default 10
    float range = 100.0f;          // bullet reach, metres, default 100
    int penetrations = 0;          // objects a bullet may pass through before it stops, default 0
    Ref<Template> impactEffect;    // copied where a bullet strikes, default none
    Ref<Template> bulletMark;      // copied onto what a bullet strikes, default none (a bare mark)
    float effectLifetime = 2.0f;   // seconds an impact effect lives, default 2
    float markLifetime = 10.0f;    // seconds a bullet mark lives, default 10
    Ref<Template> explosive;       // launched instead of a bullet, default none
    float launchSpeed = 15.0f;     // explosive's speed along the muzzle, m/s, default 15
    float explosionRadius = 4.0f;  // explosive's reach, metres, default 4
};

// Content form: {"fireRate": 5, "damage": 10, "range": 100, "penetrations": 0, "impactEffect": "Spark",
// "bulletMark": "Hole", "effectLifetime": 2, "markLifetime": 10, "explosive": "Grenade",
// "launchSpeed": 15, "explosionRadius": 4}; keys left out keep their values.
template <>
struct FieldCodec<WeaponSettings> : PlainCopy<WeaponSettings> {
    static void read(const ContentNode& node, WeaponSettings& out, LoadContext& ctx);
};

}  // namespace engine
