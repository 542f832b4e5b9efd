/*
 * Turns parsed scene and template documents into game objects, all or nothing. The static entry
 * points take the assets and project from the engine's SceneManager and make a fresh builder for
 * one load. Objects are built depth first: keys, then components, then children, with templates
 * expanded on the way. References to other objects are put aside with the place and scope they
 * were read in, and are bound once their targets can exist. Problems are collected instead of
 * stopping the load, and finish hands the objects over only if there were none.
 */
#include "platform/content/SceneBuilder.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentTemplate.h"
#include "platform/content/Project.h"
#include "platform/content/SceneManager.h"
#include "platform/content/detail/ContentJson.h"
#include "platform/core/ContentNode.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/GameObject.h"

namespace engine {

using nlohmann::json;

namespace {
// The header passes documents as const void* so that it needs no JSON type. The cast is unchecked:
// the pointer must be to a nlohmann::json.
const json& J(const void* p) { return *static_cast<const json*>(p); }
// Top-level objects have depth 0, so depth 64 is still built and 65 is refused. Entering a
// template also costs a level, which bounds the recursion through templates as well.
constexpr int kMaxDepth = 64;
// A new object key must be listed here as well as read; otherwise checkObjectKeys reports it and
// the load fails.
const char* const kObjectKeys[] = {"name",     "tag",   "layer",      "active",   "position",
                                   "rotation", "scale", "components", "children", "template"};
}  // namespace

SceneBuilder::SceneBuilder(AssetDatabase& assets, const Project& project, std::string file)
    : assets_(assets), project_(project) {
    place_.file = std::move(file);
}

SceneBuilder::~SceneBuilder() = default;

// Empty parts are left out, so a full place reads like "scenes/a.json: object 'House/Door',
// component 'Hinge', field 'angle'".
std::string SceneBuilder::Place::text() const {
    std::string out = file;
    if (!object.empty()) out += ": object '" + object + "'";
    if (!component.empty()) out += ", component '" + component + "'";
    if (!field.empty()) out += ", field '" + field + "'";
    return out;
}

// Recording a message does not stop the build, but a single one makes finish drop everything. The
// place is taken from place_ at this moment, so callers set it before reporting.
void SceneBuilder::error(std::string_view message) {
    errors_.push_back(place_.text() + ": " + std::string(message));
}

std::string SceneBuilder::errorText() const {
    std::string out;
    for (auto& e : errors_) out += (out.empty() ? "" : "\n") + e;
    return out;
}

// Place and scope are copied now because both will have moved on by the time the reference is
// resolved.
void SceneBuilder::deferReference(std::string path, std::function<std::string(GameObject&)> bind) {
    pending_.push_back({std::move(path), std::move(bind), place_, scope_});
}

// Templates take their own path because findTemplate may have to read a file and brings its own
// message; other kinds are only looked up. The database keeps ownership of what is returned.
Asset* SceneBuilder::findAsset(std::type_index kind, std::string_view kindName, std::string_view name) {
    if (kind == std::type_index(typeid(Template))) {
        std::string problem;
        Template* t = assets_.findTemplate(name, problem);
        if (!t) error(problem);
        return t;
    }
    Asset* found = assets_.find(kind, name);
    if (!found) error("no " + std::string(kindName) + " named '" + std::string(name) + "'");
    return found;
}

bool SceneBuilder::buildScene(const void* document, std::vector<std::unique_ptr<GameObject>>& out) {
    const json& doc = J(document);
    // The contains test must come before the lookup: on a const nlohmann::json, operator[] with an
    // absent key is undefined.
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        error("a scene is an object with a list \"objects\"");
        return finish(out);
    }
    for (auto& [key, value] : doc.items())
        if (key != "objects") error("unknown scene key '" + key + "'");
    // A root that fails is skipped and the next is still built, so one load reports the problems
    // of them all.
    for (const json& spec : doc["objects"])
        if (GameObject* root = buildObject(&spec, nullptr, 0)) sceneRoots_.push_back(root);
    // Scene paths start at a root's name, so this waits until every root is in the list. The first
    // object can then refer to something under the last.
    resolveReferences();
    return finish(out);
}

