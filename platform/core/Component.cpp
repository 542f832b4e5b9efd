/*
 * Answers questions about a component from its game object, so gameObject_ must be set before
 * these run; objectName is the object's name, not the type's.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::objectName() const { return gameObject_->name; }
const std::string& Component::tag() const { return gameObject_->tag(); }
std::string Component::objectPath() const { return gameObject_->path(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

}  // namespace engine
