#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;
class AudioClip;
class GameObject;
class Minimap;
class Template;
class Transform;
}  // namespace engine

namespace game {

// The form switching controller of the level scene: turns the player between robot, car and jet with
// a stand-in animation object for the length of the change, then swaps the player object, cameras,
// controls, HUD, minimap target, enemy set and transform buttons. Also runs the three fire buttons and
// the car's water and fly modes.
//
// Form flags: exactly one is true while a form is settled; none while a change from the robot to a
// vehicle is under way; isrobo and the vehicle flag together while a change back is under way.
class ShootScript : public engine::Behaviour {
  public:
    static bool isrobo;        // the player is in robot form, default true
    static bool iscaractive;   // the player is in car form, default false
    static bool isJetactive;   // the player is in jet form, default false
    static bool engineon1122;  // the car's engine is running, default false

    static void describe(engine::Describe<ShootScript>& d);

    engine::Ref<engine::GameObject> Transformer;                  // the robot, default none
    engine::Ref<engine::GameObject> Airjet;                       // the jet, default none
    std::vector<engine::Ref<engine::GameObject>> Cars;            // one car per robot, default none
    engine::Ref<engine::GameObject> TransformerCamera;            // the robot's camera, default none
    engine::Ref<engine::GameObject> CarCamera;                    // the car's camera, default none
    engine::Ref<engine::GameObject> JetCamera;                    // the jet's camera, default none
    engine::Ref<engine::GameObject> transformanimationrobot;      // robot-to-car stand-in, with an animator
    engine::Ref<engine::GameObject> transformanimationrobot1;     // car-to-robot stand-in, with an animator
    engine::Ref<engine::GameObject> transformanimationrobotJet;   // robot-to-jet stand-in, default none
    engine::Ref<engine::GameObject> transformanimationrobotJet1;  // jet-to-robot stand-in, default none
    engine::Ref<engine::GameObject> CartoTransformerButton;       // transform button, default none
    engine::Ref<engine::GameObject> TransformertoCarButton;       // transform button, default none
    engine::Ref<engine::GameObject> JettoTransformerButton;       // transform button, default none
    engine::Ref<engine::GameObject> TransformertoJetButton;       // transform button, default none
    engine::Ref<engine::GameObject> Pausebtn;   // pause button of the robot form, default none
    engine::Ref<engine::GameObject> Pausebtn1;  // pause button of the vehicle forms, default none
    // Its audio source plays the transformation sound; its animator takes the bool "Fade".
    engine::Ref<engine::GameObject> FadeImage;
    engine::Ref<engine::GameObject> carpowerbar;                // vehicle power bar, default none
    engine::Ref<engine::GameObject> PlayerHUD;                  // robot HUD; child 2 is hidden in car form
    engine::Ref<engine::GameObject> CharacterControls;          // robot touch controls, with a canvas
    engine::Ref<engine::GameObject> CarControls;                // car touch controls, with a canvas
    engine::Ref<engine::GameObject> jetControls;                // jet touch controls, default none
    engine::Ref<engine::GameObject> flycontroll;                // the car's fly-mode controls, default none
    std::vector<engine::Ref<engine::GameObject>> CarsJoystick;  // entry 0 is the car joystick
    engine::Ref<engine::GameObject> waterjoystick;              // water-mode joystick, default none
    engine::Ref<engine::GameObject> waterjoystick1;       // water-mode joystick in fly mode, default none
    engine::Ref<engine::GameObject> waterparticle;        // the car's water spray, default none
    engine::Ref<engine::GameObject> waterrobotparticles;  // the robot's water effect, default none
    std::vector<engine::Ref<engine::GameObject>> EnemiesInScene;  // foot enemies, default none
    std::vector<engine::Ref<engine::GameObject>> EnemiesCars;     // the vehicle replacing each, default none
    engine::Ref<engine::Minimap> targetis;  // the minimap whose followed target is switched, default none
    engine::Ref<engine::GameObject> Objectiveimages;             // level 1 hint, hidden by robot-to-jet
    engine::Ref<engine::GameObject> Objectiveeimgs;              // level 2 hint, hidden by robot-to-jet
    engine::Ref<engine::GameObject> objectimage;                 // level 2 hint, hidden by robot-to-car
    engine::Ref<engine::GameObject> objectimage1;                // level 2 hint, hidden by car-to-robot
    engine::Ref<engine::GameObject> ShootButton;                 // fire button, with an audio source
    engine::Ref<engine::GameObject> ShootButton1;                // fire button, with an audio source
    engine::Ref<engine::GameObject> ShootButton2;                // fire button, with an audio source
    engine::Ref<engine::AudioClip> HitClip;                      // played by a fire button, default none
    std::vector<engine::Ref<engine::Transform>> torpedoSpawns;   // launch points of Shoot, default none
    std::vector<engine::Ref<engine::Transform>> torpedoSpawns1;  // launch points of Shoot1, default none
    std::vector<engine::Ref<engine::Transform>> torpedoSpawns2;  // launch points of Shoot2, default none
    engine::Ref<engine::Template> torpedoPrefab;                 // what Shoot launches, default none
    engine::Ref<engine::Template> torpedoPrefab1;                // what Shoot1 launches, default none
    engine::Ref<engine::Template> torpedoPrefab2;                // what Shoot2 launches, default none

    // Declared for content and never used.
    engine::Ref<engine::GameObject> wingss;
    bool isfly = false;
    engine::Ref<engine::Animator> Myanimator;
    engine::Ref<engine::Template> guidedTorpedoPrefab;
    bool multipleTorpedosActivated = false;
    bool guidedTorpedosActivated = false;
    float multipleTorpedosTimer = 0.0f;
    float guidedTorpedosTimer = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> PlayersTransFormer;
    engine::Ref<engine::GameObject> Joystick;

    void Start() override;

    // Transform buttons. Each starts its change only from the form it leaves (the way back from a
    // vehicle also while the way in is under way) and otherwise does nothing.
    void TransformerToCar();
    void CarToTransfromer();
    void TransformerToJet();
    void JetToTransfromer();
    // Completions, called by name when a change's time is up: the car pair and the jet pair.
    void DisbaleTransform();
    void DisbaleTransformation();

    // Fire buttons.
    void Shoot();
    void Shoot1();
    void Shoot2();

    // The car's water and fly modes.
    void waterparticlesstart();
    void waterparticleflymode();
    void waterparticlerobotmode();
    void togoflybtnclick();
    void gotonotfly();

  private:
    bool changing() const;
    bool robotSettled() const;
    bool canLeaveCar() const;
    bool canLeaveJet() const;
    void enterCar();
    void leaveCar();
    void enterJet();
    void leaveJet();
    void swapEnemies();
    void playTransformSound();
    void setFade(bool fade);
    void followOnMap(const engine::Ref<engine::GameObject>& form);
    void fire(const engine::Ref<engine::GameObject>& button,
              const std::vector<engine::Ref<engine::Transform>>& spawns,
              const engine::Ref<engine::Template>& prefab);
    void setCarMass(float kilograms);

    engine::Ref<engine::GameObject> Car;  // the selected robot's car
    int ActivatedPlayer = 0;              // the value of "SelectedPlayer"
    engine::Ref<engine::Animator> FadeAnimator;
    // Pending changes, one per direction; cleared by the completion that handles them.
    bool transformertocar = false;
    bool CarToTransformer = false;
    bool transformertoJet = false;
    bool JetToTransformer = false;
    // Water and fly mode toggles.
    bool waterstrt = false;
    bool waterstrt1 = false;
    bool waterstrt2 = false;
};

}  // namespace game
