/*
 * Folds the clock's unscaled time and then each active object's name, position and rotation into
 * one 64-bit hash. The order of the engine's objects counts, and so does the last bit of each
 * float, so two runs match only if they agree exactly.
 */
#include "platform/replay/StateDigest.h"

#include <cstring>
#include <initializer_list>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace engine {

namespace {

// FNV-1a: small, and the same on every machine.
struct Fnv {
    std::uint64_t h = 1469598103934665603ull;
    void bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    }
    void f(float v) {
        // -0 and 0 are the same place.
        if (v == 0.0f) v = 0.0f;
        // Copying the bits into an integer is the defined way to hash a float's representation.
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        bytes(&bits, sizeof bits);
    }
};

}  // namespace

std::uint64_t StateDigest(Engine& engine) {
    Fnv fnv;
    const std::int64_t now = engine.clock().unscaledTimeNs();
    fnv.bytes(&now, sizeof now);
    for (const auto& object : engine.objects()) {
        // Inactive objects are left out, also those switched off through a parent.
        if (object == nullptr || !object->activeInHierarchy()) continue;
        const std::string& name = object->name;
        fnv.bytes(name.data(), name.size());
        const Vector3 p = object->transform().position();
        const Quaternion q = object->transform().rotation();
        for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) fnv.f(v);
    }
    return fnv.h;
}

}  // namespace engine
