/*
 * Feeds broken scenes, templates, project and asset files to the engine and checks that a fault is
 * reported with its place, and that a failed load leaves the running scene as it was. The files
 * are written to a content folder and read by the engine; a probe behaviour with fields of many
 * kinds gives the loader values to refuse. Scene faults are provoked directly through loadNow and
 * again through LoadScene at the end of a frame, and both must give the same text. Project and
 * asset faults must reach the error channel at start.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/assets/AudioClip.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "tests/platform/content/ContentFolder.h"

namespace {

// Exists so that a probe field can be set by an enum name; the table below supplies the names.
enum class ProbeMode { Idle, Busy };

}  // namespace

// The specialization must sit outside the unnamed namespace, because C++ wants it in a scope that
// encloses the engine's template. That is why the namespace closes above and opens again below.
template <>
struct engine::EnumTable<ProbeMode> {
    // Goes into the error text: a wrong value reads "unknown probe mode 'Fly' (one of Idle,
    // Busy)", with the names in the order of the entries.
    static constexpr const char* name = "probe mode";
    static constexpr std::pair<const char*, ProbeMode> entries[] = {{"Idle", ProbeMode::Idle},
                                                                    {"Busy", ProbeMode::Busy}};
};

namespace {

using engine::GameObject;
using engine::Ref;

// Counts Awake calls, so a test can tell that objects of a dropped scene never came to life.
class ErrProbe : public engine::Behaviour {
  public:
    // Static, so it adds up over the whole run of the program and nothing here resets it. Tests
    // compare it with a value they took earlier instead of with zero.
    static inline int awakes = 0;
    int count = 0;
    engine::Vector3 offset;
    engine::Color tint;
    ProbeMode mode = ProbeMode::Idle;
    // A reference to a component: the path must lead to an object that also carries an ErrProbe.
    // For the object field below it is enough that the path leads to one object.
    Ref<ErrProbe> target;
    Ref<GameObject> object;
    // Found by name among the assets, while spawn is found by name in the templates folder, so
    // each can fail on a name that does not exist.
    Ref<engine::AudioClip> clip;
    Ref<engine::Template> spawn;

    void Awake() override { ++awakes; }
    // Gives the names under which a scene can set the fields. count comes first, and the
    // UnknownField case expects it at the head of the list of fields in the error, so keep it
    // there.
    static void describe(engine::Describe<ErrProbe>& d) {
        d.field("count", &ErrProbe::count).field("offset", &ErrProbe::offset).field("tint", &ErrProbe::tint);
        d.field("mode", &ErrProbe::mode)
            .field("target", &ErrProbe::target)
            .field("object", &ErrProbe::object);
        d.field("clip", &ErrProbe::clip).field("spawn", &ErrProbe::spawn);
    }
};

// One broken scene and what must be said about it. The label becomes part of a test name, so it
// has to be unique and made of letters, digits and underscores, as GoogleTest demands.
struct ErrorCase {
    const char* label;
    std::string scene;     // the whole text of scenes/Bad.json
    std::string expected;  // must appear in the error text
};
// GoogleTest finds this through the argument's type when it prints a parameter. Without it a
// failure would show the raw bytes of the struct.
void PrintTo(const ErrorCase& c, std::ostream* out) { *out << c.label; }

// A scene whose first object is sound, so a failure later on shows whether anything was kept.
std::string afterSoundObject(const std::string& objects) {
    // The argument may hold several objects separated by commas, as the cases with two Twins do;
    // they all become roots after Early.
    return R"({"objects": [{"name": "Early", "components": [{"type": "ErrProbe"}]}, )" + objects + "]}";
}

// A value nested `depth` lists deep, far past anything the loader walks.
std::string deepList(int depth) {
    // deepList(3) gives [[[]]], which is valid JSON, so only the depth can be at fault. A reader
    // that recursed once per level without a limit could run out of stack at the depths used
    // below.
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

// Each expected text is a fragment, so a case may leave out the file or object part when it is
// about something else. Child objects are named by their path from the root, as in A/B. A fault
// inside a template names the template's file but the path in the scene being built, so
// templates/Broken.json goes together with A/Broken.
std::vector<ErrorCase> errorCases() {
    // Several numbers would look valid if cut down to a smaller type. 4294967305 is 2^32 + 9 and
    // would become layer 9 in 32 bits; 18446744073709551625 is 2^64 + 9 and would do the same in
    // 64. 18446744073709551614 is 2^64 - 2 and would become -2 in the count field. 3.5e38 lies
    // just over the largest float, about 3.4e38, and would turn into infinity. They must be
    // refused as unknown layers or out of range.
    return {
        {"BadJson", R"({"objects": [{"name": "A"})", "scenes/Bad.json: not valid JSON"},
        {"NotAScene", R"([{"name": "A"}])", "scenes/Bad.json: a scene is an object with a list \"objects\""},
        {"UnknownSceneKey", R"({"objects": [], "lights": []})",
         "scenes/Bad.json: unknown scene key 'lights'"},
        {"UnknownObjectKey", afterSoundObject(R"({"name": "A", "colour": 1})"),
         "scenes/Bad.json: object 'A': unknown object key 'colour'"},
        {"ObjectWithoutName", afterSoundObject(R"({"position": [0, 0, 0]})"),
         "scenes/Bad.json: an object needs a \"name\""},
        {"UnknownBehaviourType", afterSoundObject(R"({"name": "A", "components": [{"type": "NoSuchType"}]})"),
         "scenes/Bad.json: object 'A', component 'NoSuchType': unknown component type 'NoSuchType'"},
        {"UnknownField",
         afterSoundObject(R"({"name": "A", "children": [{"name": "B", "components": [{"type": "ErrProbe",
             "speeed": 1}]}]})"),
         "scenes/Bad.json: object 'A/B', component 'ErrProbe', field 'speeed': unknown field (ErrProbe has: "
         "count,"},
        {"FractionForInt",
         afterSoundObject(R"({"name": "A", "components": [{"type": "ErrProbe", "count": 1.5}]})"),
         "scenes/Bad.json: object 'A', component 'ErrProbe', field 'count': expected a whole number, got "
         "1.5"},
        {"TextForInt",
         afterSoundObject(R"({"name": "A", "components": [{"type": "ErrProbe", "count": "3"}]})"),
         "field 'count': expected a whole number, got \"3\""},
        {"ShortVector",
         afterSoundObject(R"({"name": "A", "components": [{"type": "ErrProbe", "offset": [1, 2]}]})"),
         "object 'A', component 'ErrProbe', field 'offset': expected [x, y, z]"},
        {"BadPosition", afterSoundObject(R"({"name": "A", "position": [1, "2", 3]})"),
         "object 'A', field 'position': expected [x, y, z]"},
        {"BadHexColour",
         afterSoundObject(R"({"name": "A", "components": [{"type": "ErrProbe", "tint": "#12345"}]})"),
         "field 'tint': expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"#12345\""},
        {"FiveChannelColour",
         afterSoundObject(R"({"name": "A", "components": [{"type": "ErrProbe", "tint": [1, 1, 1, 1, 1]}]})"),
         "field 'tint': expected [r, g, b] or [r, g, b, a]"},
        {"UnknownEnumName",
         afterSoundObject(R"({"name": "A", "components": [{"type": "ErrProbe", "mode": "Fly"}]})"),
         "field 'mode': unknown probe mode 'Fly' (one of Idle, Busy)"},
        {"NumberForReference",
         afterSoundObject(R"({"name": "A", "components": [{"type": "ErrProbe", "target": 5}]})"),
         "field 'target': expected a name or an object path"},
        {"EnabledNotABool",
         afterSoundObject(R"({"name": "A", "components": [{"type": "ErrProbe", "enabled": "no"}]})"),
         "scenes/Bad.json: object 'A', component 'ErrProbe', field 'enabled': expected true or false, got "
         "\"no\""},
        {"UnknownTag", afterSoundObject(R"({"name": "A", "tag": "Nope"})"),
         "scenes/Bad.json: object 'A', field 'tag': unknown tag 'Nope'"},
        {"UnknownLayerName", afterSoundObject(R"({"name": "A", "layer": "Nope"})"),
         "scenes/Bad.json: object 'A', field 'layer': unknown layer \"Nope\""},
        {"LayerOutOfRange", afterSoundObject(R"({"name": "A", "layer": 32})"),
         "object 'A', field 'layer': unknown layer 32"},
        {"UnresolvedRootPath",
         afterSoundObject(R"({"name": "A", "components": [{"type": "ErrProbe", "object": "Ghost"}]})"),
         "scenes/Bad.json: object 'A', component 'ErrProbe', field 'object': no object at path 'Ghost'"},
        {"UnresolvedChildPath",
         afterSoundObject(R"({"name": "A", "components": [{"type": "ErrProbe", "object": "Early/Ghost"}]})"),
         "field 'object': no object at path 'Early/Ghost'"},
        {"TargetLacksComponent", afterSoundObject(R"({"name": "A", "children": [{"name": "Plain"}],
             "components": [{"type": "ErrProbe", "target": "A/Plain"}]})"),
         "object 'A', component 'ErrProbe', field 'target': object 'A/Plain' has no ErrProbe"},
        {"AmbiguousRootPath", afterSoundObject(R"({"name": "Twin"}, {"name": "Twin"},
             {"name": "A", "components": [{"type": "ErrProbe", "object": "Twin"}]})"),
         "field 'object': the path 'Twin' is ambiguous"},
        {"AmbiguousChildPath",
         afterSoundObject(R"({"name": "A", "children": [{"name": "Twin"}, {"name": "Twin"}],
             "components": [{"type": "ErrProbe", "object": "A/Twin"}]})"),
         "field 'object': the path 'A/Twin' is ambiguous"},
        {"UnknownAsset",
         afterSoundObject(R"({"name": "A", "components": [{"type": "ErrProbe", "clip": "Nope"}]})"),
         "object 'A', component 'ErrProbe', field 'clip': no clip named 'Nope'"},
        {"UnknownTemplateField",
         afterSoundObject(R"({"name": "A", "components": [{"type": "ErrProbe", "spawn": "Nope"}]})"),
         "object 'A', component 'ErrProbe', field 'spawn': no template named 'Nope'"},
        {"TemplateNameLeavingTheFolder",
         afterSoundObject(
             R"({"name": "A", "components": [{"type": "ErrProbe", "spawn": "../scenes/Good"}]})"),
         "field 'spawn': no template named '../scenes/Good'"},
        // A failed copy is named as it would have been: by its own name, else by the template's.
        {"UnknownTemplateInstance", afterSoundObject(R"({"name": "A", "children": [{"template": "Nope"}]})"),
         "scenes/Bad.json: object 'A/Nope', field 'template': no template named 'Nope'"},
        {"UnknownTemplateOfANamedChild",
         afterSoundObject(R"({"name": "A", "children": [{"name": "B", "children": [
             {"name": "Gate", "template": "Nope"}]}]})"),
         "scenes/Bad.json: object 'A/B/Gate', field 'template': no template named 'Nope'"},
        {"UnknownTemplateAtTheRoot", afterSoundObject(R"({"template": "Nope"})"),
         "scenes/Bad.json: object 'Nope', field 'template': no template named 'Nope'"},
        {"UnknownKeyBesideAnUnknownTemplate",
         afterSoundObject(R"({"name": "A", "children": [{"template": "Nope", "colour": 1}]})"),
         "scenes/Bad.json: object 'A/Nope': unknown object key 'colour'"},
        {"TemplateNameNotText",
         afterSoundObject(R"({"name": "A", "children": [{"name": "B", "template": 5}]})"),
         "scenes/Bad.json: object 'A/B', field 'template': \"template\" must be a template name"},
        {"TemplateContainsItself", afterSoundObject(R"({"template": "Loop"})"),
         "templates/Loop.json: object 'Loop/Inner/Loop', field 'template': template 'Loop' contains itself"},
        {"TemplatesContainEachOther", afterSoundObject(R"({"template": "Ping"})"),
         "templates/Pong.json: object 'Ping/Pong/Ping', field 'template': template 'Ping' contains itself"},
        {"ErrorInsideTemplateFile",
         afterSoundObject(R"({"name": "A", "children": [{"template": "Broken"}]})"),
         "templates/Broken.json: object 'A/Broken', component 'ErrProbe', field 'nope': unknown field"},
        {"TemplateFileNotJson", afterSoundObject(R"({"template": "NotJson"})"),
         "templates/NotJson.json: not valid JSON"},
        {"TemplateReferenceLeavesItsScope", afterSoundObject(R"({"template": "Outward"})"),
         "templates/Outward.json: object 'Outward', component 'ErrProbe', field 'object': no object 'Early' "
         "inside "
         "template 'Outward'"},
        {"DeepValueInAQuotedField", afterSoundObject(R"({"name": "A", "layer": )" + deepList(200000) + "}"),
         "scenes/Bad.json: lists and objects nested deeper than 256 levels"},
        {"DeepValueInsideATemplate", afterSoundObject(R"({"template": "Deep"})"),
         "templates/Deep.json: lists and objects nested deeper than 256 levels"},
        {"LayerThatWrapsInto32Bits", afterSoundObject(R"({"name": "A", "layer": 4294967305})"),
         "scenes/Bad.json: object 'A', field 'layer': unknown layer 4294967305"},
        {"LayerBeyond64Bits", afterSoundObject(R"({"name": "A", "layer": 18446744073709551625})"),
         "scenes/Bad.json: object 'A', field 'layer': unknown layer"},
        {"IntFieldThatWrapsToMinusTwo",
         afterSoundObject(
             R"({"name": "A", "components": [{"type": "ErrProbe", "count": 18446744073709551614}]})"),
         "object 'A', component 'ErrProbe', field 'count': number out of range: 18446744073709551614"},
        {"IntFieldFractional",
         afterSoundObject(R"({"name": "A", "components": [{"type": "ErrProbe", "count": 8.7}]})"),
         "field 'count': expected a whole number, got 8.7"},
        {"RotationBeyondFloat", afterSoundObject(R"({"name": "A", "rotation": [1e39, 0, 0]})"),
         "scenes/Bad.json: object 'A', field 'rotation': number out of range: [1e+39,0,0]"},
        {"PositionBeyondFloat", afterSoundObject(R"({"name": "A", "position": [0, -1e300, 0]})"),
         "object 'A', field 'position': number out of range"},
        {"ScaleBeyondFloat", afterSoundObject(R"({"name": "A", "scale": [1, 1, 3.5e38]})"),
         "object 'A', field 'scale': number out of range"},
        {"ColourBeyondFloat",
         afterSoundObject(R"({"name": "A", "components": [{"type": "ErrProbe", "tint": [1, 1e39, 0]}]})"),
         "field 'tint': number out of range"},
        {"TemplatesThatMultiplyPastTheObjectLimit", afterSoundObject(R"({"template": "Swarm1"})"),
         "one load may make at most 200000 objects; reached inside templates Swarm1 > Swarm2 > Swarm3"},
        {"TemplateNameOutOfTheFolder", afterSoundObject(R"({"template": "../scenes/Good"})"),
         "field 'template': no template named '../scenes/Good'"},
        {"OverrideOfUnknownFieldOnInstance",
         afterSoundObject(R"({"template": "Sound", "components": [{"type": "ErrProbe", "cuont": 2}]})"),
         "scenes/Bad.json: object 'Sound', component 'ErrProbe', field 'cuont': unknown field"},
    };
}

// Each case starts from the same state: scene Good is running, the templates are in place, and
// scene Bad is listed in the project but has no file yet, because each test writes its own.
class ContentErrors : public ::testing::TestWithParam<ErrorCase> {
  protected:
    void SetUp() override {
        // The scene text refers to the type by this name. The registry is global, so the same
        // registration is made again for each test.
        engine::TypeRegistry::global().add<ErrProbe>("ErrProbe");
        // The order gives the build index: Good is 0, which expectGoodSceneOnly checks.
        folder.writeProject({"Good", "Bad"});
        // One clip does exist, so the UnknownAsset case fails on the name it asks for and not for
        // want of clips altogether.
        folder.write("assets.json", R"({"clips": {"Beep": {}}})");
        // Keeper's probe wakes when this scene loads, before awakesBefore is taken, and Kid makes
        // the later comparison cover a child as well.
        folder.writeScene("Good", R"({"objects": [{"name": "Keeper", "components": [{"type": "ErrProbe"}],
                                                   "children": [{"name": "Kid"}]}]})");
        // Loop reaches itself through Inner, one level further down, so looking at direct children
        // would not find it. The path in the expected error is Loop/Inner/Loop.
        folder.writeTemplate("Loop", R"({"name": "Loop", "children": [{"name": "Inner", "children": [
                                          {"template": "Loop"}]}]})");
        folder.writeTemplate("Ping", R"({"name": "Ping", "children": [{"template": "Pong"}]})");
        // Entered through Ping, the circle closes at the reference in this file, which is why the
        // expected error names templates/Pong.json and the path Ping/Pong/Ping.
        folder.writeTemplate("Pong", R"({"name": "Pong", "children": [{"template": "Ping"}]})");
        // The scene that copies Broken has no fault of its own, so the error must name this
        // template's file and not scenes/Bad.json.
        folder.writeTemplate("Broken",
                             R"({"name": "Broken", "components": [{"type": "ErrProbe", "nope": 1}]})");
        // Ends right after the key, so the text cannot be parsed.
        folder.writeTemplate("NotJson", R"({"name": )");
        // Early does exist in the scene that copies this template. A reference in a template may
        // only reach objects of the same template, so the name must still not be found.
        folder.writeTemplate("Outward", R"({"name": "Outward", "components": [{"type": "ErrProbe",
                                                                              "object": "Early"}]})");
        // The template has no fault; the case that copies it misspells a field in the instance's
        // own component entry, and the error must then name the scene file.
        folder.writeTemplate("Sound", R"({"name": "Sound", "components": [{"type": "ErrProbe"}]})");
        // Puts the excess depth in a template, whose file has to pass the same limit as a scene's.
        folder.writeTemplate("Deep", R"({"name": "Deep", "components": [{"type": "ErrProbe", "offset": )" +
                                         deepList(200000) + "}]}");
        // Each copies the next ten times: a billion objects if nothing stopped it.
        for (int i = 1; i <= 9; ++i) {
            // The chain ends at Swarm9, whose children are plain objects. No template contains
            // itself, so the check for circles finds nothing and only the limit on objects can
            // stop the load.
            const std::string next = i < 9 ? "{\"template\": \"Swarm" + std::to_string(i + 1) + "\"}"
                                           : std::string("{\"name\": \"Bee\"}");
            std::string children = next;
            // Starts at 1 because children already holds the first copy; nine more make ten.
            for (int copy = 1; copy < 10; ++copy) children += ", " + next;
            folder.writeTemplate("Swarm" + std::to_string(i), "{\"name\": \"Swarm" + std::to_string(i) +
                                                                  "\", \"children\": [" + children + "]}");
        }
        // The project, the assets and the templates are on disk by now, since faults in
        // project.json and assets.json are already found during the start.
        folder.start();
        std::string error;
        // A failed ASSERT in SetUp keeps the test body from running, so no case is judged against
        // a Good scene that did not load.
        ASSERT_TRUE(folder.engine().system<engine::SceneManager>().loadNow("Good", error)) << error;
        ASSERT_TRUE(folder.errorLines().empty());
        // Taken once Good has loaded, so the set holds Keeper and Kid, and awakesBefore includes
        // the Awake of Keeper's probe. The pointers are only compared later, not followed.
        for (auto& object : folder.engine().objects()) before.insert(object.get());
        awakesBefore = ErrProbe::awakes;
    }

    // The good scene is untouched and nothing of the bad one exists or woke up.
    void expectGoodSceneOnly() {
        // Comparing addresses instead of names can also reveal a Good scene that was dropped and
        // built again with the same names.
        std::set<GameObject*> now;
        for (auto& object : folder.engine().objects()) now.insert(object.get());
        EXPECT_EQ(now, before);
        // An unchanged count shows that no probe of the bad scene woke up, not even one that was
        // destroyed again before this check.
        EXPECT_EQ(ErrProbe::awakes, awakesBefore);
        EXPECT_EQ(GameObject::Find("Early"), nullptr);
        EXPECT_NE(GameObject::Find("Keeper"), nullptr);
        engine::Scene active = engine::SceneManager::GetActiveScene();
        EXPECT_EQ(active.name, "Good");
        EXPECT_EQ(active.buildIndex, 0);
    }

    testing_support::ContentFolder folder;
    std::set<GameObject*> before;
    int awakesBefore = 0;
};

TEST_P(ContentErrors, NamesThePlaceAndLoadsNothing) {
    const ErrorCase& c = GetParam();
    // Written after the engine has started, which works because a scene's file is read when the
    // scene is asked for.
    folder.writeScene("Bad", c.scene);
    std::string error;
    EXPECT_FALSE(folder.engine().system<engine::SceneManager>().loadNow("Bad", error));
    // Searches for the fragment and does not compare the whole text, since one failed load can
    // list several problems.
    EXPECT_NE(error.find(c.expected), std::string::npos) << "error was:\n" << error;
    expectGoodSceneOnly();
}

TEST_P(ContentErrors, ASwitchAtTheEndOfTheFrameIsRefusedWithTheSameLine) {
    const ErrorCase& c = GetParam();
    folder.writeScene("Bad", c.scene);
    // This is only a request. The switch is tried at the end of the frame that step runs, so the
    // outcome is read from the error channel.
    engine::SceneManager::LoadScene("Bad");
    folder.engine().step(0.02);
    ASSERT_FALSE(folder.errorLines().empty());
    std::string all;
    for (const std::string& line : folder.errorLines()) {
        EXPECT_EQ(line.find('\n'), std::string::npos) << "one problem per line: " << line;
        all += line + "\n";
    }
    EXPECT_NE(all.find(c.expected), std::string::npos) << all;
    expectGoodSceneOnly();
}

// Runs both tests above for each case. The last argument puts the label in the test's name where
// GoogleTest would otherwise put a number.
INSTANTIATE_TEST_SUITE_P(Cases, ContentErrors, ::testing::ValuesIn(errorCases()),
                         [](const ::testing::TestParamInfo<ErrorCase>& info) { return info.param.label; });

TEST(ContentErrorsAll, EveryProblemOfAFileIsListedNotOnlyTheFirst) {
    engine::TypeRegistry::global().add<ErrProbe>("ErrProbe");
    testing_support::ContentFolder folder;
    folder.writeProject({"Bad"});
    // Three faults in two objects. The wrong tag on A must not stop the loader from reading B, and
    // the wrong value for count must not stop it from looking up the reference beside it.
    folder.writeScene("Bad", R"({"objects": [{"name": "A", "tag": "Nope"},
        {"name": "B", "components": [{"type": "ErrProbe", "count": true, "object": "Ghost"}]}]})");
    folder.start();
    std::string error;
    EXPECT_FALSE(folder.engine().system<engine::SceneManager>().loadNow("Bad", error));
    EXPECT_NE(error.find("object 'A', field 'tag': unknown tag 'Nope'"), std::string::npos) << error;
    EXPECT_NE(error.find("object 'B', component 'ErrProbe', field 'count': expected a whole number"),
              std::string::npos)
        << error;
    EXPECT_NE(error.find("object 'B', component 'ErrProbe', field 'object': no object at path 'Ghost'"),
              std::string::npos)
        << error;
    // No other scene was loaded before, so a failed load has to leave the engine with no objects
    // at all.
    EXPECT_TRUE(folder.engine().objects().empty());
}

// Each problem is one entry on the error channel, however the scene or template was asked for.
TEST(ContentErrorsAll, EachProblemIsOneEntryOnTheErrorChannel) {
    engine::TypeRegistry::global().add<ErrProbe>("ErrProbe");
    testing_support::ContentFolder folder;
    folder.writeProject({"Good", "Bad"});
    folder.writeScene("Good", R"({"objects": [{"name": "Keeper"}]})");
    folder.writeScene("Bad",
                      R"({"objects": [{"name": "A", "tag": "Nope"}, {"name": "B", "layer": "Nope"}]})");
    // Carries both faults on one object, where the scene of the same name spreads them over two;
    // either way they must come out as two entries.
    folder.writeTemplate("Bad", R"({"name": "Bad", "tag": "Nope", "layer": "Nope"})");
    struct Case {
        const char* label;
        // A plain function pointer, which works because the lambdas below capture nothing; the
        // engine reaches them as the argument.
        void (*ask)(engine::Engine&);
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {"LoadScene", [](engine::Engine&) { engine::SceneManager::LoadScene("Bad"); },
         "scenes/Bad.json: object 'A', field 'tag': unknown tag 'Nope'",
         "scenes/Bad.json: object 'B', field 'layer': unknown layer \"Nope\""},
        {"LoadSceneAsync", [](engine::Engine&) { engine::SceneManager::LoadSceneAsync("Bad"); },
         "scenes/Bad.json: object 'A', field 'tag': unknown tag 'Nope'",
         "scenes/Bad.json: object 'B', field 'layer': unknown layer \"Nope\""},
        {"Instantiate",
         [](engine::Engine& e) {
             std::string error;
             // The template must be found although its tag and layer are wrong; the two problems
             // are expected on the error channel once it is copied. If null came back, the throw
             // would end the test with the reason before the pointer is used.
             engine::Template* bad = e.system<engine::SceneManager>().assets().findTemplate("Bad", error);
             if (!bad) throw std::runtime_error(error);
             engine::Object::Instantiate(*bad);
         },
         "templates/Bad.json: object 'Bad', field 'tag': unknown tag 'Nope'",
         "templates/Bad.json: object 'Bad', field 'layer': unknown layer \"Nope\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each way of asking gets its own start. The comparison at the end is exact, so lines left
        // over from the pass before would make it fail.
        folder.start();
        std::string error;
        ASSERT_TRUE(folder.engine().system<engine::SceneManager>().loadNow("Good", error)) << error;
        c.ask(folder.engine());
        // Several frames give the deferred loads time to run, and would also show a problem that
        // is reported again in a later frame.
        for (int i = 0; i < 3; ++i) folder.engine().step(0.02);
        // The whole list is compared, so a repeated entry, an added summary line or a different
        // order makes the test fail.
        EXPECT_EQ(folder.errorLines(), (std::vector<std::string>{c.first, c.second}));
    }
}

// The text of one or both setup files and what must be said about them. Empty assets text means
// that no assets.json is written, so a case about the project has no second file that could be at
// fault.
struct SetupCase {
    const char* label;
    std::string project;  // project.json text
    std::string assets;   // assets.json text, empty for none
    std::string expected;
};
void PrintTo(const SetupCase& c, std::ostream* out) { *out << c.label; }

// Holds no state: the files differ from case to case and must be there before the start, so the
// folder lives in the test body.
class ContentSetupErrors : public ::testing::TestWithParam<SetupCase> {};

// Problems in the project or asset files reach the error channel as soon as the engine starts.
TEST_P(ContentSetupErrors, AreWrittenToTheErrorChannelAtStart) {
    const SetupCase& c = GetParam();
    testing_support::ContentFolder folder;
    folder.write("project.json", c.project);
    if (!c.assets.empty()) folder.write("assets.json", c.assets);
    folder.start();
    // A single fault in either file is enough to keep the content from counting as loaded.
    EXPECT_FALSE(folder.engine().system<engine::SceneManager>().contentLoaded());
    std::string all;
    for (auto& line : folder.errorLines()) all += line + "\n";
    EXPECT_NE(all.find(c.expected), std::string::npos) << "error lines:\n" << all;
}

// A valid project with no scenes, for the cases whose fault is in assets.json, so that nothing in
// the project can be reported in its place.
const std::string kGoodProject = R"({"scenes": []})";

// Layer numbers run from 0 to 31 and must be checked before they are narrowed: 4294967305 is 2^32
// + 9 and would pass as 9 in 32 bits, and 8.7 would pass as 8 if cut to an integer. 40, -1 and
// 1e300 are plainly outside the range. Where the expected text is just "project.json: ", the case
// fixes the file that is blamed and leaves the wording open.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentSetupErrors,
    ::testing::Values(
        SetupCase{"ProjectNotJson", R"({"scenes": [)", "", "project.json: not valid JSON"},
        SetupCase{"ProjectWithoutScenes", R"({"tags": []})", "", "project.json: "},
        SetupCase{"LayerOutOfRange", R"({"scenes": [], "layers": {"Deep": 40}})", "",
                  "project.json: layer 'Deep' must be 0 to 31"},
        SetupCase{"LayerThatWrapsInto32Bits", R"({"scenes": [], "layers": {"Deep": 4294967305}})", "",
                  "project.json: layer 'Deep' must be 0 to 31 (a whole number), got 4294967305"},
        SetupCase{"LayerFractional", R"({"scenes": [], "layers": {"Deep": 8.7}})", "",
                  "project.json: layer 'Deep' must be 0 to 31 (a whole number), got 8.7"},
        SetupCase{"LayerBeyondDouble", R"({"scenes": [], "layers": {"Deep": 1e300}})", "",
                  "project.json: layer 'Deep' must be 0 to 31"},
        SetupCase{"LayerNegative", R"({"scenes": [], "layers": {"Deep": -1}})", "",
                  "project.json: layer 'Deep' must be 0 to 31"},
        SetupCase{"AdsNotAnObject", R"({"scenes": [], "ads": 90})", "",
                  "project.json: ads must be an object, got 90"},
        SetupCase{"AdsUnknownSetting", R"({"scenes": [], "ads": {"bannerSeconds": 3}})", "",
                  "project.json: ads has no setting 'bannerSeconds'"},
        SetupCase{"AdsNegativeSeconds", R"({"scenes": [], "ads": {"interstitialMinInterval": -1}})", "",
                  "project.json: ads.interstitialMinInterval must be seconds, 0 or more, got -1"},
        SetupCase{"AdsSecondsAsText", R"({"scenes": [], "ads": {"interstitialStartDelay": "60"}})", "",
                  "project.json: ads.interstitialStartDelay must be seconds, 0 or more, got \"60\""},
        SetupCase{"SceneOutsideTheContentFolder", R"({"scenes": ["Good", "../../outside"]})", "",
                  "project.json: scene \"../../outside\" is not a plain file name inside scenes/"},
        SetupCase{"ProjectNestedTooDeep", R"({"scenes": [], "tags": )" + deepList(100000) + "}", "",
                  "project.json: lists and objects nested deeper than 256 levels"},
        SetupCase{"AssetsNestedTooDeep", kGoodProject,
                  R"({"clips": {"Beep": {"x": )" + deepList(100000) + "}}}",
                  "assets.json: lists and objects nested deeper than 256 levels"},
        SetupCase{"AssetsNotJson", kGoodProject, R"({"clips": )", "assets.json: not valid JSON"},
        SetupCase{"UnknownAssetKind", kGoodProject, R"({"sounds": {}})",
                  "assets.json: unknown asset kind 'sounds'"},
        SetupCase{"UnknownAssetProperty", kGoodProject, R"({"clips": {"Beep": {"pitch": 2}}})",
                  "assets.json: clips 'Beep': pitch: unknown key in a clip"},
        SetupCase{"WrongAssetValue", kGoodProject, R"({"textures": {"T": {"width": "wide"}}})",
                  "assets.json: textures 'T': width: expected a whole number"},
        SetupCase{"SpriteOfUnknownTexture", kGoodProject, R"({"sprites": {"S": {"texture": "Nope"}}})",
                  "assets.json: sprites 'S': no texture named 'Nope'"}),
    [](const ::testing::TestParamInfo<SetupCase>& info) { return info.param.label; });

}  // namespace

// Only regular files are content: a folder or a pipe where a file should be is one clear error,
// never an abort or a wait for a writer that never comes.
struct NotAFileCase {
    const char* label;
    std::string file;  // under the content root
    bool pipe;         // else a folder
    std::string expected;
};
void PrintTo(const NotAFileCase& c, std::ostream* out) { *out << c.label; }

class ContentNotAFile : public ::testing::TestWithParam<NotAFileCase> {};

// Writes a full set of sound files, puts a folder or a pipe in the place of one of them, then
// starts the engine and, if it can, loads the scene. The error may come from the start or from the
// load, so both sources are joined into one text before the search.
TEST_P(ContentNotAFile, IsOneClearError) {
    const NotAFileCase& c = GetParam();
    testing_support::ContentFolder folder;
    folder.writeProject({"Bad"});
    folder.write("assets.json", "{}");
    // Bad copies template T, so loading the scene also opens templates/T.json. Without this the
    // two template cases would not touch the file they replace.
    folder.writeScene("Bad", R"({"objects": [{"template": "T"}]})");
    folder.writeTemplate("T", R"({"name": "T"})");
    const std::filesystem::path path = std::filesystem::path(folder.root()) / c.file;
    // The sound file has to go first: mkfifo fails on a path that exists, and a folder cannot be
    // created where a file stands.
    std::filesystem::remove(path);
    // Mode 0600 lets the owner read and write the pipe, so a refusal comes from the kind of file
    // and not from its permissions. In the other branch create_directories makes the path itself a
    // folder, with another folder in it.
    if (c.pipe)
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    else
        std::filesystem::create_directories(path / "inside");
    folder.start();
    std::string all;
    auto& scenes = folder.engine().system<engine::SceneManager>();
    std::string error;
    // A wrong project.json or assets.json already fails at the start, and then there is nothing to
    // load. A wrong scene or template gets past the start and must be refused here.
    if (scenes.contentLoaded()) {
        EXPECT_FALSE(scenes.loadNow("Bad", error));
    }
    for (auto& line : folder.errorLines()) all += line + "\n";
    // loadNow hands its problems back in error, so they are added to what the start wrote to the
    // channel.
    all += error;
    EXPECT_NE(all.find(c.expected), std::string::npos) << all;
}

// The four files the test writes, each replaced once by a folder and once by a pipe. A folder has
// its own wording; a pipe gets the general one about regular files, so the flag and the expected
// text must agree.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentNotAFile,
    ::testing::Values(
        NotAFileCase{"ProjectIsAFolder", "project.json", false, "project.json: is a folder, not a file"},
        NotAFileCase{"ProjectIsAPipe", "project.json", true, "project.json: is not a regular file"},
        NotAFileCase{"AssetsIsAFolder", "assets.json", false, "assets.json: is a folder, not a file"},
        NotAFileCase{"AssetsIsAPipe", "assets.json", true, "assets.json: is not a regular file"},
        NotAFileCase{"SceneIsAFolder", "scenes/Bad.json", false, "scenes/Bad.json: is a folder, not a file"},
        NotAFileCase{"SceneIsAPipe", "scenes/Bad.json", true, "scenes/Bad.json: is not a regular file"},
        NotAFileCase{"TemplateIsAFolder", "templates/T.json", false,
                     "templates/T.json: is a folder, not a file"},
        NotAFileCase{"TemplateIsAPipe", "templates/T.json", true, "templates/T.json: is not a regular file"}),
    [](const ::testing::TestParamInfo<NotAFileCase>& info) { return info.param.label; });
