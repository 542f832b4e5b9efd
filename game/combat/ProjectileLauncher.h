#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Camera;
class GameObject;
class MouseAim;
class Template;
class Text;
}  // namespace engine

namespace game {

// What the three launchers share: a projectile template chosen from a list, copied at a muzzle,
// an optional shake of the cameras, and the effect browser's buttons (next, previous, zoom, switch
// camera, shake toggle). Each launcher class says how many muzzles a shot uses.
class ProjectileLauncher : public engine::Behaviour {
  public:
    static void describe(engine::Describe<ProjectileLauncher>& d);

    bool cameraShake = false;              // shake the cameras on each shot, default false
    engine::Ref<engine::Text> effectName;  // shows the selected template's name, default none
    engine::Ref<engine::MouseAim>
        rotateToMouse;  // follows the camera SwitchCamera() makes active, default none
    engine::Ref<engine::GameObject> firePoint;        // muzzle: each copy takes its pose, default none
    engine::Ref<engine::GameObject> cameras;          // a camera, or a parent of cameras, default none
    std::vector<engine::Ref<engine::Template>> VFXs;  // the templates to choose from, default empty

    int count = 0;                                // index of the selected template
    engine::Ref<engine::Template> effectToSpawn;  // the selected template, VFXs[0] after start
    std::vector<engine::Ref<engine::Camera>>
        camerasList;  // cameras found at start; a child without one stays as an empty entry
    engine::Ref<engine::Camera> singleCamera;  // the camera of `cameras` when it has no children

    // One shot; the launcher classes decide the muzzles.
    virtual void SpawnVFX() = 0;
    void Next();
    void Previous();
    void CameraShake();
    void ZoomIn();
    void ZoomOut();
    void SwitchCamera();

    void Start() override;

  protected:
    // Shakes the cameras when asked to; a launcher without `cameras` stops here.
    void shake();
    // A copy of the selected template at the muzzle's pose.
    void spawnAt(const engine::Ref<engine::GameObject>& muzzle);

  private:
    void select();
    void zoom(float orthographicStep, float fieldOfViewStep);
};

}  // namespace game
