/*
 * Finds UI objects by path and presses them through the ordinary input route. click asks
 * reachableCentre for a point that a raycast confirms, then feeds a touch to InputSystem and steps
 * the engine, so the handlers run as they would for a real finger.
 */
#include "platform/ui/UiTesting.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace engine {

GameObject* UiTesting::find(Engine& engine, std::string_view path) {
    const std::size_t slash = path.find('/');
    // For "Canvas/Panel/Play" the head is "Canvas" and Find gets "Panel/Play". Without a slash the
    // head is the whole path.
    const std::string_view head = path.substr(0, slash);
    GameObject* inactive = nullptr;
    for (const auto& object : engine.objects()) {
        if (!object || object->transform().parent() || object->name != head) continue;
        GameObject* found = object.get();
        if (slash != std::string_view::npos) {
            Transform* t = object->transform().Find(path.substr(slash + 1));
            found = t ? &t->gameObject() : nullptr;
        }
        // Several copies of a screen may share names: the one showing is the one meant.
        if (found && found->activeInHierarchy()) return found;
        // The first inactive match is kept as a fallback while the search for an active one goes
        // on.
        if (found && !inactive) inactive = found;
    }
    return inactive;
}

std::string UiTesting::reachableCentre(Engine& engine, std::string_view path, Vector2& out) {
    const std::string name(path);
    GameObject* object = find(engine, path);
    if (!object) return "no object at path '" + name + "'";
    auto* rect = object->GetComponent<RectTransform>();
    if (!rect) return "'" + name + "' is not a UI element (no RectTransform)";
    const auto corners = rect->GetWorldCorners();
    // Opposite corners average to the centre even when the element is rotated.
    out = (corners[0].xy() + corners[2].xy()) * 0.5f;
    Graphic* hit = engine.system<UiSystem>().raycast(out);
    if (!hit)
        return "nothing takes the pointer at the centre of '" + name + "' (hidden, or no raycast target)";
    // A hit on a descendant, such as a button's label, counts as reaching the element.
    if (!hit->transform().IsChildOf(object->transform()))
        return "'" + name + "' is covered by '" + hit->objectPath() + "'";
    return {};
}

std::string UiTesting::click(Engine& engine, std::string_view path, double dt) {
    Vector2 at;
    if (std::string problem = reachableCentre(engine, path, at); !problem.empty()) return problem;
    InputSystem& input = engine.system<InputSystem>();
    // Press and release each get a frame, so code that reacts to a held element sees one.
    input.setTouch(kFinger, at);
    engine.step(dt);
    input.liftTouch(kFinger);
    engine.step(dt);
    return {};
}

}  // namespace engine
