/*
 * Runs the real game window over small scenes written to a temporary folder, and checks what a
 * player would see and cause. The fixture writes the content, starts an engine on it, loads the
 * "Test" scene and opens the window. A test then queues SDL events or changes settings, calls
 * frame() to have them take effect, and looks at engine state or at pixels read back from the
 * window. Where a window cannot be opened and the machine offers no display, the tests are skipped
 * instead of failed.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "../GlTestFixture.h"
#include "app/render/Screenshot.h"
#include "app/view/GameWindow.h"
#include "platform/character/ThirdPersonCamera.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Describe.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/minimap/Minimap.h"
#include "platform/replay/InputRecording.h"
#include "platform/replay/InputReplay.h"
#include "platform/settings/PlayerSettings.h"
#include "platform/ui/UiTesting.h"
#include "support/TestEngine.h"
#include "tests/app/view/SdlEvents.h"

namespace app::test {
namespace {

// A behaviour the test scene's button calls.
class ClickCounter : public engine::Behaviour {
  public:
    // Static because the scene creates the behaviour from its JSON, so the tests hold no pointer
    // to it. The count outlives a test, which is why SetUp sets it back to zero.
    static inline int clicks = 0;
    // The name given here is the one the button's onClick entry in kScene uses; the two strings
    // must stay the same.
    static void describe(engine::Describe<ClickCounter>& d) { d.method("Clicked", &ClickCounter::Clicked); }
    void Clicked() { ++clicks; }
};

// The scene's offsets are in pixels and do not scale, so a much smaller window could lose the
// button or the label over its edge.
constexpr int kWidth = 400;
constexpr int kHeight = 300;

// Camera at (0, 0, -5) looking at a red cube, lit from behind the camera; a canvas in screen pixels
// with a blue button left of centre and a yellow label right of centre, both below the cube.
constexpr const char* kScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -5], "components": [{"type": "Camera"}]},
  {"name": "Sun", "components": [{"type": "Light"}]},
  {"name": "Cube", "components": [{"type": "MeshRenderer", "mesh": "Box", "material": "Red"}]},
  {"name": "Clicker", "components": [{"type": "ClickCounter"}]},
  {"name": "Canvas", "components": [{"type": "Canvas", "scaleMode": "ConstantPixelSize"}],
   "children": [
     {"name": "Play", "components": [
        {"type": "RectTransform", "anchoredPosition": [-100, -100], "sizeDelta": [100, 50]},
        {"type": "Image", "color": "#2080FF"},
        {"type": "Button", "onClick": [{"target": "Clicker", "component": "ClickCounter", "method": "Clicked"}]}]},
     {"name": "Label", "components": [
        {"type": "RectTransform", "anchoredPosition": [100, -100], "sizeDelta": [160, 40]},
        {"type": "Text", "text": "Hello", "fontSize": 28, "color": "#FFFF00", "alignment": "MiddleCenter"}]}]}]})";

// A square minimap at the top right over a green HUD strip, and a modal panel over everything.
constexpr const char* kMapScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -5], "components": [{"type": "Camera"}]},
  {"name": "Map", "components": [{"type": "Minimap", "circular": false}]},
  {"name": "Hud", "components": [{"type": "Canvas"}], "children": [
     {"name": "Strip", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Image", "color": "#00FF00"}]}]},
  {"name": "Panel", "components": [{"type": "Canvas", "sortingOrder": 30, "modal": true}], "children": [
     {"name": "Cover", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Image", "color": "#FF00FF"}]}]}]})";

// A camera orbiting a marker as in play: it asks for the mouse captured.
constexpr const char* kLookScene = R"({"objects": [
  {"name": "Marker"},
  {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"},
     {"type": "ThirdPersonCamera", "target": "Marker", "collisionRadius": 0}]}]})";

// Tells a machine that cannot show a window from one where opening it went wrong. A non-empty
// DISPLAY is enough; otherwise some folder on the PATH must hold xvfb-run.
bool displayPossible() {
    const char* display = std::getenv("DISPLAY");
    if (display != nullptr && display[0] != '\0') return true;
    const char* path = std::getenv("PATH");
    // getenv answers null for an unset variable, and a std::string must not be built from null.
    std::string rest = path != nullptr ? path : "";
    for (std::size_t start = 0; start <= rest.size();) {
        // The last entry has no colon after it, so find gives npos and min cuts that to the
        // length. For "/bin:/usr/bin" the ends are 4 and 13; start then becomes 14, past the
        // length, and the loop stops.
        const std::size_t end = std::min(rest.find(':', start), rest.size());
        if (std::filesystem::exists(std::filesystem::path(rest.substr(start, end - start)) / "xvfb-run"))
            return true;
        start = end + 1;
    }
    return false;
}

// Gives each test its own content folder, engine and window. A failure or skip in SetUp keeps the
// test body from running, but TearDown still runs, so it has to cope with a window that was never
// made.
class GameWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Must come before the scene is loaded, since kScene names this type.
        engine::TypeRegistry::global().add<ClickCounter>("ClickCounter");
        ClickCounter::clicks = 0;
        // The process id and the test's name keep tests that run side by side out of each other's
        // files, and let TearDown delete the whole folder.
        root_ = std::filesystem::temp_directory_path() /
                ("ironshift-window-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root_ / "scenes");
        // These names are the ones loadNow is given, and each has its file under scenes/.
        write("project.json", R"({"scenes": ["Test", "Look", "Map"]})");
        write("assets.json", R"({"materials": {"Red": {"color": [0.9, 0.1, 0.1]}},
                                "meshes": {"Box": {"primitive": "Cube"}}})");
        write("scenes/Test.json", kScene);
        write("scenes/Look.json", kLookScene);
        write("scenes/Map.json", kMapScene);
        // Started only now, when the content it is pointed at is complete.
        engine_ = testing_support::startEngine(engine::EngineOptions{.contentRoot = root_.string()});
        std::string error;
        ASSERT_TRUE(engine_->system<engine::SceneManager>().loadNow("Test", error)) << error;
        try {
            WindowConfig config;
            config.width = kWidth;
            config.height = kHeight;
            config.vsync = false;
            config.gles = app::test::testOnGles();
            // Sound is switched off, so the tests need no audio device.
            window_ = std::make_unique<GameWindow>(*engine_, config, AudioDeviceConfig{.enabled = false});
        } catch (const std::exception& e) {
            // Skips only where no display could be had. Anywhere else the same exception is a
            // failure, so a broken window cannot pass as a skipped test.
            if (!displayPossible())
                GTEST_SKIP() << "no display and no xvfb-run: cannot open a GL window (" << e.what() << ")";
            FAIL() << "cannot open the game window: " << e.what();
        }
    }

    void TearDown() override {
        // The window was built on a reference to the engine, so it goes first. Resetting an empty
        // pointer does nothing, which covers a SetUp that stopped early.
        window_.reset();
        engine_.reset();
        std::error_code ec;
        // The error_code form reports a failed removal without throwing, so leftovers do not fail
        // the test.
        std::filesystem::remove_all(root_, ec);
    }

    void write(const std::string& relative, const std::string& text) {
        // The stream is a temporary: the file is written out and closed when the statement ends,
        // before anything reads it. The folder must already exist.
        std::ofstream(root_ / relative) << text;
    }

    PixelImage frameAndCapture() {
        // The capture is asked for before the frame it is to show. Each call therefore moves the
        // game on by one frame.
        window_->captureNextFrame();
        window_->frame(1.0 / 60.0);
        const PixelImage& shot = window_->lastCapture();
        // With the variable set, each call writes to the same file name, so the picture left over
        // is that of the latest capture.
        if (const char* dir = std::getenv("IRONSHIFT_TEST_SHOTS"); dir != nullptr && dir[0] != '\0') {
            std::filesystem::create_directories(dir);
            Screenshot::writePng(shot, (std::filesystem::path(dir) / "game_window.png").string());
        }
        return shot;
    }

    // The element's centre in window coordinates (top-left origin).
    std::pair<int, int> windowPointOf(const char* path) {
        engine::Vector2 centre;
        // The engine counts y from the bottom and SDL from the top: in a window 300 high, a centre
        // at y = 50 becomes 250. Screen::height() must be up to date for this, so the tests run a
        // frame first.
        const std::string problem = engine::UiTesting::reachableCentre(*engine_, path, centre);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this method has to
        // return one.
        EXPECT_EQ(problem, "");
        return {static_cast<int>(centre.x),
                static_cast<int>(static_cast<float>(engine::Screen::height()) - centre.y)};
    }

    // Looked up on each call, since a test may replace the window.
    SDL_Window* sdl() { return window_->window().sdlWindow(); }
    // The test:: prefix is needed: inside the class, the member of the same name hides the free
    // function.
    void pushMouseButton(Uint32 type, int x, int y) { test::pushMouseButton(sdl(), type, x, y); }
    // The position stays at the window's centre and only the relative motion varies, which is what
    // a captured mouse reports.
    void pushMouseMotion(int dx, int dy) { test::pushMouseMotion(sdl(), kWidth / 2, kHeight / 2, dx, dy); }
    void pushKey(Uint32 type, SDL_Keycode key) { test::pushKey(sdl(), type, key); }

    std::filesystem::path root_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<GameWindow> window_;
};

TEST_F(GameWindowTest, DrawsTheLitCubeAgainstTheSkyWithTheUiOverIt) {
    window_->frame(1.0 / 60.0);
    const PixelImage shot = frameAndCapture();
    ASSERT_EQ(shot.width(), kWidth);
    ASSERT_EQ(shot.height(), kHeight);

    // The cube's limits are loose because its shade depends on the lighting. The button further
    // down is drawn in its plain colour, #2080FF, and is held to within 3.
    const Rgba8 cube = shot.at(kWidth / 2, kHeight / 2);
    EXPECT_GT(cube.r, 120) << "the lit face of the red cube";
    EXPECT_LT(cube.g, 60);
    EXPECT_LT(cube.b, 60);
    const Rgba8 sky = shot.at(5, 5);
    EXPECT_GT(sky.b, sky.r + 30) << "blue sky above, not a cleared frame";

    const auto [bx, by] = windowPointOf("Canvas/Play");
    const Rgba8 button = shot.at(bx, by);
    EXPECT_NEAR(button.r, 0x20, 3);
    EXPECT_NEAR(button.g, 0x80, 3);
    EXPECT_NEAR(button.b, 0xFF, 3);

    const auto [lx, ly] = windowPointOf("Canvas/Label");
    // Counts pixels over the label's 160 by 40 area instead of probing one, since where the
    // strokes fall depends on the font. More than 40 of the 6,400 must be yellow.
    int yellow = 0;
    for (int y = ly - 20; y < ly + 20; ++y)
        for (int x = lx - 80; x < lx + 80; ++x) {
            const Rgba8 p = shot.at(x, y);
            if (p.r > 200 && p.g > 200 && p.b < 90) ++yellow;
        }
    EXPECT_GT(yellow, 40) << "the label's text is drawn in its colour";
    EXPECT_EQ(engine_->log().errorLines().size(), 0u);
}

TEST_F(GameWindowTest, ClickOnTheButtonCallsItsBoundMethod) {
    window_->frame(1.0 / 60.0);
    const auto [x, y] = windowPointOf("Canvas/Play");
    // The event only waits in SDL's queue here; the next frame handles it. Press and release get a
    // frame each, so the count can be checked between them.
    pushMouseButton(SDL_MOUSEBUTTONDOWN, x, y);
    window_->frame(1.0 / 60.0);
    EXPECT_EQ(ClickCounter::clicks, 0) << "a click needs the release";
    pushMouseButton(SDL_MOUSEBUTTONUP, x, y);
    window_->frame(1.0 / 60.0);
    EXPECT_EQ(ClickCounter::clicks, 1);

    // A press beside the button and a release on it is no click.
    pushMouseButton(SDL_MOUSEBUTTONDOWN, 5, 5);
    window_->frame(1.0 / 60.0);
    pushMouseButton(SDL_MOUSEBUTTONUP, x, y);
    window_->frame(1.0 / 60.0);
    // Still the one click from above.
    EXPECT_EQ(ClickCounter::clicks, 1);
}

TEST_F(GameWindowTest, FullScreenAndTheFrameCapFollowThePlayersSettings) {
    using Setting = engine::PlayerSettings::Setting;
    auto& settings = engine_->system<engine::PlayerSettings>();
    // Set while SetUp's window is still open, but no frame runs before it is replaced, so the new
    // window has to read them as it opens.
    settings.set(Setting::FullScreen, 1);
    settings.set(Setting::FrameCap, 30);
    // A window opened on saved settings starts in them.
    window_.reset();
    WindowConfig config;
    config.width = kWidth;
    config.height = kHeight;
    config.vsync = false;
    // The old window is already gone by now. Assignment alone would build the new one before
    // destroying the old.
    window_ = std::make_unique<GameWindow>(*engine_, config, AudioDeviceConfig{.enabled = false});
    window_->setFrameRateCap(FramePacer::kFollowDisplay);  // no --fps
    EXPECT_TRUE(window_->window().isFullscreen());
    EXPECT_EQ(window_->pacer().rate(0), 30);
    // A cap the command line gives holds for the run, over the saved one; without one, the saved cap.
    window_->setFrameRateCap(45);
    EXPECT_EQ(window_->pacer().rate(0), 45);
    settings.set(Setting::FrameCap, 40);
    window_->frame(1.0 / 60.0);
    // The saved cap is now 40 and a frame has run, yet the command line's 45 still holds.
    EXPECT_EQ(window_->pacer().rate(0), 45);
    // No frame runs between this call and the check, so giving up the command line's cap must
    // bring back the saved 40 at once.
    window_->setFrameRateCap(FramePacer::kFollowDisplay);
    EXPECT_EQ(window_->pacer().rate(0), 40);

    // Changed while playing: the next frame applies them.
    settings.set(Setting::FullScreen, 0);
    settings.set(Setting::FrameCap, 0);
    window_->frame(1.0 / 60.0);
    EXPECT_FALSE(window_->window().isFullscreen());
    // A cap of 0 means no limit, so the pacer has no rate to hold.
    EXPECT_EQ(window_->pacer().rate(0), 0);

    // F11 is the player's choice too, and is kept.
    pushKey(SDL_KEYDOWN, SDLK_F11);
    window_->frame(1.0 / 60.0);
    EXPECT_TRUE(window_->window().isFullscreen());
    EXPECT_TRUE(settings.fullScreen());
    window_->window().setFullscreen(false);
}

// A replay plays the recording's clicks at the recording's frame times and screen, ends with it,
// and leaves out what the devices do meanwhile.
TEST_F(GameWindowTest, AReplayDrivesTheWindowInsteadOfTheDevices) {
    window_->frame(1.0 / 60.0);
    engine::Vector2 centre;
    // The centre is used as the engine gives it, with y from the bottom, because the recording
    // holds engine input. The SDL events further down need the flipped point from windowPointOf.
    ASSERT_EQ(engine::UiTesting::reachableCentre(*engine_, "Canvas/Play", centre), "");
    using E = engine::ReplayEvent;
    using K = engine::InputEvent::Kind;
    engine::InputRecording recording;
    // Three frames of 20, 30 and 40 ms: the first sets the screen and presses on the button, the
    // second releases, and the third has no events but still has to be played.
    recording.frames = {{20'000'000,
                         {{.kind = E::Kind::MouseAsTouch, .index = 1},
                          {.kind = E::Kind::Screen, .width = kWidth, .height = kHeight},
                          {.input = {.kind = K::MousePosition, .value = {centre.x, centre.y, 0}}},
                          {.input = {.kind = K::MouseButton, .id = 0, .held = true}}}},
                        {30'000'000, {{.input = {.kind = K::MouseButton, .id = 0, .held = false}}}},
                        {40'000'000, {}}};
    engine::InputReplay replay(*engine_, recording);
    window_->setReplay(&replay);
    const auto [x, y] = windowPointOf("Canvas/Play");
    // Read after the first frame and just before the replay's, so the difference holds nothing but
    // replayed time.
    const std::int64_t before = engine_->clock().unscaledTimeNs();
    // The player's own click on the button, which the replay must leave out.
    pushMouseButton(SDL_MOUSEBUTTONDOWN, x, y);
    // The one-second step passed in is far from any recorded frame time, so the clock check at the
    // end shows which of the two was used.
    EXPECT_TRUE(window_->frame(1.0));
    pushMouseButton(SDL_MOUSEBUTTONUP, x, y);
    EXPECT_TRUE(window_->frame(1.0));
    EXPECT_TRUE(window_->frame(1.0));
    EXPECT_FALSE(window_->frame(1.0)) << "the window ends with the recording";
    EXPECT_EQ(ClickCounter::clicks, 1) << "the recording's click, not the player's";
    // 20 + 30 + 40 ms; the fourth call, which answers false, adds nothing.
    EXPECT_EQ(engine_->clock().unscaledTimeNs() - before, 90'000'000);
    EXPECT_EQ(replay.framesPlayed(), 3u);
}

// The button answers the mouse before any click: lit while the mouse rests on it, plain again when
// it leaves.
TEST_F(GameWindowTest, AButtonLightsUpUnderTheRestingMouse) {
    // Moves the pointer by position and runs a frame, so the button has reacted before the
    // capture, which takes a further frame.
    const auto moveTo = [this](int x, int y) {
        test::pushMouseMotion(sdl(), x, y);
        window_->frame(1.0 / 60.0);
    };
    window_->frame(1.0 / 60.0);
    const auto [x, y] = windowPointOf("Canvas/Play");
    // The button is 100 wide, so 30 left of its centre is 20 pixels in from its edge.
    const int sampleX = x - 30;  // inside the button, clear of its rim
    // Starts with the mouse off the button, so that the plain colour is known to be the unlit one.
    moveTo(5, 5);
    const Rgba8 plain = frameAndCapture().at(sampleX, y);
    EXPECT_NEAR(plain.r, 0x20, 3);
    moveTo(x, y);
    const Rgba8 lit = frameAndCapture().at(sampleX, y);
    // Red starts near 32 and must pass about 57, green near 128 and must pass about 143. Blue is
    // already at its full 255 and cannot show the change.
    EXPECT_GT(lit.r, plain.r + 25) << "lifted towards white under the mouse";
    EXPECT_GT(lit.g, plain.g + 15);
    moveTo(5, 5);
    const Rgba8 again = frameAndCapture().at(sampleX, y);
    EXPECT_NEAR(again.r, plain.r, 3);
    EXPECT_EQ(ClickCounter::clicks, 0) << "resting is no click";
}

TEST_F(GameWindowTest, ScreenSizeFollowsTheWindow) {
    window_->frame(1.0 / 60.0);
    EXPECT_EQ(engine::Screen::width(), kWidth);
    EXPECT_EQ(engine::Screen::height(), kHeight);
    window_->window().setSize(520, 340);
    // A window system may apply a new size with some delay, so a few frames run before the sizes
    // are read.
    for (int i = 0; i < 3; ++i) window_->frame(1.0 / 60.0);
    const DrawableSize size = window_->window().drawableSize();
    EXPECT_EQ(size.width, 520);
    // Compared with the size the window reports, not with the numbers asked for, so engine and
    // window must agree with each other.
    EXPECT_EQ(engine::Screen::width(), size.width);
    EXPECT_EQ(engine::Screen::height(), size.height);
    const PixelImage shot = frameAndCapture();
    EXPECT_EQ(shot.width(), size.width);
}

TEST_F(GameWindowTest, PlayCapturesTheMouseWhoseMotionTurnsTheCameraAndStoppedTimeOrAltFreesIt) {
    std::string error;
    ASSERT_TRUE(engine_->system<engine::SceneManager>().loadNow("Look", error)) << error;
    window_->frame(1.0 / 60.0);
    EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_TRUE);
    auto* camera = engine::GameObject::Find("Main Camera")->GetComponent<engine::ThirdPersonCamera>();
    ASSERT_NE(camera, nullptr);
    // The starting pitch is read because the later check is relative to it; yaw is expected to
    // start at 0.
    const float pitch = camera->pitch();

    pushMouseMotion(60, 0);
    pushMouseMotion(40, 40);  // one frame's events add up; down the screen looks down
    window_->frame(1.0 / 60.0);
    // 60 + 40 pixels across and 0 + 40 down, each times the camera's own degrees per pixel, so the
    // test holds if that setting changes.
    EXPECT_NEAR(camera->yaw(), 100 * camera->degreesPerPixel, 1e-3f);
    EXPECT_NEAR(camera->pitch(), pitch + 40 * camera->degreesPerPixel, 1e-3f);

    engine::Time::SetTimeScale(0.0f);  // a level panel or the pause menu
    window_->frame(1.0 / 60.0);
    EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_FALSE) << "the pointer is free for the panel";
    // Motion while time stands still must not reach the camera: yaw stays at the value of 100
    // pixels from before, not 200.
    pushMouseMotion(100, 0);
    window_->frame(1.0 / 60.0);
    EXPECT_NEAR(camera->yaw(), 100 * camera->degreesPerPixel, 1e-3f);
    // With time running again, one frame is enough to take the mouse back.
    engine::Time::SetTimeScale(1.0f);
    window_->frame(1.0 / 60.0);
    EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_TRUE);

    pushKey(SDL_KEYDOWN, SDLK_LALT);  // reaching for a HUD button
    window_->frame(1.0 / 60.0);
    EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_FALSE);
    // Alt frees the pointer only while it is held; its release captures the mouse again.
    pushKey(SDL_KEYUP, SDLK_LALT);
    window_->frame(1.0 / 60.0);
    EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_TRUE);
    EXPECT_EQ(engine_->log().errorLines().size(), 0u);
}

// The map sits among the canvases by sorting order: over the HUD, under a modal panel; and it keeps
// its share of the window rather than 200 pixels.
TEST_F(GameWindowTest, TheMinimapDrawsOverTheHudAndUnderAModalPanel) {
    std::string error;
    ASSERT_TRUE(engine_->system<engine::SceneManager>().loadNow("Map", error)) << error;
    window_->frame(1.0 / 60.0);
    const auto* map = engine::GameObject::Find("Map")->GetComponent<engine::Minimap>();
    ASSERT_NE(map, nullptr);
    const engine::MinimapView view = map->contents();
    // Worked out from the live Screen size, so a frame must have run in this window first.
    EXPECT_NEAR(view.size, 200.0f * engine::Screen::ScaleFor(1280, 720, 0.5f), 0.01f);
    EXPECT_LT(view.size, 100.0f) << "a 400x300 window gets a small map";
    const int x = static_cast<int>(view.screenCentre.x);
    // The map's centre is measured from the bottom, while image rows count from the top.
    const int y = kHeight - static_cast<int>(view.screenCentre.y);

    // The panel is #FF00FF, so red and blue must be high and green low.
    Rgba8 p = frameAndCapture().at(x, y);
    EXPECT_GT(p.r, 200) << "the modal panel covers the map";
    EXPECT_GT(p.b, 200);
    EXPECT_LT(p.g, 60);

    // With the panel hidden, the next captured frame shows what lay beneath it at the same point.
    engine::GameObject::Find("Panel")->SetActive(false);
    p = frameAndCapture().at(x, y);
    EXPECT_LT(p.r, 60) << "the map's dark ground over the green HUD";
    // The green strip spans the whole window, so a map drawn under it would show nearly full green
    // here. The limit of 140 tells the two orders apart.
    EXPECT_LT(p.g, 140);
    EXPECT_LT(p.b, 60);
    // The bottom left corner, well away from the map at the top right.
    const Rgba8 hud = frameAndCapture().at(5, kHeight - 5);
    EXPECT_GT(hud.g, 200) << "the HUD itself is drawn";
    EXPECT_EQ(engine_->log().errorLines().size(), 0u);
}

}  // namespace
}  // namespace app::test
