/*
 * Turns constraint names from content into a mask: read passes each name to readOne, which reports
 * a bad one to the load context, and changes the caller's value only if nothing failed.
 */
#include "platform/physics/RigidbodyConstraints.h"

#include <string>

namespace engine {

namespace {

bool readOne(const ContentNode& node, RigidbodyConstraints& out, LoadContext& ctx) {
    using Names = EnumNames<RigidbodyConstraints>;
    if (!node.isString()) {
        ctx.error("expected the name of a " + Names::typeName() + " or a list of names");
        return false;
    }
    if (!Names::parse(node.asString(), out)) {
        ctx.error("unknown " + Names::typeName() + " '" + node.asString() + "' (one of " + Names::list() +
                  ")");
        return false;
    }
    return true;
}

}  // namespace

void FieldCodec<RigidbodyConstraints>::read(const ContentNode& node, RigidbodyConstraints& out,
                                            LoadContext& ctx) {
    if (!node.isArray()) {
        RigidbodyConstraints one = RigidbodyConstraints::None;
        if (readOne(node, one, ctx)) out = one;
        return;
    }
    RigidbodyConstraints all = RigidbodyConstraints::None;
    bool ok = true;
    for (std::size_t i = 0; i < node.size(); ++i) {
        RigidbodyConstraints one = RigidbodyConstraints::None;
        // readOne stands left of && so that it still runs after a failure: a list with two bad
        // names reports both.
        ok = readOne(node.at(i), one, ctx) && ok;
        all = all | one;
    }
    // One bad name leaves out as it was; an empty list gives None.
    if (ok) out = all;
}

}  // namespace engine
