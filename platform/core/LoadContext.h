#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

class Asset;
class GameObject;
class Object;

// What field readers need from the loader: error reporting at the current place, references
// resolved once every object exists, and named assets.
class LoadContext {
  public:
    virtual ~LoadContext() = default;

    // Records a problem with the value being read, at the current file, object, component and field.
    virtual void error(std::string_view message) = 0;
    // Calls bind with the object at the path once all objects exist; bind returns an error text,
    // empty when it could use the object. A path that names no object is an error by itself.
    virtual void deferReference(std::string path, std::function<std::string(GameObject&)> bind) = 0;
    // The named asset of the given kind, or null (and an error recorded).
    virtual Asset* findAsset(std::type_index kind, std::string_view kindName, std::string_view name) = 0;
};

// Maps originals to copies while Instantiate copies a hierarchy, so that references inside the
// copied hierarchy point at the copies.
class CloneContext {
  public:
    virtual ~CloneContext() = default;
    virtual Object* remap(Object* original) const = 0;
};

}  // namespace engine