// The name goes on the stack first, so that a nested use of the same template is caught as
// containing itself. The pending flag makes the root that gets built the scope for its references.
bool SceneBuilder::buildTemplate(const ContentTemplate& source,
                                 std::vector<std::unique_ptr<GameObject>>& out) {
    templateStack_.push_back(source.name);
    place_.file = source.file();
    templateRootPending_ = true;
    buildObject(source.document(), nullptr, 0);
    templateRootPending_ = false;
    resolveReferences();
    return finish(out);
}

// On failure the objects are destroyed and out is left as it was. Either way the builder has given
// up its objects while sceneRoots_ may still point to them, so a builder serves one load only.
bool SceneBuilder::finish(std::vector<std::unique_ptr<GameObject>>& out) {
    if (!errors_.empty()) {
        built_.clear();
        return false;
    }
    out = std::move(built_);
    return true;
}

// Returns null when nothing was made. Callers need not report that: the reason is already in
// errors_.
GameObject* SceneBuilder::buildObject(const void* specPtr, GameObject* parent, int depth) {
    const json& spec = J(specPtr);
    if (!spec.is_object()) {
        error("an object description must be a JSON object");
        return nullptr;
    }
    if (depth > kMaxDepth) {
        error("objects nested too deep");
        return nullptr;
    }
    // Past the limit the rest of the load is skipped quietly: the one line already says why.
    if (overLimit_) return nullptr;
    if (spec.contains("template")) return buildFromTemplate(specPtr, parent, depth);
    if (!spec.contains("name") || !spec["name"].is_string()) {
        // The keys are checked even without a name, so a misspelt "nmae" is reported as unknown
        // beside the missing name.
        checkObjectKeys(specPtr);
        error("an object needs a \"name\"");
        return nullptr;
    }
    // built_ counts template copies too, so the limit holds for the whole load. The chain, such as
    // "Town > House", shows which templates were open when it was reached.
    if (built_.size() >= kMaxObjects) {
        overLimit_ = true;
        std::string chain;
        for (const std::string& name : templateStack_) chain += (chain.empty() ? "" : " > ") + name;
        error("one load may make at most " + std::to_string(kMaxObjects) + " objects" +
              (chain.empty() ? std::string() : "; reached inside templates " + chain));
        return nullptr;
    }
    std::unique_ptr<GameObject> made(new GameObject(spec["name"].get<std::string>()));
    GameObject& object = *made;
    // Added before its children are built, which puts parents first in the output. The vector
    // holds pointers, so the reference stays good when it grows.
    built_.push_back(std::move(made));
    // The first object made takes the flag, so its children do not become scopes themselves.
    if (templateRootPending_) {
        scope_ = &object;
        templateRootPending_ = false;
    }
    // Parented before path() is read, so that errors can name the object by its place in the tree.
    if (parent) object.transform().SetParent(&parent->transform(), false);
    Place saved = place_;
    place_.object = object.path();
    checkObjectKeys(specPtr);
    applyObjectKeys(specPtr, object, false);
    // Components are read before the children exist, so a reference to a child can only be bound
    // later.
    applyComponents(specPtr, object);
    buildChildren(specPtr, object, depth);
    place_ = saved;
    return &object;
}

