// Bad inputs through the real game executable: each ends with its exit code and one clear line,
// and the save is left as it was wherever nothing should have written it.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/GameProcess.h"
#include "tests/support/SaveFiles.h"

namespace {

namespace fs = std::filesystem;
using app::test::GameProcessResult;
using app::test::RunProcess;
using testing_support::RawExec;
using testing_support::ReadBytes;
using testing_support::WriteBytes;

// A file that will not open, a missing table and a missing key all give -1, so a lost row fails
// the comparison with 900. The key is pasted between the quotes as it stands, so pass one without
// a quote mark.
int SavedValue(const fs::path& path, const std::string& key) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    int value = -1;
    const std::string sql = "SELECT value FROM prefs WHERE key = '" + key + "'";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        value = sqlite3_column_int(statement, 0);
    }
    // The statement goes first, because sqlite3_close refuses to close a connection that still has
    // one; finalizing the null left by a failed prepare does nothing.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return value;
}

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// A depth of 3 gives [[[]]], which is valid JSON, so only the nesting depth can be refused.
std::string DeepList(int depth) {
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

// A small content folder, a save with the player's cash in it, and the paths to hand the game.
class GameRun {
  public:
    GameRun() {
        std::string pattern = (fs::temp_directory_path() / "ironshift-exe-XXXXXX").string();
        // mkdtemp replaces the X's inside the buffer it is given, so the pattern has to be a
        // writable string; the new folder is this run's own, so tests running side by side do not
        // meet.
        dir = mkdtemp(pattern.data());
        content = dir / "content";
        save = dir / "save" / "prefs.db";
        WriteBytes(content / "project.json", R"({"scenes": ["Main"], "layers": {"Props": 8}})");
        // Props is declared in the project file above, so this starting content loads and a case
        // has only the fault it adds.
        WriteBytes(content / "scenes" / "Main.json", R"({"objects": [{"name": "Crate", "layer": "Props"}]})");
        fs::create_directories(save.parent_path());
        // As the game leaves it: in write-ahead mode.
        RawExec(save,
                "PRAGMA journal_mode=WAL; CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                "INSERT INTO prefs VALUES('cash', 900);");
    }
    ~GameRun() {
        std::error_code ec;
        // The error_code overload reports a failed delete instead of throwing; an exception
        // leaving a destructor would end the test program.
        fs::remove_all(dir, ec);
    }

    // Runs the game with these arguments after the usual ones; returns its exit code.
    int operator()(const std::vector<std::string>& extra) {
        std::vector<std::string> args = {
            IRONSHIFT_EXE,    "--headless", "--frames",    "3",     "--content",
            content.string(), "--prefs",    save.string(), "--log", (dir / "debug.log").string()};
        // Depends on --headless standing right after the program path.
        if (!headless) args.erase(args.begin() + 1);
        // Extra arguments come last, so a repeated option, such as --frames 20, follows its
        // default.
        args.insert(args.end(), extra.begin(), extra.end());
        const GameProcessResult result = RunProcess(std::move(args), dir / "output.txt");
        output = result.output;
        return result.exitCode;
    }

    fs::path dir, content, save;
    std::string output;
    bool headless = true;  // false: in the window (the tests run under a virtual display)
};

struct BadInput {
    const char* label;
    std::function<std::vector<std::string>(GameRun&)> prepare;  // returns the extra arguments
    int exitCode;
    std::string line;  // appears exactly once in the output
    // False skips the cash check as well, which cannot hold where the case itself replaces the
    // save.
    bool saveUntouched;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in BadInput's namespace;
// without it a failure would show the struct's raw bytes.
void PrintTo(const BadInput& c, std::ostream* out) { *out << c.label; }

class ExecutableBadInput : public testing::TestWithParam<BadInput> {};

TEST_P(ExecutableBadInput, EndsWithOneClearLineAndTheSaveAsItShouldBe) {
    const BadInput& c = GetParam();
    GameRun run;
    const std::vector<std::string> extra = c.prepare(run);
    // Taken after prepare, so what the case itself did to the save counts as the starting state.
    const std::string saveBefore = ReadBytes(run.save);
    EXPECT_EQ(run(extra), c.exitCode) << run.output;
    EXPECT_EQ(Count(run.output, c.line), 1u) << run.output;
    if (c.saveUntouched) {
        // In write-ahead mode a commit can sit in a side file while the main file's bytes stay the
        // same, so the value is read through SQLite too. Comparing inside EXPECT_TRUE keeps a
        // failure from printing both files in full.
        EXPECT_TRUE(ReadBytes(run.save) == saveBefore) << "the save changed";
        EXPECT_EQ(SavedValue(run.save, "cash"), 900);
    }
}

// Scene Main with one object described by `object`.
std::function<std::vector<std::string>(GameRun&)> MainObject(std::string object) {
    // Copies the text, because the returned function runs long after the parameter is gone.
    return [object](GameRun& run) {
        WriteBytes(run.content / "scenes" / "Main.json", R"({"objects": [)" + object + "]}");
        return std::vector<std::string>{};
    };
}

// Leaves the starting content and save as they are, so the arguments are the only fault.
std::function<std::vector<std::string>(GameRun&)> Args(std::vector<std::string> args) {
    return [args](GameRun&) { return args; };
}

// Exit code 2 goes with bad arguments and a bad save, 1 with bad content and with recordings that
// cannot be read or written. Two numbers lie outside a type's range: 4294967305 is 2^32 + 9 and
// would become layer 9 if cut to 32 bits, and 1e39 fits a double but not a float, which ends near
// 3.4e38. Labels become test names, so keep them unique and to letters and digits.
const BadInput kBadInputs[] = {
    {"SecondsNotANumber", Args({"--seconds", "nan"}), 2, "--seconds takes a number of seconds above 0", true},
    {"SecondsEndless", Args({"--seconds", "inf"}), 2, "--seconds takes a number of seconds above 0", true},
    {"SecondsZero", Args({"--seconds", "0"}), 2, "--seconds takes a number of seconds above 0", true},
    {"EmptySceneName", Args({"--scene", ""}), 2, "--scene needs a value, not an empty text", true},
    {"EmptyContentFolder", Args({"--content", ""}), 2, "--content needs a value, not an empty text", true},
    {"DeepValueInAScene", MainObject(R"({"name": "Crate", "layer": )" + DeepList(200000) + "}"), 1,
     "scenes/Main.json: lists and objects nested deeper than 256 levels", true},
    {"LayerThatWraps", MainObject(R"({"name": "Crate", "layer": 4294967305})"), 1,
     "object 'Crate', field 'layer': unknown layer 4294967305", true},
    {"RotationBeyondFloat", MainObject(R"({"name": "Crate", "rotation": [1e39, 0, 0]})"), 1,
     "object 'Crate', field 'rotation': number out of range", true},
    {"SceneIsAFolder",
     [](GameRun& run) {
         fs::remove(run.content / "scenes" / "Main.json");
         fs::create_directories(run.content / "scenes" / "Main.json");
         return std::vector<std::string>{};
     },
     1, "scenes/Main.json: is a folder, not a file", true},
    {"ProjectIsAPipe",
     [](GameRun& run) {
         fs::remove(run.content / "project.json");
         // Opening a pipe for reading normally waits for a writer, and none ever comes here, so a
         // game that opened it without looking first would hang rather than exit.
         mkfifo((run.content / "project.json").c_str(), 0600);
         return std::vector<std::string>{};
     },
     1, "project.json: is not a regular file", true},
    {"AssetsNestedTooDeep",
     [](GameRun& run) {
         WriteBytes(run.content / "assets.json", R"({"materials": )" + DeepList(100000) + "}");
         return std::vector<std::string>{};
     },
     1, "assets.json: lists and objects nested deeper than 256 levels", true},
    {"BuildListLeavesTheContentFolder",
     [](GameRun& run) {
         WriteBytes(run.content / "project.json", R"({"scenes": ["../../outside"]})");
         // From content/scenes the name leads up two folders to this very file, which holds a
         // valid empty scene, so it takes the check of the name to stop the load.
         WriteBytes(run.dir / "outside.json", R"({"objects": []})");
         return std::vector<std::string>{};
     },
     1, R"(scene "../../outside" is not a plain file name inside scenes/)", true},
    {"TemplatesThatMultiply",
     [](GameRun& run) {
         // Nine templates with ten children each, the last holding Bees, would multiply to 10^9
         // Bees. The first Swarm2 alone would bring 10^8 of them, so the limit of 200000 is
         // reached inside it.
         for (int i = 1; i <= 9; ++i) {
             const std::string next = i < 9 ? "{\"template\": \"Swarm" + std::to_string(i + 1) + "\"}"
                                            : std::string("{\"name\": \"Bee\"}");
             std::string children = next;
             for (int copy = 1; copy < 10; ++copy) children += ", " + next;
             WriteBytes(run.content / "templates" / ("Swarm" + std::to_string(i) + ".json"),
                        "{\"name\": \"Swarm" + std::to_string(i) + "\", \"children\": [" + children + "]}");
         }
         WriteBytes(run.content / "scenes" / "Main.json", R"({"objects": [{"template": "Swarm1"}]})");
         return std::vector<std::string>{};
     },
     1, "one load may make at most 200000 objects; reached inside templates Swarm1 > Swarm2", true},
    {"SaveIsAFolder",
     [](GameRun& run) {
         // Changing save also changes the usual --prefs argument, so both --prefs on the command
         // line name the folder.
         run.save = run.dir / "save-folder";
         fs::create_directories(run.save / "keep-me");
         return std::vector<std::string>{"--prefs", run.save.string()};
     },
     2, "is not a regular file; the file is left as it is", false},
    {"SaveDamaged",
     [](GameRun& run) {
         WriteBytes(run.save, std::string(8192, 'x'));
         return std::vector<std::string>{};
     },
     2, "is damaged (file is not a database); moved it to", false},
    {"ReplayCutShort",
     [](GameRun& run) {
         WriteBytes(run.dir / "run.rec",
                    "ironshift input recording 1\nseed 1\nscene Main\nfixed-step-ns 20000000\nmax-step-ns "
                    "333333333\n"
                    "frames 2\nframe 16666667\nkey W down\n");
         return std::vector<std::string>{"--replay", (run.dir / "run.rec").string()};
     },
     1, "run.rec: cut short in frame 1 of 2: no 'end' line", true},
    {"ReplayDamaged",
     [](GameRun& run) {
         // The pad-axis line is the eighth: six header lines and the frame line come before it,
         // which gives the :8 in the message.
         WriteBytes(run.dir / "run.rec",
                    "ironshift input recording 1\nseed 1\nscene Main\nfixed-step-ns 20000000\nmax-step-ns "
                    "333333333\n"
                    "frames 1\nframe 16666667\npad-axis 0 LeftX lots\nend 1\n");
         return std::vector<std::string>{"--replay", (run.dir / "run.rec").string()};
     },
     1, "run.rec:8: frame 0: field 'value': 'lots' is not a number", true},
    {"ReplayMissing", Args({"--replay", "/nonexistent/run.rec"}), 1,
     "/nonexistent/run.rec: cannot open the recording", true},
    {"ReplayWithASeed", Args({"--replay", "x.rec", "--seed", "4"}), 2,
     "--replay takes the seed from its recording; leave out --seed", true},
    {"RecordAndReplay", Args({"--replay", "x.rec", "--record", "y.rec"}), 2,
     "--record and --replay cannot go together", true},
    {"RecordIntoAFolder",
     [](GameRun& run) {
         fs::create_directories(run.dir / "rec-folder");
         return std::vector<std::string>{"--record", (run.dir / "rec-folder").string()};
     },
     1, "cannot write the recording", true},
};

INSTANTIATE_TEST_SUITE_P(Cases, ExecutableBadInput, testing::ValuesIn(kBadInputs),
                         [](const auto& info) { return info.param.label; });

// The save's bad rows go, its good ones stay and reach the next run.
TEST(ExecutableSave, BadRowIsDroppedAndTheCashStays) {
    GameRun run;
    // SQLite turns text into a number in an INTEGER column only where it reads as one, so 'three'
    // is stored as text.
    RawExec(run.save, "INSERT INTO prefs VALUES('lives', 'three');");
    EXPECT_EQ(run({}), 2) << run.output;
    EXPECT_EQ(Count(run.output, "the value of 'lives' is text, not an integer"), 1u) << run.output;
    EXPECT_EQ(SavedValue(run.save, "cash"), 900);
    // The second run ends with 0 only if the first really removed the row instead of just passing
    // over it.
    EXPECT_EQ(run({}), 0) << run.output;
}

// The starting content and save alone give exit code 0, so the codes expected elsewhere come from
// what a case adds.
TEST(ExecutableSave, GoodRunKeepsTheSave) {
    GameRun run;
    EXPECT_EQ(run({}), 0) << run.output;
    EXPECT_EQ(SavedValue(run.save, "cash"), 900);
}

// A recorded run and its replay end in the same state; the replay leaves the player's save alone.
TEST(ExecutableRecording, AReplayEndsInTheRecordedStateAndLeavesTheSaveAlone) {
    GameRun run;
    const std::string file = (run.dir / "run.rec").string();
    ASSERT_EQ(run({"--record", file, "--seed", "77"}), 0) << run.output;
    const auto stateOf = [](const std::string& output) {
        const auto at = output.find(", state ");
        // The marker takes 8 of the 25 characters, so 17 of the state's text are compared and
        // whatever follows is left out.
        return at == std::string::npos ? std::string("none") : output.substr(at, 25);
    };
    const std::string recorded = stateOf(run.output);
    // Without this, two outputs with no state would compare equal as "none".
    ASSERT_NE(recorded, "none") << run.output;
    const std::string recording = ReadBytes(file);
    EXPECT_NE(recording.find("seed 77\nscene Main\n"), std::string::npos) << recording;
    EXPECT_NE(recording.find("pref 900 cash\n"), std::string::npos) << recording;

    // The save now holds 5 and the recording 900, so a replay that stored its recorded cash would
    // show in the comparison below.
    RawExec(run.save, "UPDATE prefs SET value = 5 WHERE key = 'cash';");
    const std::string saveBefore = ReadBytes(run.save);
    ASSERT_EQ(run({"--replay", file}), 0) << run.output;
    EXPECT_EQ(stateOf(run.output), recorded);
    EXPECT_NE(run.output.find("replayed headless"), std::string::npos) << run.output;
    EXPECT_TRUE(ReadBytes(run.save) == saveBefore) << "the replay wrote the save";
}

// The window lays its UI out to draw it; a headless replay of a windowed run must end the same.
TEST(ExecutableRecording, ARunRecordedInTheWindowReplaysHeadlessToTheSameState) {
    GameRun run;
    // Both runs below load this scene, since they share one GameRun and its content folder.
    WriteBytes(run.content / "scenes" / "Main.json", R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Play", "components": [
          {"type": "RectTransform", "anchoredPosition": [-100, -100], "sizeDelta": [100, 50]},
          {"type": "Image"}]}]}]})");
    const std::string file = (run.dir / "run.rec").string();
    run.headless = false;
    ASSERT_EQ(run({"--record", file, "--frames", "20", "--fps", "0"}), 0) << run.output;
    const auto stateOf = [](const std::string& output) {
        const auto at = output.find(", state ");
        return at == std::string::npos ? std::string("none") : output.substr(at, 25);
    };
    const std::string recorded = stateOf(run.output);
    ASSERT_NE(recorded, "none") << run.output;
    run.headless = true;
    ASSERT_EQ(run({"--replay", file, "--frames", "20"}), 0) << run.output;
    EXPECT_EQ(stateOf(run.output), recorded) << run.output;
}

}  // namespace
