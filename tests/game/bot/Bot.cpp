/*
 * Plays the game as a person would, through key presses, touches, mouse motion and taps on the
 * interface, and moves game time forward while doing so. Most actions rest on waitFor, which calls
 * a condition before each frame; the conditions for walking, driving and flying also act as the
 * controller, reading the position and setting the input for the next frame. Keys and fingers stay
 * down until released and are remembered in held_ and fingers_, so releaseAll can clear them
 * between forms and scenes. Trouble is recorded as a test failure where it is noticed and passed
 * up as false, which ends the chain of steps. At the top, play enters a level and runs a script
 * against its time limit.
 */
#include "tests/game/bot/Bot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "game/enemies/EnemyVehicle.h"
#include "game/forms/ShootScript.h"
#include "game/menus/LevelSelectionManager.h"
#include "game/vehicles/CarScript.h"
#include "platform/ads/AdSdk.h"
#include "platform/character/ThirdPersonCamera.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSystem.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTesting.h"

namespace bot {

using engine::GameObject;
using engine::KeyCode;
using engine::Transform;
using engine::Vector3;
using game::ShootScript;

namespace {

// Deceleration the bot plans its stops with, m/s², kept under what the car's brakes give.
constexpr float kBraking = 5.0f;
// How far the jet's turn rate may stray from the one the bot wants, degrees a second.
constexpr float kJetRateBand = 20.0f;

// Height is left out, so a goal given at another height than the body's can still be reached.
float flatDistance(Vector3 a, Vector3 b) { return Vector3(a.x - b.x, 0.0f, a.z - b.z).magnitude(); }

std::string describePoint(Vector3 p) {
    std::ostringstream out;
    out << "(" << p.x << ", " << p.y << ", " << p.z << ")";
    return out.str();
}

// Notices a body that gets no nearer its goal: against a wall, wedged on a kerb.
class Progress {
  public:
    static constexpr double kPatience = 3.0;  // game seconds without getting nearer, then stuck
    static constexpr float kGain = 0.5f;      // metres nearer that count as progress

    // Called once a frame with the distance left; true once stuck.
    bool stuck(float left) {
        // Measured against the best distance so far, not the last frame's, so slow but steady
        // movement still counts. With a best of 20 m, 19.6 m changes nothing, while 19.4 m becomes
        // the new best and restarts the clock.
        if (left < best_ - kGain) {
            best_ = left;
            since_ = 0.0;
        }
        since_ += kFrame;
        return since_ > kPatience;
    }

