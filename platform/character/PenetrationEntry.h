#pragma once

#include <string>

#include "platform/core/FieldCodec.h"

namespace engine {

// How much a bullet loses passing through objects of one tag on one layer.
struct PenetrationEntry {
    std::string tag;          // object tag matched exactly, default empty
    int layer = 0;            // object layer matched exactly, 0..31, default 0
    float damageLoss = 0.0f;  // health points the bullet no longer takes, default 0
    float rangeLoss = 0.0f;   // metres of reach the bullet loses, default 0
};

// Content form: {"tag": "Wall", "layer": 8, "damageLoss": 4, "rangeLoss": 10}.
template <>
struct FieldCodec<PenetrationEntry> : PlainCopy<PenetrationEntry> {
    static void read(const ContentNode& node, PenetrationEntry& out, LoadContext& ctx);
};

}  // namespace engine
