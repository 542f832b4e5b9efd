#pragma once

#include "platform/core/Behaviour.h"
#include "platform/gui/GUISkinData.h"
#include "platform/gui/GUIStyle.h"

namespace engine {

// A skin that content places on an object and behaviours point at; GUI::SetSkin applies it for the
// rest of the GUI pass.
class GUISkin final : public Behaviour {
  public:
    GUIStyle label = GUISkinData{}.label;    // default: the built-in label style
    GUIStyle button = GUISkinData{}.button;  // default: the built-in button style
    GUIStyle box = GUISkinData{}.box;        // default: the built-in box style

    static void describe(Describe<GUISkin>& d);
    GUISkinData data() const { return {label, button, box}; }
};

}  // namespace engine
