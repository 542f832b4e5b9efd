/*
 * Makes EngineTest's objects through the static GameObject::Create, which is passed no engine; a
 * null parent is handed on as is.
 */
#include "support/TestEngine.h"

#include "platform/core/GameObject.h"

namespace testing_support {

engine::GameObject& EngineTest::make(const std::string& name, engine::Transform* parent) {
    return engine::GameObject::Create(name, parent);
}

}  // namespace testing_support
