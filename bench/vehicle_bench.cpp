// Cost of the engine's Vehicle component against bare Bullet: 100 cars driving on a ground box, their
// inputs changing every step, measured per physics step. The engine side is a bootstrap-made engine
// stepping one frame per fixed step (inputs into the wheels, the world step, poses back to the transforms,
// four drawn wheels per car posed); the bare side is the same cars as btRaycastVehicles with Bullet's own
// ray caster in a bare btDiscreteDynamicsWorld, driven by the same control law and reading its wheel
// transforms as a renderer would. A third side, the engine's PhysicsWorld with its vehicles but no
// components, splits the difference into the world layer (its exact wheel rays against Bullet's general
// ray test) and the component layer on top.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/bootstrap/Bootstrap.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Vector3.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/Vehicle.h"

namespace {

using engine::Vector3;

constexpr float kStep = 0.02f;
constexpr int kCars = 100;
// Each run restarts its cars this often, so it measures starting, cruising, braking and turning alike.
constexpr int kStepsPerEpisode = 500;
constexpr float kMass = 1500.0f;

// The car both sides build: a 1.8 x 0.8 x 4.2 m box above its centre of mass on the Vehicle's default
// wheels and suspension.
const btVector3 kBoxHalf(0.9f, 0.4f, 2.1f);
const btVector3 kBoxCentre(0, 0.5f, 0);
const btVector3 kWheels[4] = {
    {-0.85f, -0.25f, 1.4f}, {0.85f, -0.25f, 1.4f}, {-0.85f, -0.25f, -1.4f}, {0.85f, -0.25f, -1.4f}};

Vector3 start(int car) {
    return {12.0f * static_cast<float>(car % 10), 1.0f, 12.0f * static_cast<float>(car / 10)};
}

// Inputs for a car at a step: weaving while it drives, then braking into reverse, then coasting.
struct Inputs {
    float steering;
    float race;
};
Inputs inputs(int car, int step) {
    const float t = static_cast<float>(step) * kStep;
    const float steering = std::sin(0.7f * t + static_cast<float>(car));
    const float phase = std::fmod(t + 0.05f * static_cast<float>(car), 10.0f);
    const float race = phase < 6.0f ? 1.0f : phase < 8.0f ? -1.0f : 0.0f;
    return {steering, race};
}

// The Vehicle's control law, for the bare cars: drive up to the top speed, brake when race opposes the
// rolling, steer less at speed, engine-brake without race.
struct BareControls {
    float steer;   // radians
    float engine;  // newtons per wheel
    float brake;   // impulse per wheel per step
};
BareControls bareControls(const Inputs& in, float speed) {
    constexpr float kTop = 100.0f / 3.6f, kReverseTop = 30.0f / 3.6f, kStopped = 0.5f;
    constexpr float kEngine = 6, kBrakes = 12, kCoast = 3, kMaxSteer = 0.61f;  // m/s^2, radians
    const float limit =
        std::abs(speed) > 1.0f ? std::min(kMaxSteer, std::atan(2.8f * 8.0f / (speed * speed))) : kMaxSteer;
    const float forward = std::clamp(in.race, 0.0f, 1.0f), backward = std::clamp(-in.race, 0.0f, 1.0f);
    const auto governed = [](float headroom) { return std::clamp(headroom, 0.0f, 1.0f); };
    float push = 0, brake = 0;
    if (forward > 0) {
        if (speed < -kStopped)
            brake = kBrakes * forward;
        else if (speed < kTop)
            push = kEngine * forward * governed(kTop - speed);
        else
            brake = kCoast;
    } else if (backward > 0) {
        if (speed > kStopped)
            brake = kBrakes * backward;
        else if (-speed < kReverseTop)
            push = -kEngine * backward * governed(kReverseTop + speed);
        else
            brake = kCoast;
    } else {
        brake = std::abs(speed) < kStopped ? kBrakes : kCoast;
    }
    return {in.steering * limit, push * kMass / 4, brake * kMass / 4 * kStep};
}

struct BareCars {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    // Bullet's general ray test grows too coarse for a much larger ground box: at 2 km across, the bare
    // cars' wheels lose the ground. 600 m holds every car's run.
    btBoxShape groundShape{btVector3(300, 0.5f, 300)};
    btRigidBody ground{btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &groundShape)};
    btBoxShape box{kBoxHalf};
    btCompoundShape chassisShape;
    btDefaultVehicleRaycaster raycaster{&world};
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btRaycastVehicle>> cars;

