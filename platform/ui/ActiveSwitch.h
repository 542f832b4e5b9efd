#pragma once

#include "platform/core/Behaviour.h"

namespace engine {

// Shows or hides its own object when a UI event calls it by name: the close button of a panel that
// hides the panel, a button that brings a page up. It has no settings.
class ActiveSwitch : public Behaviour {
  public:
    static void describe(Describe<ActiveSwitch>& d);

    void Show();
    void Hide();
};

}  // namespace engine
