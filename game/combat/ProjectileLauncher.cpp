/*
 * Keeps a selected effect template, copies it at a muzzle, and serves the buttons that browse
 * templates and cameras. Start fills camerasList and picks the first template, so it has to run
 * before shots, zooming or camera switching have anything to work on. Next and Previous move count
 * and hand over to select, which changes the template that spawnAt copies.
 */
#include "game/combat/ProjectileLauncher.h"

#include "platform/cameras/Camera.h"
#include "platform/cameras/CameraShake.h"
#include "platform/cameras/MouseAim.h"
#include "platform/core/Debug.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

constexpr float kOrthographicStep = 0.5f;
constexpr float kLargestOrthographicSize = 10.0f;
constexpr float kSmallestOrthographicSize = 4.0f;
constexpr float kFieldOfViewStep = 5.0f;
constexpr float kWidestFieldOfView = 101.0f;
constexpr float kNarrowestFieldOfView = 20.0f;

}  // namespace

void ProjectileLauncher::describe(engine::Describe<ProjectileLauncher>& d) {
    d.field("cameraShake", &ProjectileLauncher::cameraShake)
        .field("effectName", &ProjectileLauncher::effectName)
        .field("rotateToMouse", &ProjectileLauncher::rotateToMouse)
        .field("firePoint", &ProjectileLauncher::firePoint)
        .field("cameras", &ProjectileLauncher::cameras)
        .field("VFXs", &ProjectileLauncher::VFXs);
    d.method("SpawnVFX", &ProjectileLauncher::SpawnVFX)
        .method("Next", &ProjectileLauncher::Next)
        .method("Previous", &ProjectileLauncher::Previous)
        .method("CameraShake", &ProjectileLauncher::CameraShake)
        .method("ZoomIn", &ProjectileLauncher::ZoomIn)
        .method("ZoomOut", &ProjectileLauncher::ZoomOut)
        .method("SwitchCamera", &ProjectileLauncher::SwitchCamera);
}

void ProjectileLauncher::Start() {
    engine::Transform& rig = cameras->transform();
    if (rig.childCount() == 0) {
        singleCamera = rig.GetComponent<engine::Camera>();
        if (singleCamera)
            camerasList.push_back(singleCamera);
        else
            engine::Debug::Log("Please assign one or more Cameras in inspector");
    } else {
        for (engine::Transform* child : rig.children())
            camerasList.emplace_back(child->GetComponent<engine::Camera>());
        if (camerasList.empty()) engine::Debug::Log("Please assign one or more Cameras in inspector");
    }
    if (VFXs.empty()) {
        engine::Debug::Log("Please assign one or more VFXs in inspector");
        return;
    }
    effectToSpawn = VFXs[0];
}

void ProjectileLauncher::shake() {
    auto* shaker = cameras->GetComponent<engine::CameraShake>();
    if (cameraShake && shaker) shaker->Shake();
}

void ProjectileLauncher::spawnAt(const engine::Ref<engine::GameObject>& muzzle) {
    const engine::Template& effect = *effectToSpawn;
    const engine::Transform& point = muzzle->transform();
    engine::Object::Instantiate(effect, point.position(), point.rotation());
}

void ProjectileLauncher::select() {
    // An empty list has nothing to select: the handler stops with one error line.
    if (VFXs.empty()) throw engine::MissingReference("no VFXs on '" + objectPath() + "'");
    // The index is not checked here: callers must keep count between 0 and the list size minus 1,
    // since the cast would turn a negative value into a huge one.
    effectToSpawn = VFXs[static_cast<size_t>(count)];
    if (effectName) effectName->text = effectToSpawn->name;
}

void ProjectileLauncher::Next() {
    ++count;
    if (count >= static_cast<int>(VFXs.size())) count = 0;
    select();
}

void ProjectileLauncher::Previous() {
    --count;
    if (count < 0) count = static_cast<int>(VFXs.size()) - 1;
    // With an empty list the line above gives -1, and 0 keeps count valid until select reports the
    // empty list. With three templates, stepping back from 0 gives 2 and this line does nothing.
    if (count < 0) count = 0;
    select();
}

void ProjectileLauncher::CameraShake() { cameraShake = !cameraShake; }

// The sign of the step is how zoom tells the directions apart, so both arguments must have the
// same sign.
void ProjectileLauncher::ZoomIn() { zoom(kOrthographicStep, kFieldOfViewStep); }

void ProjectileLauncher::ZoomOut() { zoom(-kOrthographicStep, -kFieldOfViewStep); }

// The first listed camera decides whether the whole list takes one step.
void ProjectileLauncher::zoom(float orthographicStep, float fieldOfViewStep) {
    if (camerasList.empty()) return;
    const bool in = orthographicStep > 0.0f;
    const engine::Camera& first = *camerasList.front();
    if (first.orthographic) {
        const bool room = in ? first.orthographicSize < kLargestOrthographicSize
                             : first.orthographicSize > kSmallestOrthographicSize;
        if (!room) return;
        // Every camera takes the same step without a limit check of its own, so differences in
        // size between them are kept.
        for (const auto& camera : camerasList) camera->orthographicSize += orthographicStep;
    } else {
        // The limit is tested before the step, so the last step can pass it: a field of view of
        // 100 is under 101 and becomes 105, after which this direction stops.
        const bool room =
            in ? first.fieldOfView < kWidestFieldOfView : first.fieldOfView > kNarrowestFieldOfView;
        if (!room) return;
        for (const auto& camera : camerasList) camera->fieldOfView += fieldOfViewStep;
    }
}

void ProjectileLauncher::SwitchCamera() {
    const size_t n = camerasList.size();
    for (size_t i = 0; i < n; ++i) {
        const engine::Camera* camera = camerasList[i].get();
        // Empty entries and inactive cameras are passed over; when no camera is active, nothing
        // changes.
        if (!camera || !camera->gameObject().activeSelf()) continue;
        // Switching off must come before switching on: with a single camera, (0 + 1) % 1 is 0, so
        // the next camera is this same one and the other order would leave it off.
        camerasList[i]->gameObject().SetActive(false);
        engine::Camera& next = *camerasList[(i + 1) % n];
        next.gameObject().SetActive(true);
        rotateToMouse->SetCamera(&next);
        // Without this return the loop would reach the camera just made active and switch again.
        return;
    }
}

}  // namespace game