// Builds the template's document under its own file and scope, then lays the instance's keys,
// components and children over the copy. Place, scope and template stack must be back to the outer
// ones before the overrides are read, or their errors and references would be tied to the
// template.
GameObject* SceneBuilder::buildFromTemplate(const void* specPtr, GameObject* parent, int depth) {
    const json& spec = J(specPtr);
    auto fail = [&](const std::string& problem) {
        // Named as the copy would have been, so the line points at the object that asked, not at
        // its parent. Without any name to go by, the parent is the best there is.
        Place saved = place_;
        const json& ownName = spec.contains("name") ? spec["name"] : spec["template"];
        if (ownName.is_string())
            place_.object = (parent ? parent->path() + "/" : std::string()) + ownName.get<std::string>();
        // Checked before the field is set, so that unknown keys are not reported as part of
        // "template".
        checkObjectKeys(specPtr);
        place_.field = "template";
        error(problem);
        place_ = saved;
        return nullptr;
    };
    if (!spec["template"].is_string()) return fail("\"template\" must be a template name");
    std::string name = spec["template"].get<std::string>();
    // The stack holds only the templates now being built. If A uses B and B uses A, the stack is
    // A, B when A is asked for again and this fails; two siblings using B are fine, since B is
    // popped in between.
    if (std::find(templateStack_.begin(), templateStack_.end(), name) != templateStack_.end())
        return fail("template '" + name + "' contains itself");
    std::string problem;
    ContentTemplate* source = assets_.findTemplate(name, problem);
    if (!source) return fail(problem);
    // The template's own references point inside the copy; the instance's overrides are read in
    // the scope around it.
    Place outerPlace = place_;
    GameObject* outerScope = scope_;
    templateStack_.push_back(name);
    place_ = Place{source->file(), "", "", ""};
    templateRootPending_ = true;
    // Marks where the template's own references begin. With 3 waiting from outside and 2 added by
    // the template, only entries 3 and 4 are resolved below; the outer 3 may point to objects not
    // built yet.
    const size_t firstPending = pending_.size();
    GameObject* root = buildObject(source->document(), parent, depth + 1);
    // Cleared here too, because a build that fails early never takes the flag, and the next object
    // built would become a scope by mistake.
    templateRootPending_ = false;
    // Bound before the overrides are read, so that an override (even to null) has the last word
    // and no binding is left pointing into a list the override replaced.
    if (root) resolveReferences(firstPending);
    templateStack_.pop_back();
    place_ = outerPlace;
    scope_ = outerScope;
    if (!root) return nullptr;
    place_.object = root->path();
    checkObjectKeys(specPtr);
    applyObjectKeys(specPtr, *root, true);
    // The keys may just have renamed the copy, so its path is read again.
    place_.object = root->path();
    applyComponents(specPtr, *root);
    // These children are added to those the template brought; none are replaced.
    buildChildren(specPtr, *root, depth);
    place_ = outerPlace;
    return root;
}

void SceneBuilder::checkObjectKeys(const void* specPtr) {
    for (auto& [key, value] : J(specPtr).items())
        if (std::find(std::begin(kObjectKeys), std::end(kObjectKeys), key) == std::end(kObjectKeys))
            error("unknown object key '" + key + "'");
}

// Only keys that are present change the object, so a copy keeps the template's values for the
// rest. The read helper returns true when the key is there, even if the codec reported an error;
// the load then fails anyway.
void SceneBuilder::applyObjectKeys(const void* specPtr, GameObject& object, bool fromTemplate) {
    const json& spec = J(specPtr);
    auto read = [&](const char* key, auto& value) {
        if (!spec.contains(key)) return false;
        place_.field = key;
        ContentNode node(&spec[key]);
        FieldCodec<std::remove_reference_t<decltype(value)>>::read(node, value, *this);
        place_.field.clear();
        return true;
    };
    if (fromTemplate && spec.contains("name")) {
        std::string name;
        if (read("name", name)) object.name = name;
    }
    std::string tag;
    if (read("tag", tag)) {
        if (project_.isTag(tag))
            object.SetTag(tag);
        else {
            // read has already cleared the field, so it is set again for this message.
            place_.field = "tag";
            error("unknown tag '" + tag + "'");
            place_.field.clear();
        }
    }
    // A layer is given by number or by name: with the default names, 5 and "UI" give the same
    // layer. The string "5" is looked up as a name, not read as a number.
    if (spec.contains("layer")) {
        place_.field = "layer";
        const json& layer = spec["layer"];
        const ContentNode node(&layer);
        if (node.isInteger() && node.asInteger() >= 0 && node.asInteger() <= 31)
            object.layer = static_cast<int>(node.asInteger());
        else if (layer.is_string() && project_.layerNamed(layer.get<std::string>()))
            object.layer = *project_.layerNamed(layer.get<std::string>());
        else
            error("unknown layer " + node.brief());
        place_.field.clear();
    }
    bool active = true;
    if (read("active", active)) object.activeSelf_ = active;
    Vector3 v;
    Quaternion q;
    if (read("position", v)) object.transform().SetLocalPosition(v);
    if (read("rotation", q)) object.transform().SetLocalRotation(q);
    if (read("scale", v)) object.transform().SetLocalScale(v);
}

