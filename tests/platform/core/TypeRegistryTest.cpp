/*
 * Checks that a name registered for one class still finds that class after another class with the
 * same unqualified name is registered on first use.
 */
#include <gtest/gtest.h>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

using engine::TypeRegistry;

namespace registry_first {
class Twin : public engine::Behaviour {};
}  // namespace registry_first
namespace registry_second {
class Twin : public engine::Behaviour {};
}  // namespace registry_second

namespace {

TEST(TypeRegistryTest, ACppNameTakenOnFirstUseDoesNotStealAContentName) {
    TypeRegistry& registry = TypeRegistry::global();
    const engine::TypeInfo& content = registry.add<registry_first::Twin>("Twin");
    // Registers the second class under its C++ name: its entry reports "Twin" as well, but a
    // lookup by that name does not lead to it.
    const engine::TypeInfo& other = registry.of<registry_second::Twin>();
    EXPECT_EQ(other.name, "Twin");
    EXPECT_EQ(registry.find("Twin"), &content);
    EXPECT_EQ(registry.find("Twin")->type, std::type_index(typeid(registry_first::Twin)));
    EXPECT_EQ(&registry.of<registry_first::Twin>(), &content) << "registering again is harmless";
}

}  // namespace
