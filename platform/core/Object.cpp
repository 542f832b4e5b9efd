/*
 * Gives each object a slot and a generation, and forwards the static calls to the current engine.
 * A new object takes the slot freed last, or appends one when none is free. Its death moves the
 * slot's generation on, which is what empties the handles that still carry the old number.
 */
#include "platform/core/Object.h"

#include <vector>

#include "platform/core/Engine.h"

namespace engine {

namespace {
// Never freed: objects kept in statics may die after every other static is gone.
struct SlotTable {
    std::vector<uint32_t> generations;
    std::vector<uint32_t> free;  // slots whose object is gone; their generation has moved on already
};
SlotTable& slots() {
    static SlotTable* table = new SlotTable;
    return *table;
}
}  // namespace

Object::Object() {
    SlotTable& table = slots();
    if (table.free.empty()) {
        slot_ = static_cast<uint32_t>(table.generations.size());
        table.generations.push_back(1);
        // push_back may have moved the array, so the pointer isAlive reads through must be set
        // again or it would dangle.
        detail::objectGenerations = table.generations.data();
    } else {
        slot_ = table.free.back();
        table.free.pop_back();
    }
    // A reused slot keeps its raised generation: after the first holder (1) dies, the next gets 2,
    // and a Ref that kept 1 no longer matches.
    generation_ = table.generations[slot_];
}

Object::~Object() {
    SlotTable& table = slots();
    // The base destructor runs last, so handles still find the object alive while derived
    // destructors run.
    ++table.generations[slot_];
    table.free.push_back(slot_);
}

void Object::Destroy(Object* target, float delaySeconds) {
    if (target) Engine::current().destroy(*target, delaySeconds);
}

void Object::DontDestroyOnLoad(GameObject& object) { Engine::current().markPersistent(object); }

GameObject& Object::Instantiate(const GameObject& original, Transform* parent) {
    return Engine::current().instantiate(original, nullptr, nullptr, parent);
}

GameObject& Object::Instantiate(const GameObject& original, const Vector3& position,
                                const Quaternion& rotation, Transform* parent) {
    return Engine::current().instantiate(original, &position, &rotation, parent);
}

GameObject& Object::Instantiate(const Template& original, Transform* parent) {
    return Engine::current().instantiate(original, nullptr, nullptr, parent);
}

GameObject& Object::Instantiate(const Template& original, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
    return Engine::current().instantiate(original, &position, &rotation, parent);
}

}  // namespace engine
