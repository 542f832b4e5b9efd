#pragma once

#include <memory>

#include "platform/assets/Material.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Ref.h"

namespace engine {

// A renderer's material: the shared asset content names, and, once the renderer asks to change it,
// a copy of its own. A copied renderer takes its own copy of that copy, so a darkened wreck copied
// stays dark and the two never change each other.
class MaterialSlot {
  public:
    MaterialSlot() = default;
    MaterialSlot(const MaterialSlot&) = delete;
    MaterialSlot& operator=(const MaterialSlot&) = delete;

    Material* shared() const { return shared_.get(); }
    // Replaces the shared material and drops any copy of the old one.
    void setShared(Material* material);
    // The renderer's own copy, made from the shared material on first use (a plain white one when
    // there is none).
    Material& own();
    bool hasOwn() const { return own_ != nullptr; }
    // What is drawn: the own copy if there is one, else the shared material (may be null).
    const Material* drawn() const { return own_ ? own_.get() : shared_.get(); }

    void copyFrom(const MaterialSlot& other);

    // Copies colour, emission and smoothness.
    static void copyProperties(Material& to, const Material& from);

  private:
    Ref<Material> shared_;
    std::unique_ptr<Material> own_;
};

// Content form: a material name, or null.
template <>
struct FieldCodec<MaterialSlot> {
    static void read(const ContentNode& node, MaterialSlot& out, LoadContext& ctx);
    static void copy(MaterialSlot& dst, const MaterialSlot& src, CloneContext&) { dst.copyFrom(src); }
};

}  // namespace engine
