/*
 * Chooses, by a setting's type, the code that reads it from content and the code that copies it to
 * a clone. Lists hand each element to the element type's own codec, so a list of references is
 * resolved and remapped like a single one. Asset references are looked up during the read, while
 * object and component references are deferred to the load context and bound through a callback.
 */
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/ContentNode.h"
#include "platform/core/EnumNames.h"
#include "platform/core/LoadContext.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace engine {

class Component;
class GameObject;
class Transform;
// Out of line, so that a file describing a behaviour needs no GameObject.
std::string describeMissingComponent(const GameObject& object, const char* mangledType);
Ref<GameObject> refTo(GameObject& object);
// Returns null when nothing passes the test.
Component* firstComponent(GameObject& object, bool (*wanted)(const Component&));

// How a setting of type T is read from content and copied by Instantiate. Plain values copy by
// assignment; references are remapped into the copied hierarchy.

template <class T>
struct PlainCopy {
    static void copy(T& dst, const T& src, CloneContext&) { dst = src; }
};

// Declares read only. The bodies are in FieldCodec.cpp, so a type added to this list needs a
// definition there or the program won't link.
#define ENGINE_PLAIN_CODEC(Type)                                   \
    template <>                                                    \
    struct FieldCodec<Type> : PlainCopy<Type> {                    \
        static void read(const ContentNode&, Type&, LoadContext&); \
    };
ENGINE_PLAIN_CODEC(bool)
ENGINE_PLAIN_CODEC(int)
ENGINE_PLAIN_CODEC(float)
ENGINE_PLAIN_CODEC(std::string)
ENGINE_PLAIN_CODEC(Vector2)
ENGINE_PLAIN_CODEC(Vector3)
ENGINE_PLAIN_CODEC(Quaternion)  // given as Euler angles
ENGINE_PLAIN_CODEC(Color)       // "#RRGGBB[AA]" or [r, g, b(, a)]
#undef ENGINE_PLAIN_CODEC

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> : PlainCopy<E> {
    static void read(const ContentNode& node, E& out, LoadContext& ctx) {
        if (!node.isString())
            return ctx.error("expected the name of a " + EnumNames<E>::typeName() + " value");
        // Labels must match exactly, case included: "walk" does not find an entry "Walk". On
        // failure out keeps its value and the error lists the accepted labels.
        if (!EnumNames<E>::parse(node.asString(), out))
            ctx.error("unknown " + EnumNames<E>::typeName() + " '" + node.asString() + "' (one of " +
                      EnumNames<E>::list() + ")");
    }
};

template <class T>
struct FieldCodec<Ref<T>> {
    static void read(const ContentNode& node, Ref<T>& out, LoadContext& ctx) {
        // Cleared first, so null, a node of the wrong kind or a name that isn't found leaves the
        // reference empty instead of keeping a default.
        out.reset();
        if (node.isNull()) return;
        if (!node.isString()) return ctx.error("expected a name or an object path");
        if constexpr (std::is_base_of_v<Asset, T>) {
            Asset* asset = ctx.findAsset(typeid(T), T::kKindName, node.asString());
            // The cast is unchecked: it relies on findAsset returning only assets of the type
            // passed to it.
            if (asset) out = Ref<T>(static_cast<T*>(asset));
        } else {
            // The callback keeps the address of out, so the field must stay where it is until the
            // reference is bound.
            ctx.deferReference(node.asString(), [&out](GameObject& go) { return bind(go, out); });
        }
    }
    // An asset is shared by the original and the copy. Other targets go through remap, whose
    // result must still be a T because the cast is unchecked.
    static void copy(Ref<T>& dst, const Ref<T>& src, CloneContext& ctx) {
        if constexpr (std::is_base_of_v<Asset, T>)
            dst = src;
        else
            dst = Ref<T>(static_cast<T*>(ctx.remap(src.get())));
    }

  private:
    // Returns an empty string on success, otherwise the text of the error.
    static std::string bind(GameObject& go, Ref<T>& out);
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void read(const ContentNode& node, std::vector<T>& out, LoadContext& ctx) {
        if (!node.isArray()) return ctx.error("expected a list");
        // Clearing before resizing gives every element a fresh default, so an element that fails
        // to read doesn't keep a value from the earlier list.
        out.clear();
        out.resize(node.size());  // sized first: deferred references keep element addresses
        for (std::size_t i = 0; i < out.size(); ++i) {
            // std::vector<bool> packs its elements, so there is no bool& to hand to the codec; a
            // local takes the value.
            if constexpr (std::is_same_v<T, bool>) {
                bool value = false;
                FieldCodec<bool>::read(node.at(i), value, ctx);
                out[i] = value;
            } else {
                FieldCodec<T>::read(node.at(i), out[i], ctx);
            }
        }
    }
    // Goes element by element instead of assigning the whole list, so that references inside it
    // are remapped.
    static void copy(std::vector<T>& dst, const std::vector<T>& src, CloneContext& ctx) {
        dst.resize(src.size());
        for (std::size_t i = 0; i < src.size(); ++i) {
            if constexpr (std::is_same_v<T, bool>)
                dst[i] = src[i];
            else
                FieldCodec<T>::copy(dst[i], src[i], ctx);
        }
    }
};

template <class T>
std::string FieldCodec<Ref<T>>::bind(GameObject& go, Ref<T>& out) {
    if constexpr (std::is_same_v<T, GameObject>) {
        out = refTo(go);
    } else {
        // Takes the first match on the object itself; children are not searched.
        Component* found = firstComponent(go, &detail::isA<T>);
        if (!found) return describeMissingComponent(go, typeid(T).name());
        out = Ref<T>(dynamic_cast<T*>(found));
    }
    return {};
}

}  // namespace engine
