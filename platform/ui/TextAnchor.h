/*
 * Lists the nine places text can take in its rectangle and pairs each with its name as text.
 */
#pragma once

#include "platform/core/EnumNames.h"

namespace engine {

// Where text sits in its rectangle.
enum class TextAnchor {
    // Declared row by row from the top, left to right, so value / 3 is the row and value % 3 the
    // column: MiddleRight is 5, row 1, column 2.
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

template <>
struct EnumTable<TextAnchor> {
    static constexpr const char* name = "text anchor";
    static constexpr std::pair<const char*, TextAnchor> entries[] = {
        {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight}};
};

}  // namespace engine
