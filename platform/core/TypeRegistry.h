#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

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

template <class T>
class Describe;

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

#include "platform/core/Describe.h"

namespace engine {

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
