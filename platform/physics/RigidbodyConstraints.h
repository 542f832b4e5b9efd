/*
 * Defines the axis-freezing flags and how content spells them. The operators build and test masks,
 * the name table lists the accepted spellings, and the codec joins the values of a list with |.
 * The enumerators take their bits from the kFreeze constants, so a cast to uint8_t gives a mask in
 * the bits that BodyMotion::applyFactors tests.
 */
#pragma once

#include <cstdint>
#include <utility>

#include "platform/core/EnumNames.h"
#include "platform/core/FieldCodec.h"
#include "platform/physics/BodyDesc.h"

namespace engine {

// World axes along which a rigidbody may not move or turn. Combine with |.
enum class RigidbodyConstraints : uint8_t {
    None = 0,
    FreezePositionX = kFreezePositionX,
    FreezePositionY = kFreezePositionY,
    FreezePositionZ = kFreezePositionZ,
    FreezeRotationX = kFreezeRotationX,
    FreezeRotationY = kFreezeRotationY,
    FreezeRotationZ = kFreezeRotationZ,
    FreezePosition = kFreezePosition,
    FreezeRotation = kFreezeRotation,
    FreezeAll = kFreezePosition | kFreezeRotation,
};

// An enum class has no | of its own, so this works on the raw bits. The result may have no
// enumerator, as with X and Y together, which the fixed uint8_t type allows.
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint8_t>(a) & static_cast<uint8_t>(b));
}

template <>
struct EnumTable<RigidbodyConstraints> {
    static constexpr const char* name = "rigidbody constraint";
    // A mask without an entry here, such as two position axes, has to be written in content as a
    // list.
    static constexpr std::pair<const char*, RigidbodyConstraints> entries[] = {
        {"None", RigidbodyConstraints::None},
        {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
        {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
        {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
        {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
        {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
        {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
        {"FreezePosition", RigidbodyConstraints::FreezePosition},
        {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
        {"FreezeAll", RigidbodyConstraints::FreezeAll}};
};

// Content gives one name, or a list of names that add up: ["FreezePositionY", "FreezeRotation"].
template <>
struct FieldCodec<RigidbodyConstraints> : PlainCopy<RigidbodyConstraints> {
    static void read(const ContentNode& node, RigidbodyConstraints& out, LoadContext& ctx);
};

}  // namespace engine