  private:
    // Larger than any real distance, so the first call sets the baseline and cannot report the
    // body as stuck.
    float best_ = 1e30f;
    double since_ = 0.0;
};

// Hands the flag back unchanged, which lets callers report and decide in one condition.
bool reportStuck(bool stuck, const std::string& who, Vector3 at, Vector3 goal) {
    if (stuck)
        ADD_FAILURE() << "bot: " << who << " is stuck at " << describePoint(at) << " on its way to "
                      << describePoint(goal) << " (no nearer for " << Progress::kPatience << " s)";
    return stuck;
}

}  // namespace

Bot::Bot(engine::Engine& engine) : engine_(engine) {}

engine::InputSystem& Bot::input() const { return engine_.system<engine::InputSystem>(); }

// --------------------------------------------------------------------------- time

void Bot::answerAds() {
    // The ad overlay of the app takes the player's taps on its own buttons: accept the privacy
    // question, close an interstitial. A rewarded ad is watched to its end.
    engine::AdSdk& ads = engine_.system<engine::AdSdk>();
    if (ads.privacyDialogPending()) ads.acceptPrivacyDialog();
    const auto showing = ads.showingAd();
    if (showing && showing->kind == engine::AdKind::Interstitial) ads.closeShowingAd();
}

// Advances the game by one frame of kFrame seconds. Ads are answered first so that an overlay does
// not swallow the input of this frame. The clock measures real time and encloses the engine's step
// alone, so neither the ad handling nor the onFrame callback counts toward the duration reported.
void Bot::step() {
    answerAds();
    const auto start = std::chrono::steady_clock::now();
    engine_.step(kFrame);
    if (onFrame) onFrame(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    // Game time, unlike the duration above. It is added after the callback, so onFrame still sees
    // the time at which the frame began.
    elapsed_ += kFrame;
}

void Bot::idle(double seconds) {
    // The small tolerance stops rounding in the repeated sum from adding a frame at the end. A
    // remainder shorter than a frame still costs a whole one, and zero or less runs none.
    for (double t = 0.0; t + 1e-9 < seconds; t += kFrame) step();
}

bool Bot::waitFor(const std::string& what, double limit, const std::function<bool()>& done) {
    // The condition is tested before each frame and once more after the last, so a limit of 0
    // still gets one test. Many conditions set keys as a side effect, and that final call can
    // leave them pressed when the wait times out, which is why callers release their keys whatever
    // the result.
    for (double t = 0.0; t + 1e-9 < limit; t += kFrame) {
        if (done()) return true;
        step();
    }
    if (done()) return true;
    ADD_FAILURE() << "bot: waited " << limit << " s of game time for " << what << " (scene " << scene()
                  << ")";
    return false;
}

// --------------------------------------------------------------------------- reading

std::string Bot::scene() const { return engine::SceneManager::GetActiveScene().name; }

GameObject* Bot::find(const std::string& path) const { return engine::UiTesting::find(engine_, path); }

bool Bot::shown(const std::string& path) const {
    const GameObject* go = find(path);
    // An object that exists but is hidden, itself or through a parent, does not count as shown.
    return go != nullptr && go->activeInHierarchy();
}

std::string Bot::textOf(const std::string& path) const {
    const GameObject* go = find(path);
    const engine::Text* text = go ? go->GetComponent<engine::Text>() : nullptr;
    // Covers both an absent object and one without a text component. The empty string returned is
    // then accompanied by a recorded failure, which tells it apart from a label that is really
    // empty.
    if (text == nullptr) {
        ADD_FAILURE() << "bot: no text at " << path;
        return "";
    }
    return text->text;
}

int Bot::saved(const std::string& key) const { return engine::PlayerPrefs::GetInt(key); }

// --------------------------------------------------------------------------- UI

bool Bot::tap(const std::string& path) {
    // Ads are answered here as well because the click does not go through step().
    answerAds();
    const std::string error = engine::UiTesting::click(engine_, path, kFrame);
    // Two frames are charged for a click, even for one that fails, so deadlines computed from
    // elapsed_ keep moving. They do not pass through step(), so this method reports no timing for
    // them.
    elapsed_ += 2 * kFrame;
    if (!error.empty()) {
        ADD_FAILURE() << "bot: cannot tap " << path << ": " << error;
        return false;
    }
    return true;
}

bool Bot::tapWhenShown(const std::string& path, double limit) {
    engine::Vector2 centre;
    // reachableCentre returns an error text, and an empty one means that a tap would land. The
    // centre it fills in is not needed here, as tap works from the path again.
    const auto reachable = [&] { return engine::UiTesting::reachableCentre(engine_, path, centre).empty(); };
    return waitFor(path + " to take a tap", limit, reachable) && tap(path);
}

// --------------------------------------------------------------------------- fingers

bool Bot::pressAndHold(const std::string& path, int finger) {
    engine::Vector2 centre;
    // Only sets the touch down: no frame runs here, so the game reacts in the next step. The
    // finger stays down until lift or releaseAll.
    const std::string error = engine::UiTesting::reachableCentre(engine_, path, centre);
    if (!error.empty()) {
        ADD_FAILURE() << "bot: cannot put a finger on " << path << ": " << error;
        return false;
    }
    moveFinger(finger, centre);
    return true;
}

void Bot::moveFinger(int finger, engine::Vector2 pixels) {
    // Serves both for putting a finger down and for moving it. The set holds a finger once,
    // however often it moves.
    input().setTouch(finger, pixels);
    fingers_.insert(finger);
}

void Bot::lift(int finger) {
    // Lifting a finger that is not down does nothing, so this can be called without checking
    // first.
    if (fingers_.erase(finger) > 0) input().liftTouch(finger);
}

// --------------------------------------------------------------------------- keys

void Bot::hold(KeyCode key) {
    // Calling it again for a key already down is harmless to the record, and the controllers rely
    // on that by calling it each frame.
    input().setKey(key, true);
    held_.insert(key);
}

void Bot::release(KeyCode key) {
    input().setKey(key, false);
    held_.erase(key);
}

void Bot::releaseAll() {
    // Goes to the input system directly instead of calling release(), which would erase from held_
    // while this loop is walking through it.
    for (KeyCode key : held_) input().setKey(key, false);
    held_.clear();
    for (int finger : fingers_) input().liftTouch(finger);
    fingers_.clear();
}

void Bot::holdFor(KeyCode key, double seconds) {
    hold(key);
    idle(seconds);
    release(key);
    // One more frame, so the game sees the key up before the next action starts.
    step();
}

// --------------------------------------------------------------------------- front end

bool Bot::launch() {
    engine::SceneManager& scenes = engine_.system<engine::SceneManager>();
    std::string error;
    // The empty list is tested first because front() on it would be undefined. Otherwise the first
    // scene of the build list is loaded, as at a normal start.
    if (scenes.project().buildList().empty() ||
        !scenes.loadNow(scenes.project().buildList().front(), error)) {
        ADD_FAILURE() << "bot: the game does not start: " << error;
        return false;
    }
    step();
    return true;
}

bool Bot::waitForScene(const std::string& name, double limit) {
    if (!waitFor("the scene " + name, limit, [&] { return scene() == name; })) return false;
    step();  // its behaviours start in the frame after the switch
    return true;
}

bool Bot::enterLevel(int level, std::string* objective) {
    // A won level's Next lands on the next objective: a script for that level starts there.
    const bool atObjective = scene() == "Objective" && game::LevelSelectionManager::levelnumber == level;
    // The route can be joined at the splash screen, the main menu or the level selection, and is
    // skipped when this level's objective is already on screen. From another scene, such as a
    // running level, the wait for the main menu runs out after 5 seconds and the call fails.
    if (!atObjective) {
        if (scene() == "Splash" && !tapWhenShown("Canvas/TapArea", 3.0)) return false;
        if (scene() != "LevelSelection") {
            if (!waitForScene("MainMenu", 5.0)) return false;
            // The consent panel is not there on every visit to the menu, so it is accepted when
            // present and not waited for.
            if (shown("Canvas/ConsentPanel") && !tap("Canvas/ConsentPanel/Box/Accept")) return false;
            if (!tapWhenShown("Canvas/Play", 3.0) || !waitForScene("PlayerSelection", 3.0)) return false;
            if (!tapWhenShown("Canvas/Select", 3.0) || !waitForScene("LevelSelection", 8.0)) return false;
        }
        const std::string button = "Canvas/Levels/Level" + std::to_string(level);
        if (!tapWhenShown(button, 3.0) || !waitForScene("Objective", 5.0)) return false;
    }
    // Read before OK is pressed, since the panel goes away with the Objective scene.
    if (objective != nullptr) *objective = textOf("Canvas/Mission/Box/ObjectiveText");
    if (!pressOk("Canvas/Mission/Box/OK", 3.0) || !waitForScene("Level", 6.0)) return false;
    idle(0.5);  // the robot settles on the ground
    return true;
}

bool Bot::leaveLevelByPauseMenu() {
    // Lets go of what the last action held, so that no key or finger carries over into the menus
    // and the next scene.
    releaseAll();
    return tapWhenShown("Canvas/Pause", 2.0) && tapWhenShown("LevelPanels/PausePanel/Box/Menu", 2.0) &&
           tapWhenShown("LevelPanels/ExitPanel/Box/Yes", 2.0) && waitForScene("MainMenu", 5.0);
}

bool Bot::afterWin(bool next) {
    releaseAll();
    if (next)
        return tapWhenShown("LevelPanels/CompletePanel/Box/Next", 5.0) && waitForScene("Objective", 8.0);
    // Menu asks first, as it does from the pause menu.
    return tapWhenShown("LevelPanels/CompletePanel/Box/Menu", 5.0) &&
           tapWhenShown("LevelPanels/ExitPanel/Box/Yes", 2.0) && waitForScene("MainMenu", 8.0);
}

bool Bot::waitForLosePanel(double limit) {
    return waitFor("the lose panel", limit, [this] { return shown("LevelPanels/LosePanel"); });
}

// --------------------------------------------------------------------------- on foot

Transform& Bot::robot() const {
    GameObject* found = find("Robot");
    // Callers get a reference and do not test it, so an absent robot ends the test with an
    // exception instead of a null pointer.
    if (found == nullptr) throw std::runtime_error("bot: no robot in the scene " + scene());
    return found->transform();
}

Transform& Bot::walker() const {
    GameObject* tornado = find("Tornado");
    // While the tornado is active it is the body that walks. Looked up anew on each call, so a
    // change of form during a walk is picked up.
    if (tornado != nullptr && tornado->activeInHierarchy()) return tornado->transform();
    return robot();
}

float Bot::headingOf(Vector3 direction) {
    // The x component comes first, which gives a compass heading: 0 along +z, 90 along +x, 180
    // along -z. Height plays no part.
    return engine::Mathf::Atan2(direction.x, direction.z) * engine::Mathf::Rad2Deg;
}

float Bot::turnBetween(float from, float to) {
    // The shorter way round, positive to the right. From 350 to 10 the difference is -340, which
    // becomes 20; from 10 to 350 it is 340, which becomes -20. Without this a body would turn
    // nearly full circle at the wrap.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

float Bot::viewYaw() const {
    const GameObject* view = find("Main Camera");
    const auto* orbit = view ? view->GetComponent<engine::ThirdPersonCamera>() : nullptr;
    return orbit ? orbit->yaw() : 0.0f;
}

float Bot::viewDegreesPerPixel() const {
    const GameObject* view = find("Main Camera");
    const auto* orbit = view ? view->GetComponent<engine::ThirdPersonCamera>() : nullptr;
    // Callers divide by this value, so a camera that is absent or has a rate of zero is replaced
    // by a positive default.
    return orbit && orbit->degreesPerPixel > 0.0f ? orbit->degreesPerPixel : 0.15f;
}

bool Bot::turnViewTo(float yaw, double limit) {
    // The view turns by at most this angle in a frame, as a hand on a mouse would. Motion is sent
    // in pixels: 3 degrees at 0.15 degrees a pixel are 20 pixels. The yaw is read again in the
    // next frame, so small errors correct themselves.
    const float perFrame = turnRate * static_cast<float>(kFrame);
    const auto there = [&] {
        const float error = turnBetween(viewYaw(), yaw);
        if (std::fabs(error) < 0.25f) return true;
        // The mouse is captured while play runs: its motion is all that turns the view.
        const float turn = std::clamp(error, -perFrame, perFrame);
        input().addMouseMotion({turn / viewDegreesPerPixel(), 0.0f});
        return false;
    };
    return waitFor("the view to turn to heading " + std::to_string(yaw), limit, there);
}

bool Bot::faceHeading(float yaw, double limit) {
    // The view goes first because walking follows it: with the view on the heading, the walk key
    // brings the body round to the same heading. The limit applies to each of the two turns
    // separately.
    if (!turnViewTo(yaw, limit)) return false;
    // The robot turns only toward where it walks: a touch of the walk key turns it on the spot.
    const auto faced = [&] {
        const bool done = std::fabs(turnBetween(headingOf(robot().forward()), yaw)) < 0.5f;
        if (done) {
            release(KeyCode::W);
        } else {
            hold(KeyCode::W);
        }
        return done;
    };
    const bool ok = waitFor("the robot to face heading " + std::to_string(yaw), limit, faced);
    // Needed again after a timeout, because the last check may have left the key down.
    release(KeyCode::W);
    // Let the walk axis fall back so the robot stands.
    idle(0.2);
    return ok;
}

bool Bot::walkTo(Vector3 point, double limit, float radius) {
    // A walk with no early end: the extra condition is never true, so arriving, getting stuck or
    // the limit decides.
    return walkUntil(
        point, limit, [] { return false; }, radius);
}

bool Bot::walkUntil(Vector3 point, double limit, const std::function<bool()>& done, float radius) {
    Progress progress;
    bool stuck = false;
    const auto arrived = [&] {
        // The caller's condition is asked first and ends the walk as a success wherever the body
        // is.
        if (done()) return true;
        const Vector3 at = walker().position();
        if (flatDistance(at, point) <= radius) return true;
        // Being stuck ends the wait as if it had succeeded, which avoids waiting out the limit and
        // a second, vaguer failure. The flag set here then turns the result into a failure below.
        if (progress.stuck(flatDistance(at, point))) return stuck = true;
        const float want = headingOf(point - at);
        const float error = turnBetween(viewYaw(), want);
        const float perFrame = turnRate * static_cast<float>(kFrame);
        // View and legs work together: the body already walks while the view is still turning, so
        // it starts in a curve and straightens out.
        input().addMouseMotion({std::clamp(error, -perFrame, perFrame) / viewDegreesPerPixel(), 0.0f});
        hold(KeyCode::W);
        return false;
    };
    const std::string who = &walker() == &robot() ? "the robot" : "the tornado";
    const bool ok = waitFor(who + " to walk to " + describePoint(point), limit, arrived);
    release(KeyCode::W);
    // After a timeout waitFor has already recorded the failure, and the short circuit keeps
    // reportStuck from running.
    return ok && !reportStuck(stuck, who, walker().position(), point);
}

bool Bot::walkPath(const std::vector<Vector3>& waypoints, double limit, float radius) {
    // All waypoints share one deadline. If the first of them uses 12 s of a 30 s limit, the rest
    // have 18 s. The remainder is kept at 0 or above, and at 0 a point already within the radius
    // still passes.
    const double end = elapsed_ + limit;
    for (const Vector3& point : waypoints) {
        if (!walkTo(point, std::max(0.0, end - elapsed_), radius)) return false;
    }
    idle(0.3);
    return true;
}

void Bot::jump() { tap("CharacterControls/Jump"); }

void Bot::punch() { tap("CharacterControls/Punch"); }

float Bot::aimHeading(Vector3 point) const {
    const Transform& body = robot();
    const GameObject* muzzle = find("Robot/Muzzle");
    const float side = muzzle ? muzzle->transform().localPosition().x : 0.0f;
    const Vector3 to = point - body.position();
    // The lower bound keeps side / distance under 1, so the arcsine stays defined for a point
    // right at the body or straight above it. For a muzzle 0.5 m to the side and a target 5 m away
    // the correction is asin(0.1), about 5.7 degrees.
    const float distance = std::max(Vector3(to.x, 0.0f, to.z).magnitude(), std::fabs(side) + 0.01f);
    // The gun sits to the side of the body: turn that much the other way so its line meets the point.
    return headingOf(to) - engine::Mathf::Asin(side / distance) * engine::Mathf::Rad2Deg;
}

bool Bot::shootUntilGone(const std::string& path, double limit) {
    const double end = elapsed_ + limit;
    // A target merely hidden still counts as standing here, because only an object that can no
    // longer be found ends the loop.
    const auto gone = [&] { return find(path) == nullptr; };
    while (!gone()) {
        if (elapsed_ >= end) {
            ADD_FAILURE() << "bot: shot for " << limit << " s of game time and " << path << " still stands";
            return false;
        }
        // Read again for each shot, so a moving target is followed. No frame passes between the
        // loop's test and this line, so the object is still there.
        const Vector3 target = find(path)->transform().position();
        if (!faceHeading(aimHeading(target), std::max(0.1, end - elapsed_))) return false;
        if (!tap("CharacterControls/Fire")) return false;
        idle(0.3);  // the blaster's rate, and the shot's effects
    }
    return true;
}

// --------------------------------------------------------------------------- forms

bool Bot::transformWith(const std::string& button, const std::function<bool()>& settled,
                        const std::string& what, double limit) {
    // Keys mean different things in each form: W walks the robot but dives the jet. Letting go
    // first keeps an old press from steering the new form.
    releaseAll();
    return tapWhenShown(button, 2.0) && waitFor(what, limit, settled);
}

bool Bot::toCar(double limit) {
    // Both flags must agree before the change counts as done, so the next action does not start
    // while the robot still counts as active.
    return transformWith(
        "Canvas/Transform/SlotToCar/ToCar", [] { return ShootScript::iscaractive && !ShootScript::isrobo; },
        "the car form", limit);
}

bool Bot::toJet(double limit) {
    return transformWith(
        "Canvas/Transform/SlotToJet/ToJet", [] { return ShootScript::isJetactive && !ShootScript::isrobo; },
        "the jet form", limit);
}

bool Bot::carToRobot(double limit) {
    return transformWith(
        "Canvas/Transform/SlotCarToRobot/ToRobot",
        [] { return ShootScript::isrobo && !ShootScript::iscaractive; }, "the robot form", limit);
}

bool Bot::jetToRobot(double limit) {
    // Before level 4 the jet shares the car's way-back button; from level 4 on it has its own.
    const std::string own = "Canvas/Transform/SlotJetToRobot/ToRobot";
    engine::Vector2 centre;
    std::string button = "Canvas/Transform/SlotCarToRobot/ToRobot";
    const auto either = [&] {
        // The jet's own button wins when both can be tapped. The choice is stored in button, which
        // the tap below uses, so the wait also decides what gets pressed.
        if (engine::UiTesting::reachableCentre(engine_, own, centre).empty()) button = own;
        return button == own || engine::UiTesting::reachableCentre(engine_, button, centre).empty();
    };
    releaseAll();
    if (!waitFor("a way-back button of the jet to take a tap", 2.0, either)) return false;
    return tap(button) &&
           waitFor("the robot form", limit, [] { return ShootScript::isrobo && !ShootScript::isJetactive; });
}

// --------------------------------------------------------------------------- car

Transform* Bot::car() const {
    for (game::CarScript* body : engine::Object::FindObjectsOfType<game::CarScript>()) {
        // The first active car found is returned. Callers ask again each frame instead of keeping
        // the pointer, as the car can leave play between frames.
        if (body->gameObject().activeInHierarchy()) return &body->transform();
    }
    return nullptr;
}

void Bot::steerToward(Vector3 point, const Transform& body, float stopIn) {
    // Positive means that the point lies to the right: a car heading 80 with its goal at heading
    // 100 has an error of 20 and steers with D.
    const float error = turnBetween(headingOf(body.forward()), headingOf(point - body.position()));
    // The steering keys ease the wheel over; a small dead band keeps it from weaving.
    const float deadBand = 3.0f;
    if (error > deadBand) {
        release(KeyCode::A);
        hold(KeyCode::D);
    } else if (error < -deadBand) {
        release(KeyCode::D);
        hold(KeyCode::A);
    } else {
        release(KeyCode::A);
        release(KeyCode::D);
    }
    // At speed the car corners wide: a sharp turn is taken slowly, as a driver would.
    const engine::Rigidbody* rb = body.GetComponent<engine::Rigidbody>();
    const float speed = rb ? Vector3::Dot(rb->velocity(), body.forward()) : 0.0f;
    // Beyond 45 degrees off course the car is held to 6 m/s. Otherwise 1000 stands for no limit,
    // as the car does not get near it.
    float wanted = std::fabs(error) > 45.0f ? 6.0f : 1000.0f;
    // Coming to a stop: no faster than the brakes can take off over what is left.
    if (stopIn >= 0.0f) wanted = std::min(wanted, 1.0f + std::sqrt(2.0f * kBraking * stopIn));
    // Between the wanted speed and 3 m/s above it neither pedal is down. At a wanted 11 m/s the
    // car accelerates below 11, brakes above 14 and rolls in between, so the pedals do not flip
    // from frame to frame.
    if (speed < wanted) {
        release(KeyCode::S);
        hold(KeyCode::W);
    } else if (speed > wanted + 3.0f) {
        release(KeyCode::W);
        hold(KeyCode::S);
    } else {
        release(KeyCode::W);
        release(KeyCode::S);
    }
}

bool Bot::driveTo(Vector3 point, double limit, float radius, bool keepGoing) {
    if (car() == nullptr) {
        ADD_FAILURE() << "bot: no car in play to drive to " << describePoint(point);
        return false;
    }
    Progress progress;
    bool stuck = false;
    const auto arrived = [&] {
        const Transform* body = car();
        // Without a car there is nothing to steer, but the wait goes on: it may come back before
        // the limit, otherwise the limit reports the failure.
        if (body == nullptr) return false;
        if (flatDistance(body->position(), point) <= radius) return true;
        if (progress.stuck(flatDistance(body->position(), point))) return stuck = true;
        // The stop is planned for the edge of the radius, where the drive counts as done, not for
        // the point itself.
        const float left = flatDistance(body->position(), point) - radius;
        steerToward(point, *body, keepGoing ? -1.0f : left);
        return false;
    };
    const bool ok = waitFor("the car to reach " + describePoint(point), limit, arrived);
    // W is left out on purpose: with keepGoing it stays down on return, so the car rolls on toward
    // the next waypoint without losing speed. The caller then has to drive on or stop it.
    release(KeyCode::A);
    release(KeyCode::D);
    release(KeyCode::S);
    if (!ok || reportStuck(stuck, "the car", car() ? car()->position() : Vector3::zero(), point)) {
        release(KeyCode::W);
        return false;
    }
    if (keepGoing) return true;
    release(KeyCode::W);
    return stopCar();
}

bool Bot::drivePath(const std::vector<Vector3>& waypoints, double limit, float radius) {
    const double end = elapsed_ + limit;
    for (size_t i = 0; i < waypoints.size(); ++i) {
        // Only the last waypoint is driven to a stop. The others are passed at speed, and they
        // share one deadline as in walkPath.
        const bool last = i + 1 == waypoints.size();
        if (!driveTo(waypoints[i], std::max(0.0, end - elapsed_), radius, !last)) return false;
    }
    return true;
}

bool Bot::stopCar(double limit) {
    release(KeyCode::W);
    const auto stopped = [&] {
        const Transform* body = car();
        const engine::Rigidbody* rb = body ? body->GetComponent<engine::Rigidbody>() : nullptr;
        // No car in play counts as stopped, so a car lost on arrival does not cost the whole
        // limit.
        if (rb == nullptr) return true;
        const Vector3 v = rb->velocity();
        const float forwardSpeed = Vector3::Dot(v, body->forward());
        // The reverse key brakes while the car still rolls forward; let go before it backs up.
        if (forwardSpeed > 0.5f) {
            hold(KeyCode::S);
        } else {
            release(KeyCode::S);
        }
        // Braking looks at the forward speed but the end at the whole velocity, so a car that
        // slides sideways is waited for without holding reverse.
        return v.magnitude() < 0.5f;
    };
    const bool ok = waitFor("the car to stop", limit, stopped);
    release(KeyCode::S);
    return ok;
}

bool Bot::driveToByTouch(Vector3 point, double limit, float radius) {
    constexpr int kPedalFinger = 1;
    constexpr int kWheelFinger = 2;
    const std::string pedal = "CarCamera/CarControls/Drive/Race";
    const std::string brake = "CarCamera/CarControls/Drive/Reverse";
    const std::string wheel = "CarCamera/CarControls/Drive/Wheel";
    engine::Vector2 hub;
    // Taken once, before the drive: the hub is the fixed centre round which the thumb swings.
    const std::string error = engine::UiTesting::reachableCentre(engine_, wheel, hub);
    if (car() == nullptr || !error.empty()) {
        ADD_FAILURE() << "bot: no car wheel to take hold of: " << (error.empty() ? "no car in play" : error);
        return false;
    }
    // The thumb goes down at the top of the wheel and swings round the hub: the wheel turns as far as
    // the thumb has gone round, clockwise to the right.
    const float reach = 60.0f;  // pixels from the hub, clear of its dead middle
    float thumb = 0.0f;         // degrees round from the top
    const auto thumbAt = [&](float degrees) {
        const float r = degrees * engine::Mathf::Deg2Rad;
        // At 0 degrees the thumb is 60 pixels above the hub, at 90 degrees 60 pixels to its right.
        return engine::Vector2(hub.x + reach * std::sin(r), hub.y + reach * std::cos(r));
    };
    if (!pressAndHold(pedal, kPedalFinger)) return false;
    moveFinger(kWheelFinger, thumbAt(thumb));
    const auto arrived = [&] {
        const Transform* body = car();
        if (body == nullptr) return false;
        const float left = flatDistance(body->position(), point);
        if (left <= radius) return true;
        const float error = turnBetween(headingOf(body->forward()), headingOf(point - body->position()));
        // Two degrees of wheel for each degree off course, up to 40: an error of 10 asks for 20,
        // and from 20 on the wheel is at its limit. At 10 degrees a frame the thumb needs four
        // frames from the top to full lock.
        const float wanted = std::clamp(error * 2.0f, -40.0f, 40.0f);
        thumb += std::clamp(wanted - thumb, -10.0f, 10.0f);  // a swing a frame, not a jump
        moveFinger(kWheelFinger, thumbAt(thumb));
        return false;
    };
    const bool ok = waitFor("the car to reach " + describePoint(point) + " on the pedals", limit, arrived);
    // The same finger goes from one pedal to the other, so it is lifted and a frame is run first.
    // Without that frame the game would see it slide across instead of a new press.
    lift(kWheelFinger);
    lift(kPedalFinger);
    step();
    if (!ok) return false;
    // Brake on the reverse pedal until the car stands, then let go before it backs up.
    if (!pressAndHold(brake, kPedalFinger)) return false;
    const auto stopped = [&] {
        const Transform* body = car();
        const engine::Rigidbody* rb = body ? body->GetComponent<engine::Rigidbody>() : nullptr;
        // Braking begins inside the radius and not before, as the pedal is held all the way there,
        // so the car may come to rest beyond the point.
        return rb == nullptr || Vector3::Dot(rb->velocity(), body->forward()) < 0.5f;
    };
    const bool still = waitFor("the car to stop on the reverse pedal", 6.0, stopped);
    lift(kPedalFinger);
    step();
    return still;
}

void Bot::carFire() { tap("CarCamera/CarControls/Drive/Fire"); }

bool Bot::carFireUntilGone(const std::string& path, double limit) {
    // The car is neither aimed nor moved here: it has to face the target already when this is
    // called.
    const double end = elapsed_ + limit;
    // Gone: removed, hidden, or a wreck (which the level may freeze in place by winning).
    const auto standing = [&] {
        const GameObject* target = find(path);
        if (target == nullptr || !target->activeInHierarchy()) return false;
        // A target with no EnemyVehicle counts as standing for as long as it is visible; one that
        // has it falls as soon as it is dead, even if the wreck stays in the scene.
        const auto* enemy = target->GetComponent<game::EnemyVehicle>();
        return enemy == nullptr || !enemy->IsDead;
    };
    while (standing()) {
        if (elapsed_ >= end) {
            ADD_FAILURE() << "bot: the car fired for " << limit << " s of game time and " << path
                          << " still stands";
            return false;
        }
        carFire();
        idle(0.16);  // a quick thumb: five taps a second
    }
    return true;
}

// --------------------------------------------------------------------------- jet

Transform* Bot::jet() const {
    GameObject* found = find("Airjet");
    return found != nullptr && found->activeInHierarchy() ? &found->transform() : nullptr;
}

bool Bot::takeOff(float height, double limit) {
    const Transform* body = jet();
    if (body == nullptr) {
        ADD_FAILURE() << "bot: no jet in play to take off";
        return false;
    }
    // The height is a climb from where the jet is now, not an altitude: from y = 12, a height of
    // 30 gives a goal of 42.
    const float goal = body->position().y + height;
    hold(KeyCode::S);  // the stick back: nose up
    const bool ok = waitFor("the jet to climb " + std::to_string(height) + " m", limit,
                            [&] { return jet() != nullptr && jet()->position().y >= goal; });
    release(KeyCode::S);
    return ok;
}

float Bot::steerJetToward(Vector3 point, float& lastHeading) {
    const Transform& body = *jet();
    const Vector3 at = body.position();
    // The turn keys change how fast the jet turns, not where it points: each frame on one adds to
    // the turn. So the bot watches the turn rate and nudges it toward one that closes the gap.
    const float heading = headingOf(body.forward());
    // The change of heading over one frame, scaled to a second. It is right only when this runs
    // once in every frame, with lastHeading kept by the caller between calls.
    const float rate = turnBetween(lastHeading, heading) / static_cast<float>(kFrame);
    lastHeading = heading;
    const float error = turnBetween(heading, headingOf(point - at));
    // The turn slows as the gap closes: from 30 degrees off it asks for the full 45 degrees a
    // second, at 10 degrees for 15. Turning at full rate up to the goal would swing past it.
    const float wantedRate = std::clamp(error * 1.5f, -45.0f, 45.0f);
    // Both keys go up first, so at most one is down afterwards. With 45 wanted, E is held until
    // the rate reaches 25 and then let go; with 15 wanted and a rate of 40, Q slows the turn
    // because 40 is above 35.
    release(KeyCode::Q);
    release(KeyCode::E);
    if (rate < wantedRate - kJetRateBand) hold(KeyCode::E);
    if (rate > wantedRate + kJetRateBand) hold(KeyCode::Q);
    // The stick back climbs, forward dives; let go, the jet levels out by itself.
    release(KeyCode::W);
    release(KeyCode::S);
    // Within 2 m of the goal's height neither key is held, which keeps the jet from bobbing about
    // it.
    const float climb = point.y - at.y;
    if (climb > 2.0f) hold(KeyCode::S);
    if (climb < -2.0f) hold(KeyCode::W);
    return error;
}

bool Bot::flyTo(Vector3 point, double limit, float radius) {
    if (jet() == nullptr) {
        ADD_FAILURE() << "bot: no jet in play to fly to " << describePoint(point);
        return false;
    }
    // Starting from the present heading makes the first measured turn rate zero instead of a large
    // false one.
    float lastHeading = headingOf(jet()->forward());
    const auto arrived = [&] {
        if (jet() == nullptr) return false;
        // Arrival is judged on the ground plan alone, so the jet can reach the point while still
        // above or below it.
        if (flatDistance(jet()->position(), point) <= radius) return true;
        steerJetToward(point, lastHeading);
        return false;
    };
    const bool ok = waitFor("the jet to reach " + describePoint(point), limit, arrived);
    // The last frame may have left a turn key and a climb key down, so all four are released
    // whether or not the jet arrived.
    for (KeyCode key : {KeyCode::Q, KeyCode::E, KeyCode::W, KeyCode::S}) release(key);
    return ok;
}

void Bot::jetFire() { tap("JetControls/Fire"); }

// --------------------------------------------------------------------------- scripts

bool play(Bot& bot, const LevelScript& script) {
    if (!bot.enterLevel(script.level)) return false;
    // Taken after the level has been entered, so the way through the menus does not count against
    // the script's limit.
    const double start = bot.elapsed();
    for (const LevelScript::Step& step : script.steps) {
        const bool ok = step.act(bot);
        const double used = bot.elapsed() - start;
        if (!ok) {
            ADD_FAILURE() << "bot: level " << script.level << " stopped at step '" << step.what << "' after "
                          << used << " s";
            return false;
        }
        // Checked when a step has finished: a step is not cut short by the script's limit but by
        // its own. One that succeeds too late still fails the level, and its name goes into the
        // message.
        if (used > script.timeLimit) {
            ADD_FAILURE() << "bot: level " << script.level << " ran past its limit of " << script.timeLimit
                          << " s at step '" << step.what << "' (" << used << " s)";
            return false;
        }
    }
    return true;
}

}  // namespace bot
