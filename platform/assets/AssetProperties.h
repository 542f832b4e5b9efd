#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/core/FieldCodec.h"

namespace engine {

// Reads an asset's properties from its content entry. Unknown keys are errors, so a typo in
// content does not silently fall back to a default.
class AssetProperties {
  public:
    AssetProperties(const ContentNode& node, LoadContext& ctx) : node_(node), ctx_(ctx) {}

    template <class T>
    void read(std::string_view key, T& out) {
        if (node_.has(key)) FieldCodec<T>::read(node_.member(key), out, ctx_);
    }
    void allowOnly(std::initializer_list<std::string_view> keys);

  private:
    const ContentNode& node_;
    LoadContext& ctx_;
};

}  // namespace engine
