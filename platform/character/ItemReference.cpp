/*
 * Formats an item reference as text, writing the flag as a word.
 */
#include "platform/character/ItemReference.h"

namespace engine {

std::string ItemReference::ToString() const {
    return "ItemReference(id " + std::to_string(id) + ", autoEquip " + (autoEquip ? "true" : "false") + ")";
}

}  // namespace engine