    BareCars() {
        world.setGravity(btVector3(0, -9.81f, 0));
        ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        world.addRigidBody(&ground);
        chassisShape.addChildShape(btTransform(btQuaternion::getIdentity(), kBoxCentre), &box);
        btVector3 inertia;
        chassisShape.calculateLocalInertia(kMass, inertia);
        btRaycastVehicle::btVehicleTuning tuning;
        tuning.m_suspensionStiffness = 25;
        tuning.m_suspensionCompression = 4.4f;
        tuning.m_suspensionDamping = 2.3f;
        tuning.m_frictionSlip = 3;
        tuning.m_maxSuspensionTravelCm = 30;
        tuning.m_maxSuspensionForce = kMass * 50;
        for (int i = 0; i < kCars; ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(kMass, nullptr, &chassisShape, inertia);
            const Vector3 p = start(i);
            info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
            bodies.push_back(std::make_unique<btRigidBody>(info));
            bodies.back()->setActivationState(DISABLE_DEACTIVATION);
            world.addRigidBody(bodies.back().get());
            cars.push_back(std::make_unique<btRaycastVehicle>(tuning, bodies.back().get(), &raycaster));
            btRaycastVehicle& car = *cars.back();
            car.setCoordinateSystem(0, 1, 2);
            for (int w = 0; w < 4; ++w) {
                btWheelInfo& wheel = car.addWheel(kWheels[w], btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.3f,
                                                  0.4f, tuning, w < 2);
                wheel.m_rollInfluence = 0.1f;
            }
            world.addVehicle(&car);
        }
    }
    ~BareCars() {
        for (auto& car : cars) world.removeVehicle(car.get());
        for (auto& body : bodies) world.removeRigidBody(body.get());
        world.removeRigidBody(&ground);
    }
    void drive(int step) {
        for (int i = 0; i < kCars; ++i) {
            btRaycastVehicle& car = *cars[i];
            const BareControls c = bareControls(inputs(i, step), car.getCurrentSpeedKmHour() / 3.6f);
            for (int w = 0; w < 4; ++w) {
                car.setSteeringValue(w < 2 ? c.steer : 0, w);
                car.applyEngineForce(c.engine, w);
                car.setBrake(c.brake, w);
            }
        }
        world.stepSimulation(kStep, 0, kStep);
        benchmark::DoNotOptimize(readWheels());  // what a renderer would read each step
    }
    double firstCarDistance() const { return bodies[0]->getWorldTransform().getOrigin().length(); }
    btScalar readWheels() const {
        btScalar sum = 0;
        for (const auto& car : cars)
            for (int w = 0; w < 4; ++w) sum += car->getWheelTransformWS(w).getOrigin().y();
        return sum;
    }
};

// The same cars on the engine's physics world alone, without the components: what the world layer costs.
struct WorldCars {
    engine::PhysicsWorld world;
    std::vector<engine::BodyId> bodies;
    std::vector<engine::VehicleId> cars;

