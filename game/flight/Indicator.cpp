/*
 * Picks a camera and a crosshair mode in Update, then draws with them in OnGUI. Awake gathers the
 * cockpit cameras, and Update checks the one at PrimaryCameraIndex to set Mode. OnGUI draws that
 * mode's crosshair and calls DrawNavEnemy, which filters tagged objects by angle and distance from
 * the aircraft. Those that pass go to DrawTargetLockon, which tests them again from CurrentCamera
 * before projecting them onto the screen.
 */
#include "game/flight/Indicator.h"

#include "game/flight/FlightSystem.h"
#include "platform/assets/Texture.h"
#include "platform/cameras/Camera.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/gui/GUI.h"
#include "platform/math/Color.h"

namespace game {

using engine::Vector3;

namespace {

constexpr float kAheadOfAircraft = 0.7f;  // cosine: about 45 degrees off the nose
// Also a cosine: targets 60 degrees or more off the camera's axis get no marker.
constexpr float kInFrontOfCamera = 0.5f;

// Depth first, parent before children, so index 0 is a camera on the starting object itself if it
// has one.
void camerasBelow(engine::Transform& at, std::vector<engine::Ref<engine::Camera>>& out) {
    for (engine::Camera* camera : at.GetComponents<engine::Camera>()) out.emplace_back(camera);
    for (engine::Transform* child : at.children()) camerasBelow(*child, out);
}

// The reference is tested first because the other two checks need a camera. A camera under a
// switched-off parent does not count as live.
bool live(const engine::Ref<engine::Camera>& camera) {
    return camera && camera->enabled() && camera->gameObject().activeInHierarchy();
}

}  // namespace

void Indicator::describe(engine::Describe<Indicator>& d) {
    d.field("TargetTag", &Indicator::TargetTag)
        .field("NavTexture", &Indicator::NavTexture)
        .field("Crosshair", &Indicator::Crosshair)
        .field("Crosshair_in", &Indicator::Crosshair_in)
        .field("CrosshairOffset", &Indicator::CrosshairOffset)
        .field("CrosshairOffset_in", &Indicator::CrosshairOffset_in)
        .field("DistanceSee", &Indicator::DistanceSee)
        .field("Alpha", &Indicator::Alpha)
        .field("CockpitCamera", &Indicator::CockpitCamera)
        .field("PrimaryCameraIndex", &Indicator::PrimaryCameraIndex)
        .field("Show", &Indicator::Show);
}

void Indicator::Awake() {
    // A list filled beforehand is kept as it is. PlayerManager::Start reads this list, so it has
    // to be complete by then.
    if (CockpitCamera.empty()) camerasBelow(transform(), CockpitCamera);
    flight = GetComponent<FlightSystem>();
}

void Indicator::Update() {
    // Markers are placed through the camera that shows the picture: a camera switched off since it
    // was taken (the chase camera while a cockpit view is on) would put them in the wrong places.
    if (!live(CurrentCamera)) {
        CurrentCamera = engine::Camera::main();
        if (!CurrentCamera) CurrentCamera = engine::Camera::current();
        if (!CurrentCamera) {
            const std::vector<engine::Camera*> cameras = engine::Camera::allCameras();
            if (!cameras.empty()) CurrentCamera = cameras.back();
        }
    }
    // The camera rendering now replaces the one kept from earlier frames, even if that one is
    // still live.
    if (engine::Ref<engine::Camera> rendering = engine::Camera::current();
        rendering && rendering != CurrentCamera)
        CurrentCamera = rendering;

    Mode = NavMode::Third;
    // The range check comes before the indexing, so a negative or too large index leaves the chase
    // crosshair in force.
    if (PrimaryCameraIndex >= 0 && PrimaryCameraIndex < static_cast<int>(CockpitCamera.size()) &&
        live(CockpitCamera[static_cast<size_t>(PrimaryCameraIndex)]))
        Mode = NavMode::Cockpit;
}

void Indicator::OnGUI() {
    if (!Show) return;
    engine::GUI::SetColor(engine::Color{1, 1, 1, Alpha});
    const engine::Ref<engine::Texture>* crosshair = nullptr;
    const engine::Vector2* offset = nullptr;
    if (Mode == NavMode::Third) {
        crosshair = &Crosshair;
        offset = &CrosshairOffset;
    } else if (Mode == NavMode::Cockpit) {
        crosshair = &Crosshair_in;
        offset = &CrosshairOffset_in;
    } else {
        return;
    }
    if (*crosshair) {
        const engine::Texture& t = **crosshair;
        const int w = engine::Screen::width(), h = engine::Screen::height();
        // A 64-pixel texture on a 1920-pixel screen starts at 960 - 32 = 928; an offset of 10
        // moves it to 938.
        engine::GUI::DrawTexture(engine::Rect(static_cast<float>(w / 2 - t.width / 2) + offset->x,
                                              static_cast<float>(h / 2 - t.height / 2) + offset->y,
                                              static_cast<float>(t.width), static_cast<float>(t.height)),
                                 *crosshair);
    }
    DrawNavEnemy();
}

void Indicator::DrawNavEnemy() {
    const Vector3 here = transform().position();
    const Vector3 nose = transform().forward();
    for (size_t i = 0; i < TargetTag.size(); ++i) {
        for (engine::GameObject* target : engine::GameObject::FindGameObjectsWithTag(TargetTag[i])) {
            if (!target) continue;
            const Vector3 to = target->transform().position() - here;
            // Measured from the aircraft, not the camera. A target 500 ahead and 500 aside has
            // cosine 0.707 and distance 707, so it passes at the default 800; at 600 and 600 the
            // angle is the same but the distance, 849, rules it out.
            if (Vector3::Dot(nose, to.normalized()) >= kAheadOfAircraft && to.magnitude() < DistanceSee)
                DrawTargetLockon(target->transform(), static_cast<int>(i));
        }
    }
}

void Indicator::DrawTargetLockon(engine::Transform& aimtarget, int type) {
    if (!CurrentCamera) return;
    const engine::Transform& eye = CurrentCamera->transform();
    const Vector3 to = aimtarget.position() - eye.position();
    if (Vector3::Dot(eye.forward(), to.normalized()) <= kInFrontOfCamera) return;
    // A tag without its marker texture stops the drawing here.
    const engine::Ref<engine::Texture> marker =
        static_cast<size_t>(type) < NavTexture.size() ? NavTexture[static_cast<size_t>(type)] : nullptr;
    const engine::Texture& t = *marker;
    const Vector3 s = CurrentCamera->WorldToScreenPoint(aimtarget.position());
    const auto h = static_cast<float>(engine::Screen::height());
    // Screen points count y from the bottom and the GUI from the top, hence the flip: height 1080,
    // s.y 800 and a 32-pixel marker give a top edge of 1080 - 800 - 16 = 264.
    engine::GUI::DrawTexture(
        engine::Rect(s.x - static_cast<float>(t.width) / 2.0f, h - s.y - static_cast<float>(t.height) / 2.0f,
                     static_cast<float>(t.width), static_cast<float>(t.height)),
        marker);
}

}  // namespace game
