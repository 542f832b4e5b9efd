#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

namespace engine {
class Camera;
class Texture;
class Transform;
}  // namespace engine

namespace game {

class FlightSystem;

enum class NavMode { Third = 0, Cockpit = 1, None = 2 };

// The player's sights: the crosshair of the view in use (chase or cockpit) and a marker over every
// tagged target ahead of the aircraft, within sight and in front of the camera.
class Indicator : public engine::Behaviour {
  public:
    static void describe(engine::Describe<Indicator>& d);

    std::vector<std::string> TargetTag;                    // tags of what is marked, default none
    std::vector<engine::Ref<engine::Texture>> NavTexture;  // the marker of each tag, same index
    engine::Ref<engine::Texture> Crosshair;                // the chase view's crosshair, default none
    engine::Ref<engine::Texture> Crosshair_in;             // the cockpit's crosshair, default none
    engine::Vector2 CrosshairOffset;                       // from the screen centre, GUI pixels, default 0
    engine::Vector2 CrosshairOffset_in;                    // the same for the cockpit, default 0
    float DistanceSee = 800.0f;                            // markers only nearer than this, default 800
    float Alpha = 0.7f;                                    // opacity of all it draws, default 0.7
    // The cockpit cameras; when left empty, every camera on and under this object.
    std::vector<engine::Ref<engine::Camera>> CockpitCamera;
    int PrimaryCameraIndex = 0;     // the cockpit camera that shows the cockpit crosshair, default 0
    bool Show = true;               // draw at all, default true
    NavMode Mode = NavMode::Third;  // the crosshair in force, recomputed every frame

    engine::Ref<FlightSystem> flight;           // the flight model on this object
    engine::Ref<engine::Camera> CurrentCamera;  // the camera markers are placed through

    void Awake() override;
    void Update() override;
    void OnGUI() override;

  private:
    void DrawNavEnemy();
    void DrawTargetLockon(engine::Transform& aimtarget, int type);
};

}  // namespace game

namespace engine {
template <>
struct EnumTable<game::NavMode> {
    static constexpr const char* name = "nav mode";
    static constexpr std::pair<const char*, game::NavMode> entries[] = {
        {"Third", game::NavMode::Third}, {"Cockpit", game::NavMode::Cockpit}, {"None", game::NavMode::None}};
};
}  // namespace engine
