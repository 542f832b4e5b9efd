/*
 * Connects an object to its transform, its components and the engine. Until the engine adopts the
 * object, changes are only recorded on it; afterwards activation, reparenting and new components
 * are also passed on to the engine. Messages are matched by method name through each behaviour's
 * type information. Lookups by name or tag scan the engine's object list, and component searches
 * follow the transform tree.
 */
#include "platform/core/GameObject.h"

#include "platform/core/FieldCodec.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace engine {

// The transform is a member and never passes through attach, so its back pointer and type are set
// here. It is also absent from components_, which is why some lookups test it separately.
GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {
    transform_.gameObject_ = this;
    transform_.type_ = &TypeRegistry::global().of<Transform>();
}

GameObject::~GameObject() {
    // Components go first, while the transform they may look at still exists.
    components_.clear();
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
    return Engine::current().createObject(std::move(name), parent);
}

// Setting the current value again does nothing. Only the object's own flag changes here;
// activeInHierarchy_ is left to the engine.
void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    activeSelf_ = active;
    if (adopted_) Engine::current().setActive(*this, active);
}

void GameObject::parentChanged() {
    if (adopted_) Engine::current().parentChanged(*this);
}

// Walks up from the object, putting each parent's name in front: Gun under Hand under Player gives
// "Player/Hand/Gun".
std::string GameObject::path() const {
    std::string out = name;
    for (const Transform* t = transform_.parent(); t; t = t->parent()) out = t->gameObject().name + "/" + out;
    return out;
}

// The back pointer and type are set before anyone is told of the component, and the engine hears
// last, when the component is already in the list and can be found. The returned reference
// survives growth of the vector, since the component itself stays on the heap.
Component& GameObject::attach(std::unique_ptr<Component> component, const TypeInfo& type) {
    component->gameObject_ = this;
    component->type_ = &type;
    Component& added = *component;
    components_.push_back(std::move(component));
    transform_.tellWatcher();
    if (adopted_) Engine::current().attached(added);
    return added;
}

void GameObject::SendMessage(std::string_view method, const MessageArg& arg, SendMessageOptions options) {
    // A receiver may add components: walk a snapshot.
    std::vector<std::pair<Ref<Behaviour>, const MethodInfo*>> receivers;
    // The method is looked up once per behaviour here; the Ref lets the call loop skip a behaviour
    // destroyed by an earlier receiver.
    for (auto& c : components_) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (const MethodInfo* m = b ? b->typeInfo().findMethod(method) : nullptr)
            receivers.emplace_back(b, m);
    }
    // Checked per call: a receiver may switch its own object off.
    for (auto& [ref, m] : receivers)
        if (Behaviour* b = ref.get(); b && activeInHierarchy_) Engine::current().callMethod(*b, *m, arg);
    // An inactive object with the method still has a receiver; only a name nobody handles is an error.
    if (receivers.empty() && options == SendMessageOptions::RequireReceiver)
        Debug::LogError("SendMessage " + std::string(method) + " has no receiver on '" + path() + "'");
}

void GameObject::BroadcastMessage(std::string_view method, const MessageArg& arg,
                                  SendMessageOptions options) {
    // Inactive objects are walked too: they do not get the message, but they count as receivers.
    std::vector<Ref<GameObject>> targets;
    // Depth first, parents before children. Children are pushed in reverse so the first is popped
    // first: A with children B and C, where B has child D, gives A, B, D, C.
    std::vector<Transform*> stack{&transform_};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        targets.emplace_back(&t->gameObject());
        for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
    }
    bool any = false;
    for (auto& target : targets) {
        GameObject* go = target.get();
        if (!go) continue;
        for (auto& c : go->components_) {
            auto* b = dynamic_cast<Behaviour*>(c.get());
            // Checked before sending, because the call itself may destroy the object or its
            // components.
            if (b && b->typeInfo().findMethod(method)) any = true;
        }
        // Sent without requiring a receiver, or each object lacking the method would log its own
        // error. The one report comes after the walk.
        go->SendMessage(method, arg, SendMessageOptions::DontRequireReceiver);
    }
    if (!any && options == SendMessageOptions::RequireReceiver)
        Debug::LogError("BroadcastMessage " + std::string(method) + " has no receiver under '" + path() +
                        "'");
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    // Entries in the list may be null, hence the first test. Inactive objects are never found, and
    // among several matches the first in list order wins.
    for (auto& object : Engine::current().objects())
        if (object && object->activeInHierarchy() && object->tag_ == tag) return object.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (auto& object : Engine::current().objects())
        if (object && object->activeInHierarchy() && object->tag_ == tag) out.push_back(object.get());
    return out;
}

// Compares the object's own name, not its path: "Player/Hand" matches only an object literally
// named that.
GameObject* GameObject::Find(std::string_view name) {
    for (auto& object : Engine::current().objects())
        if (object && object->activeInHierarchy() && object->name == name) return object.get();
    return nullptr;
}

Ref<GameObject> refTo(GameObject& object) { return Ref<GameObject>(&object); }

Component* firstComponent(GameObject& object, bool (*wanted)(const Component&)) {
    if (Component* found = detail::findComponent(object, wanted)) return found;
    // The transform is tested last and separately, so a reference to a Transform can be bound even
    // though it isn't in the component list.
    return wanted(object.transform()) ? &object.transform() : nullptr;
}

// With several matches, the one attached first is returned.
Component* detail::findComponent(const GameObject& object, ComponentTest test) {
    for (auto& c : object.components())
        if (test(*c)) return c.get();
    return nullptr;
}

void detail::findComponents(const GameObject& object, ComponentTest test, std::vector<Component*>& out) {
    for (auto& c : object.components())
        if (test(*c)) out.push_back(c.get());
}

// Looks at the object itself, then at each child's whole subtree in turn, so a deep match under
// the first child comes before the second child.
Component* detail::findInChildren(const GameObject& object, ComponentTest test, bool includeInactive) {
    // An inactive subtree counts only when asked for; objects still being built count as active.
    if (!includeInactive && !object.activeInHierarchy() && object.adopted()) return nullptr;
    if (Component* found = findComponent(object, test)) return found;
    for (Transform* child : object.transform().children())
        if (Component* found = findInChildren(child->gameObject(), test, includeInactive)) return found;
    return nullptr;
}

// Starts at the object itself and takes the nearest match upwards; inactive objects are searched
// too.
Component* detail::findInParent(const GameObject& object, ComponentTest test) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (Component* found = findComponent(t->gameObject(), test)) return found;
    return nullptr;
}

std::string describeMissingComponent(const GameObject& object, const char* mangledType) {
    return "object '" + object.path() + "' has no " + demangledTypeName(mangledType);
}

}  // namespace engine
