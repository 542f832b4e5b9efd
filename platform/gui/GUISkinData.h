/*
 * Holds one style per kind of control, with built-in defaults that GUISkin also starts from.
 */
#pragma once

#include "platform/gui/GUIStyle.h"

namespace engine {

// The styles the immediate-mode controls draw with.
struct GUISkinData {
    GUIStyle label;
    // Fields not named here, such as fontSize, keep GUIStyle's defaults.
    GUIStyle button{.alignment = TextAnchor::MiddleCenter, .background = {0.25f, 0.25f, 0.25f, 0.9f}};
    GUIStyle box{.alignment = TextAnchor::UpperCenter, .background = {0.0f, 0.0f, 0.0f, 0.6f}};

    friend bool operator==(const GUISkinData& a, const GUISkinData& b) {
        return a.label == b.label && a.button == b.button && a.box == b.box;
    }
};

}  // namespace engine