    WorldCars() {
        engine::BodyDesc ground;
        ground.shapes = {engine::ShapeDesc::box({300, 0.5f, 300})};
        ground.position = {0, -0.5f, 0};
        world.createBody(ground);
        for (int i = 0; i < kCars; ++i) {
            engine::BodyDesc chassis;
            chassis.shapes = {engine::ShapeDesc::box({kBoxHalf.x(), kBoxHalf.y(), kBoxHalf.z()})
                                  .at({kBoxCentre.x(), kBoxCentre.y(), kBoxCentre.z()})};
            chassis.position = start(i);
            chassis.mass = kMass;
            chassis.angularDrag = 0;  // as the bare bodies
            bodies.push_back(world.createBody(chassis));
            engine::VehicleDesc car;
            car.chassis = bodies.back();
            for (int w = 0; w < 4; ++w)
                car.wheels.push_back({{kWheels[w].x(), kWheels[w].y(), kWheels[w].z()}, w < 2, true});
            cars.push_back(world.createVehicle(car));
        }
    }
    void drive(int step) {
        for (int i = 0; i < kCars; ++i) {
            const engine::Vector3 velocity = *world.linearVelocity(bodies[i]);
            const engine::Quaternion rotation = *world.rotation(bodies[i]);
            const BareControls c = bareControls(
                inputs(i, step), engine::Vector3::Dot(velocity, rotation * engine::Vector3::forward()));
            world.setVehicleControls(
                cars[i], engine::VehicleControls{c.steer, c.engine * 4, c.brake * 4 / kStep, false});
        }
        world.step(kStep);
        benchmark::DoNotOptimize(readWheels());  // what a renderer would read each step
    }
    double firstCarDistance() const { return world.position(bodies[0])->magnitude(); }
    float readWheels() const {
        float sum = 0;
        for (const engine::VehicleId car : cars)
            for (std::size_t w = 0; w < 4; ++w) sum += world.wheelState(car, w)->localPosition.y;
        return sum;
    }
};

struct EngineCars {
    engine::Engine game;
    std::vector<engine::Vehicle*> cars;

    EngineCars() {
        engine::Bootstrap(game);
        engine::GameObject& ground = engine::GameObject::Create("Ground");
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<engine::BoxCollider>().SetSize({600, 1, 600});
        for (int i = 0; i < kCars; ++i) {
            engine::GameObject& car = engine::GameObject::Create("Car");
            car.transform().SetPosition(start(i));
            auto& box = car.AddComponent<engine::BoxCollider>();
            box.SetSize({1.8f, 0.8f, 4.2f});
            box.SetCenter({0, 0.5f, 0});
            car.AddComponent<engine::Rigidbody>().SetMass(kMass);
            auto& vehicle = car.AddComponent<engine::Vehicle>();
            engine::Ref<engine::Transform>* slots[] = {&vehicle.frontLeftWheel, &vehicle.frontRightWheel,
                                                       &vehicle.rearLeftWheel, &vehicle.rearRightWheel};
            for (int w = 0; w < 4; ++w) {
                engine::GameObject& wheel = engine::GameObject::Create("Wheel", &car.transform());
                wheel.transform().SetLocalPosition({kWheels[w].x(), kWheels[w].y(), kWheels[w].z()});
                *slots[w] = engine::Ref<engine::Transform>(&wheel.transform());
            }
            cars.push_back(&vehicle);
        }
    }
    void drive(int step) {
        for (int i = 0; i < kCars; ++i) {
            const Inputs in = inputs(i, step);
            cars[i]->steering = in.steering;
            cars[i]->race = in.race;
        }
        game.step(kStep);  // the engine poses the wheel objects itself
    }
    double firstCarDistance() const { return cars[0]->transform().position().magnitude(); }
};

// Episodes of kStepsPerEpisode steps, each on a fresh set of cars; only the steps are timed.
template <class Cars>
void driveEpisodes(benchmark::State& state) {
    std::unique_ptr<Cars> cars;
    int steps = kStepsPerEpisode;
    double travelled = 0;
    int episodes = 0;
    for (auto _ : state) {
        if (steps == kStepsPerEpisode) {
            state.PauseTiming();
            if (cars) {
                travelled += cars->firstCarDistance();
                ++episodes;
            }
            cars.reset();  // one engine at a time
            cars = std::make_unique<Cars>();
            steps = 0;
            state.ResumeTiming();
        }
        cars->drive(steps++);
    }
    // Where the first car ends its episodes, as a check that every side drives alike.
    state.counters["car0 end m"] = episodes > 0 ? travelled / episodes : 0.0;
}

void BM_VehiclesEngine(benchmark::State& state) { driveEpisodes<EngineCars>(state); }
void BM_VehiclesPhysicsWorld(benchmark::State& state) { driveEpisodes<WorldCars>(state); }
void BM_VehiclesBullet(benchmark::State& state) { driveEpisodes<BareCars>(state); }

// Run long enough (--benchmark_min_time=2) for many episodes, so each side averages the same mix.
BENCHMARK(BM_VehiclesEngine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VehiclesPhysicsWorld)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VehiclesBullet)->Unit(benchmark::kMicrosecond);

}  // namespace
