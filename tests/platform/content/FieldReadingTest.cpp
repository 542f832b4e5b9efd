/*
 * Checks that component settings, asset references and object keys written as JSON arrive in the
 * right C++ members. SetUp registers the component types and writes the shared project, assets and
 * templates. Each test then passes a scene to load(), which writes it, starts an engine, loads it
 * and returns the object named Holder. The tests compare that object's components with the JSON,
 * finding other objects by name to check where references point.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/AudioClip.h"
#include "platform/assets/Material.h"
#include "platform/assets/Mesh.h"
#include "platform/assets/Sprite.h"
#include "platform/assets/Texture.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "tests/platform/content/ContentFolder.h"

namespace {

enum class Gait { Walk, Run, Crawl };

}  // namespace

// Lets content spell a Gait by name, so "Crawl" becomes Gait::Crawl. The unnamed namespace is
// closed around it because a specialization of an engine template must sit in a namespace that
// encloses engine. It also has to come before the code that uses Gait as a field.
template <>
struct engine::EnumTable<Gait> {
    static constexpr const char* name = "gait";
    static constexpr std::pair<const char*, Gait> entries[] = {
        {"Walk", Gait::Walk}, {"Run", Gait::Run}, {"Crawl", Gait::Crawl}};
};

namespace {

using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;

// The component that references are aimed at; its id tells which instance a reference reached.
class FieldTarget : public engine::Behaviour {
  public:
    int id = 0;
    static void describe(engine::Describe<FieldTarget>& d) { d.field("id", &FieldTarget::id); }
};

// One setting of every kind content can fill, each with a default content must replace.
class EveryField : public engine::Behaviour {
  public:
    bool flag = false;
    int count = -1;
    float speed = -1.0f;
    std::string label = "unset";
    Vector2 size;
    Vector3 offset;
    Quaternion turn = Quaternion::identity();
    // One colour for each spelling: six hex digits, eight hex digits, three numbers and four
    // numbers.
    Color hex6, hex8, rgb, rgba;
    Gait gait = Gait::Walk;
    // The first three are given in content by the name or path of a scene object; those after them
    // name a template or an entry of assets.json.
    Ref<GameObject> object;
    Ref<engine::Transform> anchor;
    Ref<FieldTarget> target;
    Ref<engine::Template> spawn;
    Ref<engine::AudioClip> clip;
    Ref<engine::Sprite> sprite;
    Ref<engine::Texture> texture;
    Ref<engine::Material> material;
    Ref<engine::Mesh> mesh;

    // Ties each JSON key to its member. A new member needs a field() here as well as a key in the
    // test scenes, or its reading goes untested.
    static void describe(engine::Describe<EveryField>& d) {
        d.field("flag", &EveryField::flag)
            .field("count", &EveryField::count)
            .field("speed", &EveryField::speed);
        d.field("label", &EveryField::label)
            .field("size", &EveryField::size)
            .field("offset", &EveryField::offset);
        d.field("turn", &EveryField::turn).field("hex6", &EveryField::hex6).field("hex8", &EveryField::hex8);
        d.field("rgb", &EveryField::rgb).field("rgba", &EveryField::rgba).field("gait", &EveryField::gait);
        d.field("object", &EveryField::object).field("anchor", &EveryField::anchor);
        d.field("target", &EveryField::target).field("spawn", &EveryField::spawn);
        d.field("clip", &EveryField::clip).field("sprite", &EveryField::sprite);
        d.field("texture", &EveryField::texture).field("material", &EveryField::material);
        d.field("mesh", &EveryField::mesh);
    }
};

// Lists of the same kinds.
class EveryList : public engine::Behaviour {
  public:
    // Defaults are empty lists, so the size checks in the tests also prove that the key was read.
    std::vector<bool> flags;
    std::vector<int> counts;
    std::vector<float> speeds;
    std::vector<std::string> labels;
    std::vector<Vector2> sizes;
    std::vector<Vector3> offsets;
    std::vector<Quaternion> turns;
    std::vector<Color> colors;
    std::vector<Gait> gaits;
    std::vector<Ref<GameObject>> objects;
    std::vector<Ref<engine::Transform>> anchors;
    std::vector<Ref<FieldTarget>> targets;
    std::vector<Ref<engine::Template>> spawns;
    std::vector<Ref<engine::AudioClip>> clips;
    std::vector<Ref<engine::Sprite>> sprites;
    std::vector<Ref<engine::Texture>> textures;
    std::vector<Ref<engine::Material>> materials;
    std::vector<Ref<engine::Mesh>> meshes;

    static void describe(engine::Describe<EveryList>& d) {
        d.field("flags", &EveryList::flags)
            .field("counts", &EveryList::counts)
            .field("speeds", &EveryList::speeds);
        d.field("labels", &EveryList::labels).field("sizes", &EveryList::sizes);
        d.field("offsets", &EveryList::offsets).field("turns", &EveryList::turns);
        d.field("colors", &EveryList::colors).field("gaits", &EveryList::gaits);
        d.field("objects", &EveryList::objects).field("anchors", &EveryList::anchors);
        d.field("targets", &EveryList::targets).field("spawns", &EveryList::spawns);
        d.field("clips", &EveryList::clips).field("sprites", &EveryList::sprites);
        d.field("textures", &EveryList::textures).field("materials", &EveryList::materials);
        d.field("meshes", &EveryList::meshes);
    }
};

// Each kind has two entries, so a list can hold different names and its order can be checked.
// Entries such as Plain and Dot are empty objects, yet the list test still finds them by name.
// Badge refers to the texture Stripes, which covers an asset that names another asset.
constexpr const char* kAssets = R"({
  "textures": {"Stripes": {"pattern": "Checker", "width": 8, "height": 4, "color": "#FF0000"},
               "Plain": {}},
  "sprites": {"Badge": {"texture": "Stripes", "tint": [0.5, 0.5, 0.5]}, "Dot": {}},
  "materials": {"Steel": {"color": [0.2, 0.3, 0.4], "smoothness": 0.9, "surface": "Water"}, "Rust": {}},
  "meshes": {"Ball": {"primitive": "Sphere"}, "Box": {}},
  "clips": {"Beep": {"waveform": "Square", "frequency": 880, "duration": 0.1}, "Boom": {"waveform": "Noise"}}
})";

// SetUp only writes files and registers types; the engine starts in load(). A test can therefore
// still replace project.json before it loads, as the object keys test does.
class FieldReading : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::TypeRegistry::global().add<FieldTarget>("FieldTarget");
        engine::TypeRegistry::global().add<EveryField>("EveryField");
        engine::TypeRegistry::global().add<EveryList>("EveryList");
        folder.writeProject({"Fields"});
        folder.write("assets.json", kAssets);
        folder.writeTemplate("Crate", R"({"name": "Crate"})");
        folder.writeTemplate("Barrel", R"({"name": "Barrel"})");
    }

    // Loads the scene and returns the object named "Holder".
    GameObject& load(const std::string& scene) {
        // Each call overwrites the same scene file, and start() destroys the previous engine.
        // Objects obtained from an earlier load() must not be used after the next one.
        folder.writeScene("Fields", scene);
        folder.start();
        std::string error;
        bool loaded = folder.engine().system<engine::SceneManager>().loadNow("Fields", error);
        // EXPECT is used because ASSERT cannot appear in a function that returns a value. After a
        // failed load the code goes on to the Holder check, which throws if there is nothing to
        // return.
        EXPECT_TRUE(loaded) << error;
        // The streamed message is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(folder.errorLines().empty()) << folder.errorLines().front();
        GameObject* holder = GameObject::Find("Holder");
        if (!holder) throw std::runtime_error("no Holder after loading");
        return *holder;
    }

    testing_support::ContentFolder folder;
};

// Compares with a small tolerance because the channels are floats, some of them derived from bytes
// by dividing by 255.
void expectColor(Color c, float r, float g, float b, float a) {
    EXPECT_NEAR(c.r, r, 1e-6f);
    EXPECT_NEAR(c.g, g, 1e-6f);
    EXPECT_NEAR(c.b, b, 1e-6f);
    EXPECT_NEAR(c.a, a, 1e-6f);
}

// Holder refers to Other, which comes later in the scene, so this also checks that a reference can
// point forward to an object listed after its user.
TEST_F(FieldReading, EverySingleValueKindIsFilledFromContent) {
    GameObject& holder = load(R"({"objects": [
      {"name": "Holder", "children": [{"name": "Pivot"}], "components": [{"type": "EveryField",
        "flag": true, "count": 42, "speed": 2.5, "label": "hello", "size": [1, 2], "offset": [3, 4.5, -6],
        "turn": [0, 90, 0], "hex6": "#FF8000", "hex8": "#00FF0080", "rgb": [0.1, 0.2, 0.3],
        "rgba": [0.4, 0.5, 0.6, 0.7], "gait": "Crawl",
        "object": "Other", "anchor": "Holder/Pivot", "target": "Other", "spawn": "Crate",
        "clip": "Beep", "sprite": "Badge", "texture": "Stripes", "material": "Steel", "mesh": "Ball"}]},
      {"name": "Other", "components": [{"type": "FieldTarget", "id": 7}]}
    ]})");
    auto* f = holder.GetComponent<EveryField>();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->flag);
    EXPECT_EQ(f->count, 42);
    EXPECT_FLOAT_EQ(f->speed, 2.5f);
    EXPECT_EQ(f->label, "hello");
    EXPECT_EQ(f->size, Vector2(1, 2));
    EXPECT_EQ(f->offset, Vector3(3, 4.5f, -6));
    // Compares rotations by the angle between them, since q and -q are the same rotation with
    // different components. The second check rules out a turn left at identity: the angle to
    // identity must be close to 90 degrees.
    EXPECT_LT(Quaternion::Angle(f->turn, Quaternion::Euler(0, 90, 0)), 1e-3f);
    EXPECT_GT(Quaternion::Angle(f->turn, Quaternion::identity()), 89.0f);
    // In "#FF8000" the middle pair 80 is 128, giving 128/255 or about 0.502 for green, and the
    // absent alpha becomes 1. In "#00FF0080" the same pair comes last and sets alpha instead.
    expectColor(f->hex6, 1.0f, 128 / 255.0f, 0.0f, 1.0f);
    expectColor(f->hex8, 0.0f, 1.0f, 0.0f, 128 / 255.0f);
    // Three numbers leave alpha at 1; a fourth sets it.
    expectColor(f->rgb, 0.1f, 0.2f, 0.3f, 1.0f);
    expectColor(f->rgba, 0.4f, 0.5f, 0.6f, 0.7f);
    EXPECT_EQ(f->gait, Gait::Crawl);

    GameObject* other = GameObject::Find("Other");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(f->object.get(), other);
    // The content path "Holder/Pivot" starts at the root object, while Find starts at Holder and
    // so takes just "Pivot".
    EXPECT_EQ(f->anchor.get(), holder.transform().Find("Pivot"));
    // The content names the object Other, but the field holds a component reference, so it must
    // resolve to the FieldTarget on that object. Both the id 7 and the owner are checked.
    ASSERT_TRUE(f->target);
    EXPECT_EQ(f->target->id, 7);
    EXPECT_EQ(&f->target->gameObject(), other);

    ASSERT_TRUE(f->spawn);
    EXPECT_EQ(f->spawn->name, "Crate");
    // Stops the test here if a reference is empty, because the lines below dereference all five.
    ASSERT_TRUE(f->clip && f->sprite && f->texture && f->material && f->mesh);
    EXPECT_EQ(f->clip->name, "Beep");
    EXPECT_EQ(f->clip->waveform, engine::Waveform::Square);
    EXPECT_FLOAT_EQ(f->clip->frequency, 880.0f);
    EXPECT_FLOAT_EQ(f->clip->endFrequency, 880.0f);  // a steady tone unless a sweep is given
    EXPECT_EQ(f->sprite->name, "Badge");
    EXPECT_EQ(f->sprite->texture.get(), f->texture.get());  // assets name other assets
    EXPECT_EQ(f->texture->pattern, engine::TexturePattern::Checker);
    EXPECT_EQ(f->texture->width, 8);
    EXPECT_FLOAT_EQ(f->material->smoothness, 0.9f);
    EXPECT_EQ(f->material->surface, engine::SurfacePattern::Water);
    EXPECT_EQ(f->mesh->primitive, engine::PrimitiveShape::Sphere);
}

// Covers two different cases: a key present with the value null, and a key left out. Null must
// leave the reference empty, and load() has already checked that it logs no error.
TEST_F(FieldReading, NullClearsAReferenceAndUnsetFieldsKeepTheirDefaults) {
    GameObject& holder = load(R"({"objects": [
      {"name": "Holder", "components": [{"type": "EveryField", "object": null, "clip": null, "count": 3}]}
    ]})");
    auto* f = holder.GetComponent<EveryField>();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->object);
    EXPECT_FALSE(f->clip);
    EXPECT_EQ(f->count, 3);
    // These keys are absent from the entry, so the values are the initializers in EveryField, even
    // though count in the same entry was replaced.
    EXPECT_EQ(f->label, "unset");
    EXPECT_FLOAT_EQ(f->speed, -1.0f);
    EXPECT_EQ(f->gait, Gait::Walk);
}

// The lists name their targets in an order that differs from the scene or the asset file where
// possible, so a result in file order would fail.
TEST_F(FieldReading, EveryListKindIsFilledInOrder) {
    GameObject& holder = load(R"({"objects": [
      {"name": "Holder", "components": [{"type": "EveryList",
        "flags": [true, false, true], "counts": [3, -2], "speeds": [0.5, 1], "labels": ["a", "b", ""],
        "sizes": [[1, 2], [3, 4]], "offsets": [[0, 1, 2]], "turns": [[0, 0, 0], [90, 0, 0]],
        "colors": ["#000000", [1, 1, 1], [0, 0, 1, 0.5]], "gaits": ["Run", "Walk"],
        "objects": ["A", "B/Leaf", null], "anchors": ["B", "B/Leaf"], "targets": ["B/Leaf", "A"],
        "spawns": ["Barrel", "Crate"], "clips": ["Boom", "Beep"], "sprites": ["Dot", "Badge"],
        "textures": ["Plain"], "materials": ["Rust", "Steel"], "meshes": ["Box", "Ball", "Box"]}]},
      {"name": "A", "components": [{"type": "FieldTarget", "id": 1}]},
      {"name": "B", "children": [{"name": "Leaf", "components": [{"type": "FieldTarget", "id": 2}]}]}
    ]})");
    auto* l = holder.GetComponent<EveryList>();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->flags, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(l->counts, (std::vector<int>{3, -2}));
    // The second speed is written as the whole number 1 and must still be read as a float.
    EXPECT_EQ(l->speeds, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_EQ(l->labels, (std::vector<std::string>{"a", "b", ""}));
    EXPECT_EQ(l->sizes, (std::vector<Vector2>{{1, 2}, {3, 4}}));
    EXPECT_EQ(l->offsets, (std::vector<Vector3>{{0, 1, 2}}));
    // The size is asserted before indexing, and the turn is compared by angle as in the
    // single-value test.
    ASSERT_EQ(l->turns.size(), 2u);
    EXPECT_LT(Quaternion::Angle(l->turns[1], Quaternion::Euler(90, 0, 0)), 1e-3f);
    // One list mixes the colour spellings, so each element has to be parsed by its own form.
    ASSERT_EQ(l->colors.size(), 3u);
    expectColor(l->colors[0], 0, 0, 0, 1);
    expectColor(l->colors[1], 1, 1, 1, 1);
    expectColor(l->colors[2], 0, 0, 1, 0.5f);
    EXPECT_EQ(l->gaits, (std::vector<Gait>{Gait::Run, Gait::Walk}));

    GameObject* a = GameObject::Find("A");
    GameObject* b = GameObject::Find("B");
    ASSERT_TRUE(a && b);
    GameObject& leaf = b->transform().Find("Leaf")->gameObject();
    ASSERT_EQ(l->objects.size(), 3u);
    EXPECT_EQ(l->objects[0].get(), a);
    EXPECT_EQ(l->objects[1].get(), &leaf);
    // A null entry keeps its place as an empty reference; the list stays three long instead of
    // shrinking to two.
    EXPECT_FALSE(l->objects[2]);
    ASSERT_EQ(l->anchors.size(), 2u);
    EXPECT_EQ(l->anchors[0].get(), &b->transform());
    EXPECT_EQ(l->anchors[1].get(), &leaf.transform());
    ASSERT_EQ(l->targets.size(), 2u);
    ASSERT_TRUE(l->targets[0] && l->targets[1]);
    // The list says "B/Leaf" then "A", so the ids come out as 2, 1 although A stands first in the
    // scene.
    EXPECT_EQ(l->targets[0]->id, 2);
    EXPECT_EQ(l->targets[1]->id, 1);

    // Generic, so one helper serves the template list and every asset list. An unresolved
    // reference becomes "<empty>" and shows up as a mismatch instead of being dereferenced.
    auto names = [](const auto& refs) {
        std::vector<std::string> out;
        for (auto& r : refs) out.push_back(r ? r->name : "<empty>");
        return out;
    };
    EXPECT_EQ(names(l->spawns), (std::vector<std::string>{"Barrel", "Crate"}));
    EXPECT_EQ(names(l->clips), (std::vector<std::string>{"Boom", "Beep"}));
    EXPECT_EQ(names(l->sprites), (std::vector<std::string>{"Dot", "Badge"}));
    EXPECT_EQ(names(l->textures), (std::vector<std::string>{"Plain"}));
    EXPECT_EQ(names(l->materials), (std::vector<std::string>{"Rust", "Steel"}));
    // Box is listed twice and must appear twice, so duplicates are neither merged nor dropped.
    EXPECT_EQ(names(l->meshes), (std::vector<std::string>{"Box", "Ball", "Box"}));
}

// Repeats a type within one object's own entries, where each entry makes a component. Different
// counts and list lengths show whether settings leak from one component to the other.
TEST_F(FieldReading, TwoEntriesOfOneTypeMakeTwoComponentsEachWithItsOwnSettings) {
    GameObject& holder = load(R"({"objects": [
      {"name": "Holder", "components": [{"type": "EveryList", "counts": [1], "objects": ["A", "B"]},
                                        {"type": "EveryList", "counts": [2, 3], "objects": ["B"]}]},
      {"name": "A"}, {"name": "B"}
    ]})");
    std::vector<EveryList*> lists = holder.GetComponents<EveryList>();
    // The components are expected in entry order, so lists[0] is the entry with counts [1].
    ASSERT_EQ(lists.size(), 2u);
    GameObject* a = GameObject::Find("A");
    GameObject* b = GameObject::Find("B");
    EXPECT_EQ(lists[0]->counts, (std::vector<int>{1}));
    EXPECT_EQ(lists[1]->counts, (std::vector<int>{2, 3}));
    ASSERT_EQ(lists[0]->objects.size(), 2u);
    EXPECT_EQ(lists[0]->objects[0].get(), a);
    EXPECT_EQ(lists[0]->objects[1].get(), b);
    // One object here against two above: references are filled per component, and B may be shared
    // by both lists.
    ASSERT_EQ(lists[1]->objects.size(), 1u);
    EXPECT_EQ(lists[1]->objects[0].get(), b);
}

TEST_F(FieldReading, ObjectKeysSetNameTagLayerActiveAndTransform) {
    // Replaces the file from SetUp, which had no tags or layers, before load() starts the engine.
    // The scene can then use the tag Hero and the layer name Ground, which stands for 8.
    folder.writeProject({"Fields"}, R"(["Hero"])", R"({"Ground": 8})");
    GameObject& holder = load(R"({"objects": [
      {"name": "Holder", "tag": "Hero", "layer": "Ground", "position": [1, 2, 3], "rotation": [0, 0, 90],
       "scale": [2, 2, 2], "children": [{"name": "Off", "active": false, "layer": 5}]}
    ]})");
    EXPECT_EQ(holder.tag(), "Hero");
    // Holder gives its layer by name, resolved through the project's layers to 8; the child Off
    // gives the number 5 directly.
    EXPECT_EQ(holder.layer, 8);
    // The scene's position, rotation in degrees and scale are checked as local values.
    EXPECT_EQ(holder.transform().localPosition(), Vector3(1, 2, 3));
    EXPECT_LT(Quaternion::Angle(holder.transform().localRotation(), Quaternion::Euler(0, 0, 90)), 1e-3f);
    EXPECT_EQ(holder.transform().localScale(), Vector3(2, 2, 2));
    // Looked up through the parent's transform, which finds the child even though it is inactive.
    engine::Transform* off = holder.transform().Find("Off");
    ASSERT_NE(off, nullptr);
    EXPECT_FALSE(off->gameObject().activeSelf());
    EXPECT_FALSE(off->gameObject().activeInHierarchy());
    EXPECT_EQ(off->gameObject().layer, 5);
    // Switching off a child must not affect its parent.
    EXPECT_TRUE(holder.activeInHierarchy());
}

}  // namespace
