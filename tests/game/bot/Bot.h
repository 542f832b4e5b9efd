#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/input/KeyCode.h"
#include "platform/math/Vector3.h"

namespace engine {
class Engine;
class GameObject;
class InputSystem;
class Transform;
}  // namespace engine

namespace bot {

// The fixed frame every bot run takes, seconds.
constexpr double kFrame = 0.02;
// The seed every bot run starts the engine with.
constexpr unsigned kSeed = 20261225;

// A scripted player on a headless engine. It plays only through the input layer: keys, mouse motion,
// touches on UI elements (and the ad overlay's taps, which the app forwards the same way). It reads
// the scene to know where things are and what shows, and never writes game state.
//
// Every skill steps the game until it is done or its limit (game seconds) runs out; on a timeout it
// adds a test failure that names what it waited for and returns false, so a script can stop there.
class Bot {
  public:
    explicit Bot(engine::Engine& engine);
    Bot(const Bot&) = delete;
    Bot& operator=(const Bot&) = delete;

    // --- time ---
    // Game seconds stepped by this bot so far.
    double elapsed() const { return elapsed_; }
    // One frame; answers the ad overlay if it asks for the player.
    void step();
    void idle(double seconds);
    // Steps until done() holds, at most the limit; a failure names what.
    bool waitFor(const std::string& what, double limit, const std::function<bool()>& done);

    // --- reading the screen ---
    std::string scene() const;
    engine::GameObject* find(const std::string& path) const;
    bool shown(const std::string& path) const;
    // The text of a Text element; empty with a failure when there is none.
    std::string textOf(const std::string& path) const;
    int saved(const std::string& key) const;  // a number of the save, only for asserting

    // --- UI ---
    // A finger on the element's centre for one frame, then lifted. Fails if the finger would not
    // reach it (hidden, covered, switched off).
    bool tap(const std::string& path);
    // Waits for the element to show, then taps it.
    bool tapWhenShown(const std::string& path, double limit);
    // Presses a panel's OK button once it shows.
    bool pressOk(const std::string& okButton, double limit = 10.0) { return tapWhenShown(okButton, limit); }

    // --- fingers ---
    // Puts a finger down on the element's centre and keeps it there (for pedals and held buttons).
    bool pressAndHold(const std::string& path, int finger);
    void moveFinger(int finger, engine::Vector2 pixels);
    void lift(int finger);

    // --- keys ---
    void hold(engine::KeyCode key);
    void release(engine::KeyCode key);
    void releaseAll();
    // Down for the time, then up and one more frame.
    void holdFor(engine::KeyCode key, double seconds);

    // --- front end ---
    // Starts the game as the app does: the first scene of the build list.
    bool launch();
    // From wherever the front end is to the level scene running level n: splash, consent, main
    // menu, garage, level selection, objective, loading bar. Returns the objective text it read.
    bool enterLevel(int level, std::string* objective = nullptr);
    // Pause, menu, yes: back to the main menu.
    bool leaveLevelByPauseMenu();
    // On a won level's complete panel: "Next" goes on to the next level's objective, "Menu" (and yes
    // to its question) back to the main menu.
    bool afterWin(bool next);
    bool waitForLosePanel(double limit);

    // Waits for the scene to be the one running, and for its first frame to be drawn.
    bool waitForScene(const std::string& name, double limit);