void SceneBuilder::applyComponents(const void* specPtr, GameObject& object) {
    const json& spec = J(specPtr);
    if (!spec.contains("components")) return;
    if (!spec["components"].is_array()) return error("\"components\" must be a list");
    // Only components a template brought can take settings from an entry, each from one entry at
    // most; any other entry adds a component.
    std::vector<bool> fromTemplate(object.components().size(), true);
    for (const json& entry : spec["components"]) {
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            error("a component needs a \"type\"");
            continue;
        }
        std::string typeName = entry["type"].get<std::string>();
        // Every way out of this loop body after this point clears the component again, or later
        // errors would name the wrong one.
        place_.component = typeName;
        const TypeInfo* info = TypeRegistry::global().find(typeName);
        // A registered type without a create function is refused just like an unknown one.
        if (!info || !info->create) {
            error("unknown component type '" + typeName + "'");
            place_.component.clear();
            continue;
        }
        // An instance of a template may set fields of a component the template already has.
        Component* target = nullptr;
        // Entries pair up in order, by exact type. If the template has two Hinge components and
        // the instance lists three, the first two entries set those and the third adds a new one.
        // Components attached in this loop lie past the end of fromTemplate, so a later entry
        // cannot match them.
        for (size_t i = 0; i < fromTemplate.size() && !target; ++i) {
            if (fromTemplate[i] && &object.components()[i]->typeInfo() == info) {
                target = object.components()[i].get();
                fromTemplate[i] = false;
            }
        }
        if (!target) {
            std::unique_ptr<Component> made = info->create();
            target = &object.attach(std::move(made), *info);
        }
        // nlohmann::json keeps object keys sorted, so fields load in alphabetical order, not the
        // order in the file. A field's loading must not count on another being written before it.
        for (auto& [key, value] : entry.items()) {
            if (key == "type") continue;
            place_.field = key;
            if (key == "enabled") {
                // Every behaviour has it and the engine owns it, so no type describes it.
                bool enabled = true;
                FieldCodec<bool>::read(ContentNode(&value), enabled, *this);
                if (auto* behaviour = dynamic_cast<Behaviour*>(target)) behaviour->SetEnabled(enabled);
            } else if (const FieldInfo* field = info->findField(key)) {
                field->load(*target, ContentNode(&value), *this);
            } else {
                // The message lists the fields the type does have, as in "unknown field (Hinge
                // has: angle, speed)".
                std::string known;
                for (auto& f : info->fields) known += (known.empty() ? "" : ", ") + f.name;
                error("unknown field (" + typeName + " has: " + (known.empty() ? "none" : known) + ")");
            }
            place_.field.clear();
        }
        place_.component.clear();
    }
}

// A child that fails has recorded its error, and its siblings are still built. Children get the
// parent's depth plus one, which is what kMaxDepth is checked against.
void SceneBuilder::buildChildren(const void* specPtr, GameObject& object, int depth) {
    const json& spec = J(specPtr);
    if (!spec.contains("children")) return;
    if (!spec["children"].is_array()) return error("\"children\" must be a list");
    for (const json& child : spec["children"]) buildObject(&child, &object, depth + 1);
}

// Walks down one name per step. Null with an empty problem means not found, and the caller words
// that; null with a problem set means ambiguous. fullPath is only for the message, since path
// shrinks on the way.
GameObject* SceneBuilder::findBelow(GameObject& from, std::string_view path, std::string_view fullPath,
                                    std::string& problem) {
    // Like Transform::Find, but siblings sharing a name make the path ambiguous.
    Transform* current = &from.transform();
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        Transform* next = nullptr;
        // The scan goes on after a match, because only a full pass shows that the name is unique.
        for (Transform* child : current->children()) {
            if (child->gameObject().name != part) continue;
            if (next) {
                problem = "the path '" + std::string(fullPath) + "' is ambiguous: several children of '" +
                          current->objectPath() + "' are named '" + std::string(part) + "'";
                return nullptr;
            }
            next = child;
        }
        if (!next) return nullptr;
        current = next;
        // A trailing slash leaves an empty rest and ends the walk, so "Door/" finds the same
        // object as "Door".
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return &current->gameObject();
}

