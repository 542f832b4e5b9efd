#include "platform/gui/GUISkin.h"

namespace engine {

void GUISkin::describe(Describe<GUISkin>& d) {
    d.field("label", &GUISkin::label).field("button", &GUISkin::button).field("box", &GUISkin::box);
}

}  // namespace engine
