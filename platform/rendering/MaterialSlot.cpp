/*
 * Manages the switch from a shared material to a private copy, made on the first call to own().
 */
#include "platform/rendering/MaterialSlot.h"

namespace engine {

void MaterialSlot::setShared(Material* material) {
    shared_ = Ref<Material>(material);
    // Without this, drawn() would go on returning the copy of the previous material.
    own_.reset();
}

Material& MaterialSlot::own() {
    if (!own_) {
        const Material* source = shared_.get();
        own_ = std::make_unique<Material>(source ? source->name + " (Instance)"
                                                 : std::string("Default (Instance)"));
        // Values are taken once, so later changes to the shared material do not reach this copy.
        if (source) copyProperties(*own_, *source);
    }
    return *own_;
}

void MaterialSlot::copyFrom(const MaterialSlot& other) {
    shared_ = other.shared_;
    // Needed when the other slot has no copy: this one must then draw the shared material.
    own_.reset();
    if (other.own_) {
        own_ = std::make_unique<Material>(other.own_->name);
        copyProperties(*own_, *other.own_);
    }
}

// The surface pattern is copied too, but not the name, which callers set.
void MaterialSlot::copyProperties(Material& to, const Material& from) {
    to.color = from.color;
    to.emission = from.emission;
    to.smoothness = from.smoothness;
    to.surface = from.surface;
}

void FieldCodec<MaterialSlot>::read(const ContentNode& node, MaterialSlot& out, LoadContext& ctx) {
    Ref<Material> material;
    FieldCodec<Ref<Material>>::read(node, material, ctx);
    out.setShared(material.get());
}

}  // namespace engine