// With a scope, the path is relative to that object, and "" or "." means the object itself.
// Without one, the first part names a scene root: "House/Door/Knob" picks the root House, then
// looks for "Door/Knob" below it.
GameObject* SceneBuilder::findInScope(std::string_view path, GameObject* scope, std::string& problem) const {
    if (scope) {
        if (path.empty() || path == ".") return scope;
        GameObject* found = findBelow(*scope, path, path, problem);
        // An ambiguity already reported by findBelow is kept; "no object" is written only when
        // nothing else was.
        if (!found && problem.empty())
            problem = "no object '" + std::string(path) + "' inside template '" + scope->name + "'";
        return found;
    }
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    GameObject* match = nullptr;
    for (GameObject* root : sceneRoots_) {
        if (root->name != head) continue;
        if (match) {
            problem = "the path '" + std::string(path) + "' is ambiguous: several root objects are named '" +
                      std::string(head) + "'";
            return nullptr;
        }
        match = root;
    }
    if (match && slash != std::string_view::npos)
        match = findBelow(*match, path.substr(slash + 1), path, problem);
    if (!match && problem.empty()) problem = "no object at path '" + std::string(path) + "'";
    return match;
}

void SceneBuilder::resolveReferences(size_t first) {
    // Binding a UI call may defer more references; they are resolved in this same loop.
    for (size_t i = first; i < pending_.size(); ++i) {
        // Copied, not referenced: a bind that defers another reference can make the vector move
        // its entries.
        Pending p = pending_[i];
        Place saved = place_;
        place_ = p.where;
        std::string problem;
        GameObject* target = findInScope(p.path, p.scope, problem);
        GameObject* savedScope = scope_;
        // The scope is the one the reference was read in, so anything the bind defers resolves
        // from the same root.
        scope_ = p.scope;
        if (!target)
            error(problem);
        else if (std::string bindProblem = p.bind(*target); !bindProblem.empty())
            error(bindProblem);
        scope_ = savedScope;
        place_ = saved;
    }
    // Entries before first belong to an enclosing build and stay in the list for it.
    pending_.erase(pending_.begin() + static_cast<long>(first), pending_.end());
}

// The builder lives only for this call. On failure error gets all the collected lines and out is
// untouched.
bool SceneBuilder::buildTemplate(Engine& engine, const ContentTemplate& source,
                                 std::vector<std::unique_ptr<GameObject>>& out, std::string& error) {
    SceneManager& scenes = engine.system<SceneManager>();
    SceneBuilder builder(scenes.assets(), scenes.project(), source.file());
    if (builder.buildTemplate(source, out)) return true;
    error = builder.errorText();
    return false;
}

bool SceneBuilder::buildSceneFile(Engine& engine, std::string_view sceneName,
                                  std::vector<std::unique_ptr<GameObject>>& out, std::string& error) {
    SceneManager& scenes = engine.system<SceneManager>();
    const Project& project = scenes.project();
    const std::string file = "scenes/" + std::string(sceneName) + ".json";
    std::string text;
    std::string problem;
    // A name that is not plain is never joined to the root path; it is reported in the same way as
    // a missing file.
    const detail::ContentRead read = detail::IsPlainContentName(sceneName)
                                         ? detail::ReadContentFile(project.root() + "/" + file, text, problem)
                                         : detail::ContentRead::Missing;
    if (read != detail::ContentRead::Ok) {
        error = file + ": " + (read == detail::ContentRead::Missing ? "cannot be read" : problem);
        return false;
    }
    json doc;
    if (!detail::ParseContent(text, doc, problem)) {
        error = file + ": " + problem;
        return false;
    }
    // The builder gets only a bare pointer to doc. That holds because references are resolved
    // inside buildScene, while doc still exists.
    SceneBuilder builder(scenes.assets(), project, file);
    if (builder.buildScene(&doc, out)) return true;
    error = builder.errorText();
    return false;
}

// Each copy gets a builder of its own, so object count, errors and scopes start fresh; the parsed
// document is shared and only read.
bool ContentTemplate::build(Engine& engine, std::vector<std::unique_ptr<GameObject>>& out,
                            std::string& error) const {
    return SceneBuilder::buildTemplate(engine, *this, out, error);
}

}  // namespace engine
