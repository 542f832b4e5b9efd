#include "tests/game/bot/LevelScripts.h"

#include <functional>
#include <string>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Vector3.h"

namespace bot {

namespace {

using engine::Vector3;

// One step of a script.
LevelScript::Step step(std::string what, std::function<bool(Bot&)> act) {
    return {std::move(what), std::move(act)};
}

// Presses a mission panel's OK once its message has typed itself out.
LevelScript::Step ok(const std::string& panel, double limit = 15.0) {
    return step("OK on " + panel, [panel, limit](Bot& b) { return b.pressOk(panel + "/Box/OK", limit); });
}

LevelScript::Step walk(std::string what, std::vector<Vector3> path, double limit) {
    return step(std::move(what), [path, limit](Bot& b) { return b.walkPath(path, limit); });
}

// Waits a teleport's blurred hand-over out until the robot stands at the other end.
LevelScript::Step arrived(const std::string& what, const std::function<bool(Bot&)>& there) {
    return step(what,
                [what, there](Bot& b) { return b.waitFor(what, 6.0, [&b, &there] { return there(b); }); });
}

LevelScript::Step won() {
    return step("the level is won", [](Bot& b) {
        return b.waitFor("the complete panel", 6.0, [&b] { return b.shown("LevelPanels/CompletePanel"); });
    });
}

// Each target of a row in turn: drive at it until it is close ahead, fire until it is gone, then back
// away to turn toward the next one.
void attackInTurn(LevelScript& script, const std::vector<std::string>& targets, float closeIn) {
    for (const std::string& path : targets) {
        script.steps.push_back(step("drive at " + path, [path, closeIn](Bot& b) {
            return b.driveTo(b.find(path)->transform().position(), 25.0, closeIn);
        }));
        script.steps.push_back(
            step("fire at " + path, [path](Bot& b) { return b.carFireUntilGone(path, 15.0); }));
        script.steps.push_back(step("back away", [](Bot& b) {
            b.holdFor(engine::KeyCode::S, 2.0);
            return b.stopCar();
        }));
    }
}

// Shoots every enemy of the group in the order given, from where the robot stands.
void shootAll(LevelScript& script, const std::string& group, const std::vector<std::string>& names,
              double each = 12.0) {
    for (const std::string& name : names) {
        const std::string enemy = group + "/" + name;
        script.steps.push_back(
            step("shoot " + enemy, [enemy, each](Bot& b) { return b.shootUntilGone(enemy, each); }));
    }
}

}  // namespace

// Level 1: the briefing, the footsteps to the range, five targets, out to the car gate, the car and
// five boxes.
LevelScript levelOne() {
    const std::string kit = "Levels/Level1/Mission";
    LevelScript script;
    script.level = 1;
    script.timeLimit = 240.0;
    script.steps = {
        ok(kit + "/IntroPanel"),
        walk("to the mission point", {{10, 0, 4}}, 10.0),
        walk("along the footsteps into the range", {{12, 0, 9}, {14, 0, 17}, {14, 0, 25}}, 20.0),
    };
    for (int i = 0; i < 5; ++i) {
        const std::string target = "Levels/Level1/Targets/Target" + std::to_string(i);
        script.steps.push_back(
            step("shoot " + target, [target](Bot& b) { return b.shootUntilGone(target, 8.0); }));
    }
    script.steps.push_back(ok(kit + "/PassedPanel"));
    script.steps.push_back(
        walk("out of the range to the car gate", {{14, 0, 17}, {6, 0, -4}, {-14, 0, -12}}, 30.0));
    script.steps.push_back(ok(kit + "/CarPanel"));
    script.steps.push_back(step("face the boxes", [](Bot& b) { return b.faceHeading(180.0f); }));
    script.steps.push_back(step("into the car", [](Bot& b) { return b.toCar(); }));
    std::vector<std::string> boxes;
    for (int box : {2, 1, 0, 3, 4}) boxes.push_back("Levels/Level1/Boxes/Box" + std::to_string(box));
    attackInTurn(script, boxes, 12.0f);
    script.steps.push_back(won());
    return script;
}

// Level 2: out of the hangar to the tornado gate, the boxes and pillars, back to the robot at the
// robot gate, the teleport to the harbour yard, the car and seven planes.
LevelScript levelTwo() {
    const std::string kit = "Levels/Level2/Mission";
    LevelScript script;
    script.level = 2;
    script.timeLimit = 300.0;
    script.steps = {
        ok(kit + "/IntroPanel"),
        walk("out of the hangar", {{5, 0, 0}, {14, 0, 0}}, 20.0),
        step("into the tornado gate",
             [](Bot& b) {
                 return b.walkUntil({22, 0, 0}, 10.0, [&b] { return b.shown("Tornado"); });
             }),
        ok(kit + "/TornadoPanel"),
        walk("over the boxes", {{32, 0, -6}, {39, 0, -12}, {45, 0, -8}}, 30.0),
        step("over the pillars, until all six are down",
             [kit](Bot& b) {
                 const auto done = [&b, kit] { return b.shown(kit + "/DestroyedPanel"); };
                 for (const Vector3 point :
                      {Vector3{44, 0, 2}, Vector3{42, 0, 8}, Vector3{40, 0, 10}, Vector3{36, 0, 7}})
                     if (!b.walkUntil(point, 15.0, done, 1.5f)) return false;
                 return done();
             }),
        ok(kit + "/DestroyedPanel"),
        walk("to the robot gate", {{28, 0, -6}, {24, 0, -14}}, 20.0),
        ok(kit + "/TeleportPanel"),
        walk("along the footsteps to the pad", {{20, 0, -22}, {14, 0, -34}}, 20.0),
        arrived("the robot in the harbour yard", [](Bot& b) { return b.robot().position().x > 100.0f; }),
        walk("to the car gate", {{110, 0, -215}}, 15.0),
        ok(kit + "/PlanesPanel"),
        step("face the planes", [](Bot& b) { return b.faceHeading(180.0f); }),
        step("into the car", [](Bot& b) { return b.toCar(); }),
    };
    std::vector<std::string> planes;
    for (int i = 0; i < 7; ++i) planes.push_back("Levels/Level2/Planes/Plane" + std::to_string(i));
    attackInTurn(script, planes, 14.0f);
    script.steps.push_back(won());
    return script;
}

// Level 3: the briefing in the hangar, out along the footsteps to the pad, the teleport to the park
// and the three enemy robots.
LevelScript levelThree() {
    const std::string kit = "Levels/Level3/Mission";
    LevelScript script;
    script.level = 3;
    script.timeLimit = 180.0;
    script.steps = {
        ok(kit + "/RobotsPanel"),
        walk("out of the hangar along the footsteps", {{5, 0, 0}, {14, 0, 0}}, 20.0),
        step("onto the pad",
             [](Bot& b) {
                 return b.walkUntil({26, 0, 0}, 10.0,
                                    [&b] { return b.shown("Levels/Level3/TeleportPad/Warp"); });
             }),
        arrived("the robot in the park", [](Bot& b) { return b.robot().position().x < -150.0f; }),
        walk("into the park", {{-212, 0, 132}}, 15.0),
    };
    for (const char* name : {"Robot0", "Robot1", "Robot2"}) {
        const std::string enemy = std::string("Levels/Level3/Enemies/") + name;
        script.steps.push_back(
            step("shoot " + enemy, [enemy](Bot& b) { return b.shootUntilGone(enemy, 12.0); }));
    }
    script.steps.push_back(won());
    return script;
}

// Level 4: south round the plaza's tower to the helipad road, five cars.
LevelScript levelFour() {
    LevelScript script;
    script.level = 4;
    script.timeLimit = 150.0;
    script.steps = {walk("to the helipad road", {{14, 0, -20}, {14, 0, -60}, {10, 0, -90}}, 30.0)};
    shootAll(script, "Levels/Level4/Enemies", {"Car0", "Car1", "Car2", "Car3", "Car4"});
    script.steps.push_back(won());
    return script;
}

// Level 5: east to the gangsters' street, five gangsters and the car behind them.
LevelScript levelFive() {
    LevelScript script;
    script.level = 5;
    script.timeLimit = 180.0;
    script.steps = {walk("to the gangsters' street", {{40, 0, -46}, {78, 0, -78}, {92, 0, -90}}, 40.0)};
    shootAll(script, "Levels/Level5/Enemies",
             {"Gangster0", "Gangster1", "Gangster2", "Gangster3", "Gangster4", "Car0"}, 20.0);
    script.steps.push_back(won());
    return script;
}

// Level 6: from the harbour yard onto the quay road, the convoy one by one.
LevelScript levelSix() {
    LevelScript script;
    script.level = 6;
    script.timeLimit = 180.0;
    script.steps = {walk("to the quay road", {{100, 0, -212}}, 20.0)};
    shootAll(script, "Levels/Level6/Enemies", {"Car0", "Car1", "Car2"});
    script.steps.push_back(walk("west along the quay road", {{60, 0, -212}}, 20.0));
    shootAll(script, "Levels/Level6/Enemies", {"Car3", "Car4"});
    script.steps.push_back(walk("on west", {{0, 0, -212}}, 20.0));
    shootAll(script, "Levels/Level6/Enemies", {"Car5", "Car6", "Car7"});
    script.steps.push_back(won());
    return script;
}

// Level 7: the harbour yard's walkers.
LevelScript levelSeven() {
    LevelScript script;
    script.level = 7;
    script.timeLimit = 180.0;
    script.steps = {walk("into the yard", {{134, 0, -230}}, 20.0)};
    shootAll(script, "Levels/Level7/Enemies",
             {"Walker0", "Walker3", "Walker1", "Walker4", "Walker2", "Walker5"});
    script.steps.push_back(won());
    return script;
}

// Level 8: the park's walkers under the helicopter.
LevelScript levelEight() {
    LevelScript script;
    script.level = 8;
    script.timeLimit = 180.0;
    script.steps = {walk("into the park", {{-210, 0, 130}}, 20.0)};
    shootAll(script, "Levels/Level8/Enemies",
             {"Walker0", "Walker1", "Walker2", "Walker3", "Walker4", "Walker5"});
    script.steps.push_back(won());
    return script;
}

// Level 9: to the rescue point, the people aboard, the beacon, then the five who come for it.
LevelScript levelNine() {
    const std::string L9 = "Levels/Level9";
    LevelScript script;
    script.level = 9;
    script.timeLimit = 240.0;
    script.steps = {
        walk("to the rescue point", {{-214, 0, 122}, {-220, 0, 130}}, 20.0),
        step("the people aboard",
             [L9](Bot& b) {
                 return b.waitFor("the beacon", 30.0, [&b, L9] { return b.shown(L9 + "/Destination"); });
             }),
        walk("to the beacon", {{-212, 0, 120}, {-204, 0, 112}}, 20.0),
        walk("back to the park's middle", {{-212, 0, 140}}, 20.0),
    };
    shootAll(script, L9 + "/Enemies", {"Car0", "Car1", "Walker0", "Walker1", "Car2"});
    script.steps.push_back(won());
    return script;
}

// Level 10: the plaza fight, everything at once: the three metal targets, then the walkers and a car.
LevelScript levelTen() {
    LevelScript script;
    script.level = 10;
    script.timeLimit = 180.0;
    script.steps = {walk("round the kerb", {{-7, 0, 3}, {-7, 0, 12}, {0, 0, 12}}, 15.0)};
    shootAll(script, "Levels/Level10",
             {"MetalTarget0", "MetalTarget1", "MetalTarget2", "ArmedWalker", "Walker"});
    script.steps.push_back(walk("toward the cars", {{10, 0, -4}}, 15.0));
    shootAll(script, "Levels/Level10", {"EnemyCar12"});
    script.steps.push_back(won());
    return script;
}

// The ten levels in order, as a new player meets them.
std::vector<LevelScript> allLevels() {
    return {levelOne(), levelTwo(),   levelThree(), levelFour(), levelFive(),
            levelSix(), levelSeven(), levelEight(), levelNine(), levelTen()};
}

}  // namespace bot