    // --- on foot ---
    engine::Transform& robot() const;
    // What walks with the robot's controls now: the tornado while it is in play, else the robot.
    engine::Transform& walker() const;
    // Turns the view (mouse motion, as a captured mouse gives it) to a heading in degrees (0 is +z,
    // 90 is +x), at most turnRate degrees a second.
    bool turnViewTo(float yawDegrees, double limit = 3.0);
    // Turns the robot to face the heading: the view first, then a touch of the walk key, since it
    // turns only where it walks.
    bool faceHeading(float yawDegrees, double limit = 3.0);
    // Walks the walker to the point on the ground, steering the view on the way; done within radius
    // metres.
    bool walkTo(engine::Vector3 point, double limit, float radius = 0.8f);
    // Walks toward the point until done() holds (a gate fired, a panel showed) or it arrives.
    bool walkUntil(engine::Vector3 point, double limit, const std::function<bool()>& done,
                   float radius = 0.8f);
    bool walkPath(const std::vector<engine::Vector3>& waypoints, double limit, float radius = 0.8f);
    void jump();
    void punch();
    // The heading for the robot so the gun's line (offset from the body's centre) meets the point.
    float aimHeading(engine::Vector3 point) const;
    // Faces the robot so its gun's line passes through the object, then presses the fire button
    // until the object is gone from the scene or the limit runs out.
    bool shootUntilGone(const std::string& path, double limit);

    // --- forms ---
    // Taps an on-screen transform button ("Canvas/Transform/SlotToCar/ToCar") and waits for the form.
    bool toCar(double limit = 5.0);
    bool toJet(double limit = 5.0);
    bool carToRobot(double limit = 8.0);
    bool jetToRobot(double limit = 8.0);

    // --- car ---
    // The car form now in play (the selected robot's car).
    engine::Transform* car() const;
    // Drives to the point with the race key and the steering keys; done within radius metres, then
    // brakes to a stop unless keepGoing.
    bool driveTo(engine::Vector3 point, double limit, float radius = 3.0f, bool keepGoing = false);
    bool drivePath(const std::vector<engine::Vector3>& waypoints, double limit, float radius = 3.0f);
    bool stopCar(double limit = 6.0);
    // The same drive with the on-screen controls: a thumb on the race pedal, the other turning the
    // steering wheel; brakes on the reverse pedal at the end.
    bool driveToByTouch(engine::Vector3 point, double limit, float radius = 3.0f);
    // Taps the car's FIRE button until the object is gone or a wreck; aim by driving at it first.
    bool carFireUntilGone(const std::string& path, double limit);
    void carFire();

    // --- jet ---
    engine::Transform* jet() const;
    // Pulls the nose up until the jet is height metres above where it started.
    bool takeOff(float height, double limit = 10.0);
    // Flies to above the point (x, z) at the point's height, turning with the turn keys and climbing
    // or diving with the stick keys; done within radius metres on the ground plane.
    bool flyTo(engine::Vector3 point, double limit, float radius = 20.0f);
    void jetFire();

    // Degrees to turn from heading `from` to heading `to`, -180 to 180 (positive: to the right).
    static float turnBetween(float from, float to);
    // The heading of a direction on the ground plane, degrees.
    static float headingOf(engine::Vector3 direction);

    float turnRate = 540.0f;  // how fast the bot swings the view, degrees a second, default 540
    // Told the wall-clock seconds of each frame the bot steps, for measuring a run; default none.
    std::function<void(double)> onFrame;

  private:
    engine::InputSystem& input() const;
    bool transformWith(const std::string& button, const std::function<bool()>& settled,
                       const std::string& what, double limit);
    float viewYaw() const;
    float viewDegreesPerPixel() const;
    // Steers and works the pedals toward the point; stopIn >= 0: metres left to come to a stop in.
    void steerToward(engine::Vector3 point, const engine::Transform& body, float stopIn);
    void answerAds();
    // Works the jet's keys for one frame toward the point; returns the heading error, degrees.
    float steerJetToward(engine::Vector3 point, float& lastHeading);

    engine::Engine& engine_;
    double elapsed_ = 0.0;
    std::set<engine::KeyCode> held_;
    std::set<int> fingers_;
};

// One level as the bot plays it: steps in order, all within the level's game-time limit.
struct LevelScript {
    struct Step {
        std::string what;
        std::function<bool(Bot&)> act;
    };
    int level = 1;
    double timeLimit = 300.0;  // game seconds from entering the level to the end of the last step
    std::vector<Step> steps;
};

// Plays the script from the front end (enterLevel) to its last step; a failure names the step.
bool play(Bot& bot, const LevelScript& script);

}  // namespace bot
