/*
 * Keeps the list of canvases and walks their hierarchies in drawing order, which serves both the
 * draw list and the search for what lies under a pointer. Each frame beginFrame turns touches, the
 * mouse and shortcut keys into presses, drags, releases and clicks, and then works out the hover.
 * A Pointer entry lives from press to release and remembers which objects took the press and the
 * drag, so later events go to them wherever the pointer has moved. The draw list is cached with a
 * copy of the values it was built from and is rebuilt when one of them differs.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {

// Depth first, parents before children, earlier siblings first: the drawing order. Visits each
// shown object with what the canvas groups above it allow; a disabled nested canvas hides its subtree.
template <class Visit>
void walk(Transform& t, CanvasGroup::Effect inherited, bool top, const Visit& visit) {
    GameObject& object = t.gameObject();
    if (!object.activeInHierarchy()) return;
    // The starting canvas is not tested here because rootsInDrawOrder has already left out
    // disabled ones.
    if (!top)
        if (auto* nested = object.GetComponent<Canvas>(); nested && !nested->enabled()) return;
    // The combined effect is handed down to the children, so group settings accumulate along each
    // branch and do not leak to siblings.
    const CanvasGroup::Effect effect = CanvasGroup::apply(object, inherited);
    visit(object, effect);
    // A handler may reparent while we walk: copy the child list.
    const std::vector<Transform*> children = t.children();
    for (Transform* child : children) walk(*child, effect, false, visit);
}

// PointerHandler and Behaviour are separate bases, so the component is cast to each. It counts
// when it is both, is active and enabled, and accepts this event type.
bool isHandler(Component& c, EventTriggerType type) {
    auto* handler = dynamic_cast<PointerHandler*>(&c);
    auto* behaviour = dynamic_cast<Behaviour*>(&c);
    return handler && behaviour && behaviour->isActiveAndEnabled() && handler->handlesPointer(type);
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine) {}

void UiSystem::addCanvas(Canvas& canvas) {
    // A canvas that is already listed keeps its place, so adding it twice neither draws it twice
    // nor moves it on top of its equals.
    for (auto& c : canvases_)
        if (c.get() == &canvas) return;
    canvases_.emplace_back(&canvas);
}

void UiSystem::removeCanvas(Canvas& canvas) {
    // References whose canvas no longer exists are swept out in the same pass.
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
}

// ---------------------------------------------------------------- elements

std::vector<Canvas*> UiSystem::rootsInDrawOrder() const {
    std::vector<Canvas*> roots;
    for (auto& ref : canvases_) {
        Canvas* c = ref.get();
        if (c && c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    }
    // Stable: canvases of equal order keep the order they woke in, later on top.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

std::vector<UiElement> UiSystem::elements() {
    std::vector<UiElement> out;
    for (Canvas* root : rootsInDrawOrder())
        walk(root->transform(), CanvasGroup::Effect{}, true,
             [&](GameObject& object, const CanvasGroup::Effect& effect) {
                 // Parents are visited first, so each rect is refreshed after the ones above it
                 // and before its graphics are used.
                 if (auto* r = object.GetComponent<RectTransform>()) r->refresh();
                 for (Graphic* g : object.GetComponents<Graphic>())
                     if (g->isActiveAndEnabled())
                         out.push_back({g, root, effect.alpha, effect.interactable, effect.blocksRaycasts});
             });
    return out;
}

Graphic* UiSystem::raycast(Vector2 screen) {
    const std::vector<UiElement> all = elements();
    // The list runs back to front, so it is searched from the end. A graphic that fails one of the
    // tests lets the point fall through to whatever is drawn beneath it.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->graphic->raycastTarget && it->blocksRaycasts && it->graphic->Raycast(screen))
            return it->graphic;
    return nullptr;
}

const std::vector<UiDrawItem>& UiSystem::drawList() {
    // The returned reference points into the cache, so its contents last until a later call
    // rebuilds the list.
    if (!drawInputsUnchanged()) rebuildDrawList();
    return drawn_.items;
}

bool UiSystem::drawInputsUnchanged() {
    const DrawInputs& d = drawn_;
    // The structure stamp has to be compared before the loops below: they follow raw pointers to
    // canvases, groups, transforms and buttons, which can be relied on only while no object or
    // component has come or gone.
    if (!d.valid || d.structure != engine_.structureStamp() || d.screenWidth != Screen::width() ||
        d.screenHeight != Screen::height() || d.safeBottom != Screen::safeArea().y ||
        d.safeHeight != Screen::safeArea().height)
        return false;
    for (const DrawInputs::Root& r : d.roots)
        if (r.canvas->sortingOrder != r.sortingOrder || r.canvas->scaleFactor() != r.scale) return false;
    for (const DrawInputs::Group& g : d.groups)
        if (g.group->alpha != g.alpha || g.group->interactable != g.interactable ||
            g.group->blocksRaycasts != g.blocksRaycasts ||
            g.group->ignoreParentGroups != g.ignoreParentGroups)
            return false;
    for (const DrawInputs::Layout& l : d.layouts)
        if (l.rect->anchorMin != l.anchorMin || l.rect->anchorMax != l.anchorMax ||
            l.rect->pivot != l.pivot || l.rect->anchoredPosition != l.anchoredPosition ||
            l.rect->sizeDelta != l.sizeDelta)
            return false;
    // The stamp stands in for the pose itself, so moving an ancestor that has no RectTransform is
    // noticed too.
    for (const DrawInputs::Pose& p : d.poses)
        if (p.transform->poseStamp() != p.stamp) return false;
    // A button can change colour or point at another graphic without any change of structure, so
    // both are compared.
    for (const DrawInputs::Tint& t : d.tints)
        if (t.button->tinted() != t.target || t.button->currentColor() != t.color) return false;
    // colors runs parallel to items: entry i is the graphic's own colour before tint and group
    // alpha were applied.
    for (std::size_t i = 0; i < d.items.size(); ++i)
        if (d.items[i].graphic->color != d.colors[i]) return false;
    return true;
}

void UiSystem::rebuildDrawList() {
    // The new state is gathered in a local and moved into drawn_ at the end, so the old list stays
    // whole until the new one is complete.
    DrawInputs d;
    d.structure = engine_.structureStamp();
    d.screenWidth = Screen::width();
    d.screenHeight = Screen::height();
    d.safeBottom = Screen::safeArea().y;
    d.safeHeight = Screen::safeArea().height;
    std::vector<UiElement> all;
    for (Canvas* root : rootsInDrawOrder()) {
        d.roots.push_back({root, root->sortingOrder, root->scaleFactor()});
        walk(root->transform(), CanvasGroup::Effect{}, true,
             [&](GameObject& object, const CanvasGroup::Effect& effect) {
                 // Groups are recorded even on objects without a graphic, because their alpha
                 // reaches the graphics further down.
                 for (CanvasGroup* g : object.GetComponents<CanvasGroup>())
                     d.groups.push_back(
                         {g, g->alpha, g->interactable, g->blocksRaycasts, g->ignoreParentGroups});
                 if (auto* r = object.GetComponent<RectTransform>()) r->refresh();
                 for (Graphic* g : object.GetComponents<Graphic>())
                     if (g->isActiveAndEnabled())
                         all.push_back({g, root, effect.alpha, effect.interactable, effect.blocksRaycasts});
             });
    }
    // Buttons are looked up on objects that carry a drawn graphic, but the graphic a button tints
    // may sit elsewhere, hence a map filled before the items are made. If two buttons tint the
    // same graphic, the later one in drawing order wins.
    std::unordered_map<const Graphic*, const Button*> tinters;
    for (const UiElement& e : all)
        for (Button* b : e.graphic->GetComponents<Button>())
            if (b->isActiveAndEnabled())
                if (Graphic* g = b->tinted()) {
                    tinters[g] = b;
                    d.tints.push_back({b, g, b->currentColor()});
                }
    d.items.reserve(all.size());
    for (const UiElement& e : all) {
        UiDrawItem item;
        item.graphic = e.graphic;
        item.corners = e.graphic->rectTransform().GetWorldCorners();
        if (auto it = tinters.find(e.graphic); it != tinters.end()) item.tint = it->second->currentColor();
        // Group alpha multiplies the tint before color is computed, so it reaches both fields: a
        // tint alpha of 0.8 under groups that multiply to 0.5 becomes 0.4.
        item.tint.a *= e.alpha;
        item.color = e.graphic->color * item.tint;
        item.scale = e.canvas->scaleFactor();
        item.sortingOrder = e.canvas->sortingOrder;
        d.items.push_back(item);
        d.colors.push_back(e.graphic->color);
    }
    // Every layout and pose from each drawn graphic up to the root, as the refresh left them: its
    // corners depend on the whole chain.
    std::unordered_map<const Transform*, bool> seen;
    // The climb stops at the first transform already seen, since its ancestors were recorded when
    // it was. Siblings therefore share one entry for their common parents.
    for (const UiElement& e : all)
        for (const Transform* t = &e.graphic->transform(); t && seen.emplace(t, true).second;
             t = t->parent()) {
            d.poses.push_back({t, t->poseStamp()});
            if (const auto* r = t->gameObject().GetComponent<RectTransform>())
                d.layouts.push_back(
                    {r, r->anchorMin, r->anchorMax, r->pivot, r->anchoredPosition, r->sizeDelta});
        }
    d.valid = true;
    drawn_ = std::move(d);
}

bool UiSystem::isHeldOver(const GameObject& object) const {
    // One pointer is enough: with two fingers on the object, it stays held while either of them is
    // over it.
    return std::any_of(pointers_.begin(), pointers_.end(),
                       [&](const Pointer& p) { return p.over && p.press.get() == &object; });
}

bool UiSystem::isPointerOverUi(int pointerId) const {
    // onUi is settled at the press and left alone by moves, so a finger that slides off the UI
    // still belongs to it until release.
    return std::any_of(pointers_.begin(), pointers_.end(),
                       [&](const Pointer& p) { return p.id == pointerId && p.onUi; });
}

bool UiSystem::modalCanvasShown() const {
    // Nested canvases count as well, as this does not ask for a root canvas.
    return std::any_of(canvases_.begin(), canvases_.end(), [](const Ref<Canvas>& ref) {
        const Canvas* c = ref.get();
        return c && c->modal && c->isActiveAndEnabled();
    });
}

// ---------------------------------------------------------------- pointer events

void UiSystem::beginFrame() {
    const InputSystem& input = engine_.system<InputSystem>();
    // Handlers may change what is pressed: work from a copy of the frame's touches.
    const std::vector<Touch> touches = input.touches();
    for (const Touch& t : touches) handleTouch(t);
    if (!input.mouseAsTouch) handleMouse(input);
    clickShortcuts(input);
    // Hover comes last so that it reflects what the handlers above have just shown, hidden or
    // moved.
    updateHover(input);
}

void UiSystem::updateHover(const InputSystem& input) {
    // Cleared first, so each early return below leaves nothing hovered.
    hover_ = {};
    if (!input.mousePositionKnown() || input.cursorLocked() || input.mouseButton(0)) return;
    if (GameObject* under = handlerAt(input.mousePosition(), EventTriggerType::PointerClick)) hover_ = under;
}

// ---------------------------------------------------------------- shortcut keys

void UiSystem::clickShortcuts(const InputSystem& input) {
    // Most frames have no new key press, and this spares them a walk over the whole UI.
    if (!input.anyKeyDown()) return;
    // Chosen from the frame's UI before any click runs, so a click that shows another button with
    // the same key does not pass the press on: one press, one click.
    std::array<Ref<Button>, kKeyCodeCount> topmost{};
    for (Canvas* root : rootsInDrawOrder())
        walk(root->transform(), CanvasGroup::Effect{}, true,
             [&](GameObject& object, const CanvasGroup::Effect& effect) {
                 // This skips just the one object. The walk still goes on to its children, which
                 // are judged by their own effect.
                 if (!effect.interactable || effect.alpha <= 0.0f) return;
                 for (Button* b : object.GetComponents<Button>())
                     if (b->key != KeyCode::None && input.keyDown(b->key) && b->enabled() && b->interactable)
                         topmost[static_cast<std::size_t>(b->key)] = b;  // later in drawing order: on top
             });
    // Two different keys pressed in the same frame give two clicks, run in the order of their key
    // codes rather than in drawing order.
    for (const Ref<Button>& chosen : topmost) {
        Button* b = chosen.get();
        // An earlier click this frame may have removed or hidden it.
        if (!b || !b->isActiveAndEnabled()) continue;
        PointerEventData data{.pointerId = PointerEventData::kKeyPointer, .pointerPress = &b->gameObject()};
        // No pointer took part, so the centre of the button serves as both the current and the
        // press position.
        if (auto* r = b->GetComponent<RectTransform>())
            data.position = data.pressPosition = r->screenRect().center();
        // The click goes straight to the button, not through send: other handlers on the object do
        // not receive it, and no PointerDown or PointerUp goes with it.
        engine_.guarded(b, "PointerClick", [&] { b->OnPointerEvent(EventTriggerType::PointerClick, data); });
    }
}

void UiSystem::handleTouch(const Touch& touch) {
    switch (touch.phase) {
        case TouchPhase::Began:
            pointerDown(touch.fingerId, touch.position);
            break;
        case TouchPhase::Moved:
            pointerMove(touch.fingerId, touch.position, touch.deltaPosition);
            break;
        // Nothing is sent and the pointer's over flag keeps its last value, even if the UI moves
        // under a resting finger.
        case TouchPhase::Stationary:
            break;
        case TouchPhase::Ended:
            pointerUp(touch.fingerId, touch.position, true);
            break;
        case TouchPhase::Canceled:
            // A cancelled touch still sends PointerUp, so the pressed element is let go, but it
            // cannot click.
            pointerUp(touch.fingerId, touch.position, false);
            break;
    }
}

void UiSystem::handleMouse(const InputSystem& input) {
    const int id = PointerEventData::kMousePointer;
    const Vector2 at = input.mousePosition();
    // Press is handled before release, so a button pressed and released within one frame still
    // clicks. Motion during the press frame is not sent as a drag.
    if (input.mouseButtonDown(0)) pointerDown(id, at);
    if (input.mouseButton(0) && !input.mouseButtonDown(0) && input.mouseDelta() != Vector2::zero())
        pointerMove(id, at, input.mouseDelta());
    if (input.mouseButtonUp(0)) pointerUp(id, at, true);
}

// The result points into pointers_, so it must not be used after an entry is added or removed,
// which includes after handlers have run.
UiSystem::Pointer* UiSystem::find(int id) {
    for (Pointer& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

GameObject* UiSystem::handlerFrom(GameObject* object, EventTriggerType type) {
    // Climbs from the object to its ancestors and stops at the nearest one with a handler, so
    // touching a label inside a button reaches the button. A null object gives null.
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (isHandler(*c, type)) return &t->gameObject();
    return nullptr;
}

GameObject* UiSystem::handlerAt(Vector2 position, EventTriggerType type) {
    Graphic* hit = raycast(position);
    return handlerFrom(hit ? &hit->gameObject() : nullptr, type);
}

PointerEventData UiSystem::eventData(const Pointer& p, Vector2 delta) const {
    return {.pointerId = p.id,
            .position = p.position,
            .delta = delta,
            .pressPosition = p.pressPosition,
            .pointerPress = p.press};
}

void UiSystem::send(GameObject& target, EventTriggerType type, const PointerEventData& data) {
    // A handler may add or remove components: walk a snapshot.
    std::vector<Ref<Component>> handlers;
    for (const auto& c : target.components())
        if (isHandler(*c, type)) handlers.emplace_back(c.get());
    const char* what = EnumNames<EventTriggerType>::nameOf(type);
    for (auto& ref : handlers) {
        Component* c = ref.get();
        // Checked again just before the call, because an earlier handler in this loop may have
        // destroyed or disabled this one.
        if (!c || !isHandler(*c, type)) continue;
        engine_.guarded(c, what, [&] { dynamic_cast<PointerHandler*>(c)->OnPointerEvent(type, data); });
    }
}

void UiSystem::pointerDown(int id, Vector2 position) {
    if (find(id)) pointerUp(id, position, false);  // its release never came
    Graphic* hit = raycast(position);
    GameObject* object = hit ? &hit->gameObject() : nullptr;
    Pointer p{.id = id, .pressPosition = position, .position = position, .onUi = hit != nullptr};
    // The whole chain is searched for PointerDown before PointerClick is considered, so a
    // PointerDown handler higher up wins over a nearer element that takes just clicks.
    GameObject* press = handlerFrom(object, EventTriggerType::PointerDown);
    p.press = press ? press : handlerFrom(object, EventTriggerType::PointerClick);
    // Looked up on its own, so a press can go to a button while drags go to a panel that contains
    // it.
    p.drag = handlerFrom(object, EventTriggerType::Drag);
    // Stored before the event is sent, so a handler that asks isHeldOver already gets true.
    pointers_.push_back(p);
    if (GameObject* target = p.press.get()) send(*target, EventTriggerType::PointerDown, eventData(p, {}));
}

void UiSystem::pointerMove(int id, Vector2 position, Vector2 delta) {
    Pointer* found = find(id);
    if (!found) return;
    found->position = position;
    // A handler may change pointers_, for instance by unloading the scene, so the event uses a
    // copy and the entry is looked up afresh afterwards.
    const Pointer p = *found;
    if (GameObject* target = p.drag.get()) send(*target, EventTriggerType::Drag, eventData(p, delta));
    if (Pointer* still = find(id)) {
        // Repeats the preference used in pointerDown, so that over compares objects chosen by the
        // same rule.
        GameObject* under = handlerAt(position, EventTriggerType::PointerDown);
        if (!under) under = handlerAt(position, EventTriggerType::PointerClick);
        still->over = still->press && under == still->press.get();
    }
}

void UiSystem::pointerUp(int id, Vector2 position, bool click) {
    Pointer* found = find(id);
    if (!found) return;
    found->position = position;
    const Pointer p = *found;
    // Removed before any event goes out, so handlers no longer see this pointer as held and a
    // handler that starts another press finds the id free.
    std::erase_if(pointers_, [id](const Pointer& q) { return q.id == id; });
    GameObject* target = p.press.get();
    if (!target) return;
    send(*target, EventTriggerType::PointerUp, eventData(p, {}));
    // A click needs the release over the element that took the press.
    if (click && p.press && handlerAt(position, EventTriggerType::PointerClick) == p.press.get())
        send(*p.press, EventTriggerType::PointerClick, eventData(p, {}));
}

}  // namespace engine
