#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/MessageArg.h"
#include "platform/core/Routine.h"

namespace engine {

class Component;
class Behaviour;
class ContentNode;
class LoadContext;
class CloneContext;

// A setting that content may fill and that Instantiate copies.
struct FieldInfo {
    std::string name;
    std::function<void(Component&, const ContentNode&, LoadContext&)> load;
    std::function<void(Component&, const Component&, CloneContext&)> copy;
};

// A method callable by name: from UI events, messages, delayed calls and routines started by name.
struct MethodInfo {
    std::string name;
    const std::type_info* parameter = nullptr;  // null: takes no argument
    std::function<void(Behaviour&, const MessageArg&)> invoke;
    // Set for a method that returns a Routine: makes it without starting it. A call by name starts it.
    std::function<Routine(Behaviour&, const MessageArg&)> makeRoutine;
    // Reads a content value into an argument for this method (UI bindings); may defer references.
    std::function<void(const ContentNode&, LoadContext&, MessageArg&)> decodeArgument;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* findField(std::string_view fieldName) const;
    const MethodInfo* findMethod(std::string_view methodName) const;
};

// The codecs a describe() instantiates; Describe.h brings their definitions.
template <class T, class = void>
struct FieldCodec;
template <class V>
struct MethodArgument;

template <class T>
concept Describable = requires(Describe<T>& d) {
    T::describe(d);
};

// Every component type the engine can create by name or reflect on. Program-wide: types are.
class TypeRegistry {
  public:
    static TypeRegistry& global();

    // Registers T under a content name; registering the same type again is harmless.
    template <class T>
    const TypeInfo& add(std::string_view name);
    // The type's info, registering it under its C++ name on first use.
    template <class T>
    const TypeInfo& of();

    const TypeInfo* find(std::string_view name) const;
    std::vector<std::string> names() const;

  private:
    // claimName: the name maps to this type even if another type had it (content names do; a
    // C++ name taken on first use does not, or two same-named types in different namespaces
    // would steal each other's content name).
    TypeInfo& insert(std::type_index type, std::string_view name, bool claimName);
    template <class T>
    void fill(TypeInfo& info);

    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType_;
    std::unordered_map<std::string, TypeInfo*> byName_;
};

std::string demangledTypeName(const char* mangled);

}  // namespace engine

namespace engine {

// Filled by a component type's static describe(Describe<T>&): the settings content may fill and
// the methods that may be called by name.
template <class T>
class Describe {
  public:
    explicit Describe(TypeInfo& info) : info_(info) {}

    template <class M, class C>
    requires std::is_base_of_v<C, T> Describe& field(std::string_view name, M C::*member) {
        FieldInfo f;
        f.name = std::string(name);
        f.load = [member](Component& c, const ContentNode& node, LoadContext& ctx) {
            FieldCodec<M>::read(node, static_cast<T&>(c).*member, ctx);
        };
        f.copy = [member](Component& dst, const Component& src, CloneContext& ctx) {
            FieldCodec<M>::copy(static_cast<T&>(dst).*member, static_cast<const T&>(src).*member, ctx);
        };
        replace(info_.fields, std::move(f));
        return *this;
    }

    template <class R, class C>
    requires std::is_base_of_v<C, T> Describe& method(std::string_view name, R (C::*fn)()) {
        return add(
            name, nullptr, [fn](Behaviour& b, const MessageArg&) { return (static_cast<T&>(b).*fn)(); },
            nullptr);
    }

    template <class R, class C, class P>
    requires std::is_base_of_v<C, T> Describe& method(std::string_view name, R (C::*fn)(P)) {
        static_assert(!std::is_same_v<R, Routine> || !std::is_reference_v<P>,
                      "a routine started by name outlives its argument: take the parameter by value");
        using Value = std::remove_cvref_t<P>;
        return add(
            name, &typeid(Value),
            [fn](Behaviour& b, const MessageArg& arg) {
                return (static_cast<T&>(b).*fn)(MethodArgument<Value>::from(arg));
            },
            [](const ContentNode& node, LoadContext& ctx, MessageArg& out) {
                MethodArgument<Value>::decode(node, ctx, out);
            });
    }

    // Takes over the settings and methods a base class describes.
    template <class Base>
    requires std::is_base_of_v<Base, T> && Describable<Base> Describe& inherit() {
        Describe<Base> base(info_);
        Base::describe(base);
        return *this;
    }

  private:
    template <class Call>
    Describe& add(std::string_view name, const std::type_info* parameter, Call call,
                  std::function<void(const ContentNode&, LoadContext&, MessageArg&)> decode) {
        using R = std::invoke_result_t<Call, Behaviour&, const MessageArg&>;
        MethodInfo m;
        m.name = std::string(name);
        m.parameter = parameter;
        m.decodeArgument = std::move(decode);
        if constexpr (std::is_same_v<R, Routine>) {
            m.makeRoutine = call;
            m.invoke = [methodName = m.name](Behaviour& b, const MessageArg& arg) {
                b.StartCoroutine(methodName, arg);
            };
        } else {
            m.invoke = [call](Behaviour& b, const MessageArg& arg) { call(b, arg); };
        }
        replace(info_.methods, std::move(m));
        return *this;
    }

    template <class Info>
    static void replace(std::vector<Info>& list, Info&& item) {
        for (auto& existing : list) {
            if (existing.name == item.name) {
                existing = std::move(item);
                return;
            }
        }
        list.push_back(std::move(item));
    }

    TypeInfo& info_;
};

template <class T>
void TypeRegistry::fill(TypeInfo& info) {
    if (info.create) return;
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        info.create = [] { return std::unique_ptr<Component>(new T()); };
    else
        info.create = [] { return std::unique_ptr<Component>(); };
    if constexpr (Describable<T>) {
        Describe<T> d(info);
        T::describe(d);
    }
}

template <class T>
const TypeInfo& TypeRegistry::add(std::string_view name) {
    TypeInfo& info = insert(typeid(T), name, true);
    fill<T>(info);
    return info;
}

template <class T>
const TypeInfo& TypeRegistry::of() {
    auto it = byType_.find(typeid(T));
    if (it != byType_.end() && it->second->create) return *it->second;
    TypeInfo& info = insert(typeid(T), demangledTypeName(typeid(T).name()), false);
    fill<T>(info);
    return info;
}

}  // namespace engine
