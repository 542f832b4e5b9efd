#include "game/forms/ShootScript.h"

#include <cstddef>

#include "game/menus/LevelSelectionManager.h"
#include "game/shared/ListEntry.h"
#include "game/shared/PrefKeys.h"
#include "platform/animation/Animator.h"
#include "platform/assets/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/minimap/Minimap.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Canvas.h"

namespace game {

using engine::GameObject;
using engine::Quaternion;
using engine::Ref;
using engine::Transform;
using engine::Vector3;

// Static, so they are read without a reference to this object and outlast it; without the resets
// in Start a level could begin in the form the last one ended in.
bool ShootScript::isrobo = true;
bool ShootScript::iscaractive = false;
bool ShootScript::isJetactive = false;
bool ShootScript::engineon1122 = false;

namespace {

// Seconds from the press to the completion. A way back pressed 1 s into the 2.3 s way to the car
// is finished at 2.3 s with it, not at its own 5.5 s, because DisbaleTransform handles whatever is
// pending.
constexpr float kToCarSeconds = 2.3f;
constexpr float kToRobotFromCarSeconds = 4.5f;
constexpr float kJetSeconds = 2.0f;
constexpr int kButtonsFromLevel = 4;
constexpr int kHudChildHiddenInCar = 2;
constexpr float kFlyMass = 1100.0f;
constexpr float kGroundMass = 8000.0f;
const Vector3 kToCarOffset{2.1f, 0.2f, -2.5f};
const Vector3 kToRobotFromCarOffset{1.5f, 0.2f, -2.1f};
const Vector3 kJetOffset{0.0f, 0.2f, 0.0f};

// The component on a referenced object; a missing one stops the handler like a missing reference.
template <class T>
T& componentOf(const Ref<GameObject>& object) {
    return *Ref<T>(object->GetComponent<T>());
}

void show(const Ref<GameObject>& object, bool shown) { object->SetActive(shown); }

// The source's heading about the vertical axis alone, so a form copied from a pitched or banked one
// still stands upright.
Quaternion headingOf(const Ref<GameObject>& source) {
    // A source at pitch 20, heading 90 and bank 5 gives pitch 0, heading 90 and bank 0.
    return Quaternion::Euler(0.0f, source->transform().eulerAngles().y, 0.0f);
}

void yawCopy(const Ref<GameObject>& source, const Ref<GameObject>& target) {
    target->transform().SetRotation(headingOf(source));
}

void fullCopy(const Ref<GameObject>& source, const Ref<GameObject>& target) {
    target->transform().SetRotation(source->transform().rotation());
}

// The stand-in offsets are measured in the source's heading frame, so they are turned with it.
void placeBeside(const Ref<GameObject>& target, const Ref<GameObject>& source, Vector3 offset) {
    target->transform().SetPosition(source->transform().position() + headingOf(source) * offset);
}

// At level 3 this is false and the completions leave the four transform buttons as they are; from
// level 4 each completion shows only those that lead out of the new form.
bool levelManagesButtons() { return LevelSelectionManager::levelnumber >= kButtonsFromLevel; }

}  // namespace

// The strings match the C++ names letter for letter, odd spellings included. DisbaleTransform and
// DisbaleTransformation are also passed to Invoke as strings, so a rename has to reach both
// places, and the compiler does not notice a mismatch.
void ShootScript::describe(engine::Describe<ShootScript>& d) {
    d.field("Transformer", &ShootScript::Transformer).field("Airjet", &ShootScript::Airjet);
    d.field("Cars", &ShootScript::Cars);
    d.field("TransformerCamera", &ShootScript::TransformerCamera).field("CarCamera", &ShootScript::CarCamera);
    d.field("JetCamera", &ShootScript::JetCamera);
    d.field("transformanimationrobot", &ShootScript::transformanimationrobot);
    d.field("transformanimationrobot1", &ShootScript::transformanimationrobot1);
    d.field("transformanimationrobotJet", &ShootScript::transformanimationrobotJet);
    d.field("transformanimationrobotJet1", &ShootScript::transformanimationrobotJet1);
    d.field("CartoTransformerButton", &ShootScript::CartoTransformerButton);
    d.field("TransformertoCarButton", &ShootScript::TransformertoCarButton);
    d.field("JettoTransformerButton", &ShootScript::JettoTransformerButton);
    d.field("TransformertoJetButton", &ShootScript::TransformertoJetButton);
    d.field("Pausebtn", &ShootScript::Pausebtn).field("Pausebtn1", &ShootScript::Pausebtn1);
    d.field("FadeImage", &ShootScript::FadeImage).field("carpowerbar", &ShootScript::carpowerbar);
    d.field("PlayerHUD", &ShootScript::PlayerHUD).field("CharacterControls", &ShootScript::CharacterControls);
    d.field("CarControls", &ShootScript::CarControls).field("jetControls", &ShootScript::jetControls);
    d.field("flycontroll", &ShootScript::flycontroll).field("CarsJoystick", &ShootScript::CarsJoystick);
    d.field("waterjoystick", &ShootScript::waterjoystick)
        .field("waterjoystick1", &ShootScript::waterjoystick1);
    d.field("waterparticle", &ShootScript::waterparticle);
    d.field("waterrobotparticles", &ShootScript::waterrobotparticles);
    d.field("EnemiesInScene", &ShootScript::EnemiesInScene).field("EnemiesCars", &ShootScript::EnemiesCars);
    d.field("targetis", &ShootScript::targetis);
    d.field("Objectiveimages", &ShootScript::Objectiveimages)
        .field("Objectiveeimgs", &ShootScript::Objectiveeimgs);
    d.field("objectimage", &ShootScript::objectimage).field("objectimage1", &ShootScript::objectimage1);
    d.field("ShootButton", &ShootScript::ShootButton).field("ShootButton1", &ShootScript::ShootButton1);
    d.field("ShootButton2", &ShootScript::ShootButton2).field("HitClip", &ShootScript::HitClip);
    d.field("torpedoSpawns", &ShootScript::torpedoSpawns)
        .field("torpedoSpawns1", &ShootScript::torpedoSpawns1);
    d.field("torpedoSpawns2", &ShootScript::torpedoSpawns2);
    d.field("torpedoPrefab", &ShootScript::torpedoPrefab)
        .field("torpedoPrefab1", &ShootScript::torpedoPrefab1);
    d.field("torpedoPrefab2", &ShootScript::torpedoPrefab2);
    d.field("wingss", &ShootScript::wingss).field("isfly", &ShootScript::isfly);
    d.field("Myanimator", &ShootScript::Myanimator);
    d.field("guidedTorpedoPrefab", &ShootScript::guidedTorpedoPrefab);
    d.field("multipleTorpedosActivated", &ShootScript::multipleTorpedosActivated);
    d.field("guidedTorpedosActivated", &ShootScript::guidedTorpedosActivated);
    d.field("multipleTorpedosTimer", &ShootScript::multipleTorpedosTimer);
    d.field("guidedTorpedosTimer", &ShootScript::guidedTorpedosTimer);
    d.field("PlayersTransFormer", &ShootScript::PlayersTransFormer).field("Joystick", &ShootScript::Joystick);

    d.method("TransformerToCar", &ShootScript::TransformerToCar);
    d.method("CarToTransfromer", &ShootScript::CarToTransfromer);
    d.method("TransformerToJet", &ShootScript::TransformerToJet);
    d.method("JetToTransfromer", &ShootScript::JetToTransfromer);
    d.method("DisbaleTransform", &ShootScript::DisbaleTransform);
    d.method("DisbaleTransformation", &ShootScript::DisbaleTransformation);
    d.method("Shoot", &ShootScript::Shoot).method("Shoot1", &ShootScript::Shoot1);
    d.method("Shoot2", &ShootScript::Shoot2);
    d.method("waterparticlesstart", &ShootScript::waterparticlesstart);
    d.method("waterparticleflymode", &ShootScript::waterparticleflymode);
    d.method("waterparticlerobotmode", &ShootScript::waterparticlerobotmode);
    d.method("togoflybtnclick", &ShootScript::togoflybtnclick).method("gotonotfly", &ShootScript::gotonotfly);
}

void ShootScript::Start() {
    isrobo = true;
    iscaractive = false;
    isJetactive = false;
    ActivatedPlayer = engine::PlayerPrefs::GetInt(PrefKeys::SelectedPlayer);
    followOnMap(Transformer);
    // A saved 2 picks the third entry of Cars. Later changes move, show and hide this one car; the
    // other entries stay as the scene has them.
    Car = ListEntry(Cars, ActivatedPlayer);
    FadeAnimator = Ref<engine::Animator>(FadeImage->GetComponent<engine::Animator>());
}

// A change starts only from the form it leaves, or, for the way back, while the way in is still under
// way. From level 4 on the outcome controller shows all four buttons at once, and two overlapping
// changes would put two bodies in play with two form flags set.
bool ShootScript::changing() const {
    return transformertocar || CarToTransformer || transformertoJet || JetToTransformer;
}

// The form flags alone are not enough: after a way back pressed during the way in, isrobo is true
// and both vehicle flags are false although two changes are pending, and only changing() blocks a
// third.
bool ShootScript::robotSettled() const { return isrobo && !iscaractive && !isJetactive && !changing(); }

// The first half is a settled car. The second is the way in still pending: no form flag is set
// then, so transformertocar stands for the car. Once CarToTransformer is set, both halves refuse
// another press.
bool ShootScript::canLeaveCar() const {
    return (iscaractive && !isrobo && !changing()) || (transformertocar && !CarToTransformer);
}

bool ShootScript::canLeaveJet() const {
    return (isJetactive && !isrobo && !changing()) || (transformertoJet && !JetToTransformer);
}

void ShootScript::followOnMap(const Ref<GameObject>& form) { targetis->SetTarget(&form->transform()); }

void ShootScript::playTransformSound() { componentOf<engine::AudioSource>(FadeImage).Play(); }

void ShootScript::setFade(bool fade) { FadeAnimator->SetBool("Fade", fade); }

// ---------------------------------------------------------------- changes

void ShootScript::TransformerToCar() {
    if (!robotSettled()) return;
    if (LevelSelectionManager::levelnumber == 2) show(objectimage, false);
    playTransformSound();
    show(Pausebtn, false);
    show(Pausebtn1, true);
    // Cleared at the press while iscaractive waits for enterCar, so no form flag is set for these
    // 2.3 s and PowerUp restores nothing.
    isrobo = false;
    placeBeside(transformanimationrobot, Transformer, kToCarOffset);
    fullCopy(Transformer, transformanimationrobot);
    show(transformanimationrobot, true);
    componentOf<engine::Animator>(transformanimationrobot).SetEnabled(true);
    // Only hidden: enterCar still reads its position and rotation to place the car.
    show(Transformer, false);
    transformertocar = true;
    Invoke("DisbaleTransform", kToCarSeconds);
}

void ShootScript::CarToTransfromer() {
    if (!canLeaveCar()) return;
    if (LevelSelectionManager::levelnumber == 2) {
        show(objectimage1, false);
        show(TransformertoCarButton, false);
    }
    show(Pausebtn, true);
    show(Pausebtn1, false);
    // Set at the press, while iscaractive stays true until leaveCar. After a settled car both
    // flags are therefore set during the way back.
    isrobo = true;
    playTransformSound();
    show(Car, false);
    show(TransformerCamera, true);
    show(CarCamera, false);
    Transformer->transform().SetPosition(Car->transform().position());
    yawCopy(Car, Transformer);
    // Has to follow the yawCopy above: the camera takes the robot's new upright rotation, and in
    // the other order it would get the robot's previous one.
    fullCopy(Transformer, TransformerCamera);
    placeBeside(transformanimationrobot1, Car, kToRobotFromCarOffset);
    // Faces the way the car did, as the robot-to-car stand-in faces the robot.
    yawCopy(Car, transformanimationrobot1);
    show(transformanimationrobot1, true);
    componentOf<engine::Animator>(transformanimationrobot1).SetEnabled(true);
    CarToTransformer = true;
    Invoke("DisbaleTransform", kToRobotFromCarSeconds);
}

void ShootScript::TransformerToJet() {
    if (!robotSettled()) return;
    if (LevelSelectionManager::levelnumber == 1) {
        show(Objectiveimages, false);
        show(JettoTransformerButton, false);
    }
    if (LevelSelectionManager::levelnumber == 2) {
        playTransformSound();
        show(Objectiveeimgs, false);
    }
    show(Pausebtn, false);
    show(Pausebtn1, true);
    isrobo = false;
    placeBeside(transformanimationrobotJet, Transformer, kJetOffset);
    yawCopy(Transformer, transformanimationrobotJet);
    fullCopy(Transformer, TransformerCamera);
    show(transformanimationrobotJet, true);
    show(Transformer, false);
    transformertoJet = true;
    Invoke("DisbaleTransformation", kJetSeconds);
}

void ShootScript::JetToTransfromer() {
    if (!canLeaveJet()) return;
    playTransformSound();
    show(Car, false);
    isrobo = true;
    show(TransformerCamera, true);
    show(CarCamera, false);
    show(Pausebtn, true);
    show(Pausebtn1, false);
    // Copies the height as well: a jet at height 30 puts the robot at height 30, and leaveJet does
    // not move it afterwards.
    Transformer->transform().SetPosition(Airjet->transform().position());
    yawCopy(Airjet, Transformer);
    TransformerCamera->transform().SetPosition(Airjet->transform().position());
    placeBeside(transformanimationrobotJet1, Airjet, kJetOffset);
    yawCopy(Airjet, transformanimationrobotJet1);
    fullCopy(Airjet, TransformerCamera);
    show(transformanimationrobotJet1, true);
    show(Airjet, false);
    JetToTransformer = true;
    Invoke("DisbaleTransformation", kJetSeconds);
}

// ---------------------------------------------------------------- completions

// Both directions may be pending (the way back was pressed before the way in completed): the player
// goes into the vehicle and straight out again.
void ShootScript::DisbaleTransform() {
    // Entering must come first. With both pending, enterCar sets iscaractive and leaveCar clears
    // it, which ends with isrobo alone; the other order would end with both flags set and the car
    // in play.
    if (transformertocar) enterCar();
    if (CarToTransformer) leaveCar();
    setFade(false);
}

// Jet counterpart of DisbaleTransform. With the way in pressed at 0 s and the way back at 1.5 s,
// the call at 2 s runs both halves; a call that finds neither flag set only turns the fade off.
void ShootScript::DisbaleTransformation() {
    if (transformertoJet) enterJet();
    if (JetToTransformer) leaveJet();
    setFade(false);
}

// Makes the car the settled form: transformertocar goes down and iscaractive goes up here, so
// canLeaveCar now holds through its first half. If the way back is pending too, leaveCar follows
// in the same call.
void ShootScript::enterCar() {
    followOnMap(Car);
    show(carpowerbar, true);
    setFade(true);
    show(transformanimationrobot, false);
    componentOf<engine::Canvas>(CarControls).sortingOrder = 2;
    Ref<Transform>(PlayerHUD->transform().GetChild(kHudChildHiddenInCar))->gameObject().SetActive(false);
    show(Transformer, false);
    show(TransformerCamera, false);
    Car->transform().SetPosition(Transformer->transform().position());
    yawCopy(Transformer, Car);
    show(Car, true);
    engineon1122 = true;
    show(CarCamera, true);
    if (levelManagesButtons()) {
        show(CartoTransformerButton, true);
        show(TransformertoCarButton, false);
        show(JettoTransformerButton, false);
        show(TransformertoJetButton, false);
    }
    transformertocar = false;
    iscaractive = true;
    swapEnemies();
    componentOf<engine::Canvas>(CharacterControls).SetEnabled(false);
    show(flycontroll, true);
}

// Finishes what CarToTransfromer began: the robot already has its position and isrobo is already
// true, so this sets the heading, returns the controls and clears iscaractive, leaving isrobo as
// the only form flag.
void ShootScript::leaveCar() {
    followOnMap(Transformer);
    show(carpowerbar, false);
    setFade(true);
    show(transformanimationrobot1, false);
    componentOf<engine::Canvas>(CarControls).sortingOrder = 0;
    Ref<Transform>(PlayerHUD->transform().GetChild(kHudChildHiddenInCar))->gameObject().SetActive(true);
    fullCopy(Car, transformanimationrobot);
    fullCopy(Car, TransformerCamera);
    // The robot stands upright whatever slope the car was on.
    yawCopy(Car, Transformer);
    show(Transformer, true);
    // Already so after the way back began, but not when the way in completed in this same call.
    show(Car, false);
    show(CarCamera, false);
    // Repeated from the press because enterCar may have hidden this camera a moment earlier in the
    // same call.
    show(TransformerCamera, true);
    engineon1122 = false;
    if (levelManagesButtons()) {
        show(TransformertoCarButton, true);
        show(TransformertoJetButton, true);
        show(CartoTransformerButton, false);
        show(JettoTransformerButton, false);
    }
    CarToTransformer = false;
    iscaractive = false;
    show(flycontroll, false);
    componentOf<engine::Canvas>(CharacterControls).SetEnabled(true);
}

void ShootScript::enterJet() {
    followOnMap(Airjet);
    show(carpowerbar, true);
    setFade(true);
    show(transformanimationrobotJet, false);
    show(PlayerHUD, false);
    show(Transformer, false);
    show(TransformerCamera, false);
    placeBeside(Airjet, Transformer, kJetOffset);
    yawCopy(Transformer, Airjet);
    show(Airjet, true);
    show(JetCamera, true);
    if (levelManagesButtons()) {
        show(CartoTransformerButton, false);
        show(TransformertoCarButton, false);
        show(TransformertoJetButton, false);
        show(JettoTransformerButton, true);
    }
    transformertoJet = false;
    isJetactive = true;
    swapEnemies();
    componentOf<engine::Canvas>(CharacterControls).SetEnabled(false);
    show(jetControls, true);
}

// The robot and its camera were placed at the press, so no position or rotation is written here.
void ShootScript::leaveJet() {
    followOnMap(Transformer);
    show(carpowerbar, false);
    setFade(true);
    show(transformanimationrobotJet1, false);
    show(PlayerHUD, true);
    show(Transformer, true);
    show(JetCamera, false);
    // Already so after the way back began, but not when the way in completed in this same call.
    show(Airjet, false);
    show(TransformerCamera, true);
    if (levelManagesButtons()) {
        show(TransformertoJetButton, true);
        show(TransformertoCarButton, true);
        show(JettoTransformerButton, false);
        show(CartoTransformerButton, false);
    }
    // isrobo has been true since the press, so clearing these two leaves the robot settled and
    // opens both ways out again.
    JetToTransformer = false;
    isJetactive = false;
    show(jetControls, false);
    componentOf<engine::Canvas>(CharacterControls).SetEnabled(true);
}

// Each foot enemy gives way to its vehicle where it stands. A pair whose enemy was already killed is
// left out, so neither a dead enemy's vehicle appears nor does the rest of the change stop.
void ShootScript::swapEnemies() {
    // Runs on each entry to a vehicle, and leaving one does not bring the foot enemies back.
    // EnemiesInScene sets the number of pairs; entries of EnemiesCars past its size are not used.
    for (std::size_t i = 0; i < EnemiesInScene.size(); ++i) {
        const Ref<GameObject>& foot = EnemiesInScene[i];
        const Ref<GameObject>& vehicle = ListEntry(EnemiesCars, i);
        if (!foot || !vehicle) continue;
        // Position only: the vehicle keeps its own rotation. It is moved before it is shown, so it
        // becomes active already in place.
        vehicle->transform().SetPosition(foot->transform().position());
        foot->SetActive(false);
        vehicle->SetActive(true);
    }
}

// ---------------------------------------------------------------- fire buttons

void ShootScript::fire(const Ref<GameObject>& button, const std::vector<Ref<Transform>>& spawns,
                       const Ref<engine::Template>& prefab) {
    // One sound per press, however many points launch and even when none is active. The prefab is
    // reached only inside the loop, once for each active point: two active out of eight launch two
    // objects.
    componentOf<engine::AudioSource>(button).PlayOneShot(HitClip);
    // Each of the four cars carries its own launch points and only the chosen one is in play; a
    // parked car's points would fire from wherever it stands.
    for (const Ref<Transform>& spawn : spawns)
        if (spawn->gameObject().activeInHierarchy())
            engine::Object::Instantiate(*prefab, spawn->position(), spawn->rotation());
}

void ShootScript::Shoot() { fire(ShootButton, torpedoSpawns, torpedoPrefab); }
void ShootScript::Shoot1() { fire(ShootButton1, torpedoSpawns1, torpedoPrefab1); }
void ShootScript::Shoot2() { fire(ShootButton2, torpedoSpawns2, torpedoPrefab2); }

// ---------------------------------------------------------------- water and fly modes

void ShootScript::waterparticlesstart() {
    // Starts false, so the first press turns the spray on and swaps the car joystick for
    // waterjoystick; the next one reverses it. The button back to the robot is hidden while the
    // spray is on.
    waterstrt = !waterstrt;
    show(CartoTransformerButton, !waterstrt);
    show(ListEntry(CarsJoystick, 0), !waterstrt);
    show(waterjoystick, waterstrt);
    show(waterparticle, waterstrt);
}

void ShootScript::waterparticleflymode() {
    waterstrt1 = !waterstrt1;
    show(flycontroll, !waterstrt1);
    show(waterjoystick1, waterstrt1);
    show(waterparticle, waterstrt1);
}

void ShootScript::waterparticlerobotmode() {
    waterstrt2 = !waterstrt2;
    show(waterrobotparticles, waterstrt2);
}

void ShootScript::setCarMass(float kilograms) { componentOf<engine::Rigidbody>(Car).SetMass(kilograms); }

// Swaps entry 0 of CarsJoystick for flycontroll and hides the button back to the robot; gotonotfly
// shows it again. The mass drops from 8000 to 1100, about a seventh.
void ShootScript::togoflybtnclick() {
    show(CartoTransformerButton, false);
    show(flycontroll, true);
    show(ListEntry(CarsJoystick, 0), false);
    setCarMass(kFlyMass);
}

void ShootScript::gotonotfly() {
    show(CartoTransformerButton, true);
    // The spray may still be on from the fly-mode toggle, so it is hidden along with the fly
    // controls.
    show(waterparticle, false);
    engineon1122 = false;
    show(ListEntry(CarsJoystick, 0), true);
    show(flycontroll, false);
    setCarMass(kGroundMass);
}

}  // namespace game
