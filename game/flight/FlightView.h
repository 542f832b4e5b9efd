#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace engine {
class GameObject;
}

namespace game {

// The chase camera of the air combat: it trails the player's aircraft with a lag that shrinks the
// farther behind it falls, looks a little ahead of the nose, and cycles through itself and the
// cockpit cameras.
class FlightView : public engine::Behaviour {
  public:
    static void describe(engine::Describe<FlightView>& d);

    engine::Ref<engine::GameObject> Target;  // the aircraft followed; default the PlayerManager's object
    std::vector<engine::Ref<engine::GameObject>> Cameras;  // camera objects to cycle; the view adds itself
    float FollowSpeedMult = 0.5f;                          // position lag factor, default 0.5
    float TurnSpeedMult = 5.0f;  // rate the offset direction follows turns, per second, default 5
    // x: how far ahead of the aircraft it looks; y: share of the aircraft's up in the offset;
    // z: length of the offset. Default (10, 0.5, 10): 10 units behind and 5 above.
    engine::Vector3 Offset{10.0f, 0.5f, 10.0f};
    int indexCamera = 0;               // the camera in use
    engine::Vector3 positionTargetUp;  // the smoothed offset direction

    // The next camera of the list, back to the first after the last.
    void SwitchCameras();
    void AddCamera(engine::GameObject* cam);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
};

}  // namespace game
