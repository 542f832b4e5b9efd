#pragma once

#include <any>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "platform/core/FieldCodec.h"
#include "platform/core/MessageArg.h"
#include "platform/core/Ref.h"

namespace engine {

// A call by name whose argument does not fit the method's parameter.
class BadMessageArgument : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

template <class V>
concept ContentReadable = requires(const ContentNode& n, V& v, LoadContext& c) {
    FieldCodec<V>::read(n, v, c);
};

// Converts the argument of a call by name to the method's parameter type V.
template <class V>
struct MethodArgument {
    static V from(const MessageArg& arg) {
        if (!arg.has_value()) return V{};
        if (const V* exact = std::any_cast<V>(&arg)) return *exact;
        if constexpr (std::is_arithmetic_v<V>) {
            if (auto* i = std::any_cast<int>(&arg)) return static_cast<V>(*i);
            if (auto* f = std::any_cast<float>(&arg)) return static_cast<V>(*f);
            if (auto* d = std::any_cast<double>(&arg)) return static_cast<V>(*d);
            if (auto* b = std::any_cast<bool>(&arg)) return static_cast<V>(*b);
        } else if constexpr (std::is_same_v<V, std::string>) {
            if (auto* s = std::any_cast<const char*>(&arg)) return std::string(*s);
        } else if constexpr (std::is_pointer_v<V>) {
            using Target = std::remove_pointer_t<V>;
            if (auto* r = std::any_cast<Ref<Target>>(&arg)) return r->get();
        }
        throw BadMessageArgument("the argument does not fit the method's parameter");
    }

    // Reads a UI binding's argument from content into out. References resolve later, into the
    // value held by out, so out must not move afterwards.
    static void decode(const ContentNode& node, LoadContext& ctx, MessageArg& out) {
        if constexpr (std::is_pointer_v<V>) {
            using Held = Ref<std::remove_const_t<std::remove_pointer_t<V>>>;
            out = Held{};
            FieldCodec<Held>::read(node, *std::any_cast<Held>(&out), ctx);
        } else if constexpr (ContentReadable<V>) {
            out = V{};
            FieldCodec<V>::read(node, *std::any_cast<V>(&out), ctx);
        } else {
            ctx.error("this method's argument cannot be given in content");
        }
    }
};

}  // namespace engine
