/*
 * Describes a skin as three named style fields, each bound to its member.
 */
#include "platform/gui/GUISkin.h"
#include "platform/core/Describe.h"

namespace engine {

void GUISkin::describe(Describe<GUISkin>& d) {
    d.field("label", &GUISkin::label).field("button", &GUISkin::button).field("box", &GUISkin::box);
}

}  // namespace engine
