/*
 * Holds one TypeInfo per C++ type and finds it by type or by name. insert creates or renames the
 * entry, and the header's add and of then fill in its factory, fields and methods. byType_ owns
 * the infos on the heap, so the plain pointers in byName_ stay valid as the maps grow.
 */
#include "platform/core/TypeRegistry.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "platform/core/Ref.h"

namespace engine {

const FieldInfo* TypeInfo::findField(std::string_view fieldName) const {
    for (const FieldInfo& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::findMethod(std::string_view methodName) const {
    for (const MethodInfo& m : methods)
        if (m.name == methodName) return &m;
    return nullptr;
}

TypeRegistry& TypeRegistry::global() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::insert(std::type_index type, std::string_view name, bool claimName) {
    auto it = byType_.find(type);
    if (it == byType_.end()) {
        auto info = std::make_unique<TypeInfo>();
        info->type = type;
        info->name = std::string(name);
        it = byType_.emplace(type, std::move(info)).first;
    } else {
        it->second->name = std::string(name);  // a content name replaces the C++ one
    }
    // An existing entry is left alone unless the caller claims the name. A renamed type's earlier
    // entry is not removed, so lookups by the old name still work.
    auto [named, added] = byName_.try_emplace(std::string(name), it->second.get());
    if (!added && claimName) named->second = it->second.get();
    return *it->second;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::names() const {
    std::vector<std::string> out;
    for (auto& [name, info] : byName_) out.push_back(name);
    // The hash map has no fixed order; sorting makes the list the same from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

std::string demangledTypeName(const char* mangled) {
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && plain) ? plain : mangled;
    // The demangler allocates its result with malloc, so it is released with free; a null after a
    // failure is fine here.
    std::free(plain);
    // Messages read better without namespaces: "Rigidbody", not "engine::Rigidbody".
    if (name.find('<') == std::string::npos) {
        // Template names are kept whole, as the last "::" may lie inside the argument:
        // "Box<engine::Foo>" would be cut to "Foo>".
        size_t colon = name.rfind("::");
        if (colon != std::string::npos) name = name.substr(colon + 2);
    }
    return name;
}

void throwMissingReference(const char* mangledType) {
    throw MissingReference("a reference to a " + demangledTypeName(mangledType) +
                           " is empty or its target was destroyed");
}

}  // namespace engine
