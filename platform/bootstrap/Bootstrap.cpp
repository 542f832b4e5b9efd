#include "platform/bootstrap/Bootstrap.h"
#include "platform/core/Describe.h"

#include "platform/ads/AdSdk.h"
#include "platform/aircombat/AirCombatTypes.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/cameras/CameraSystem.h"
#include "platform/cameras/CameraTypes.h"
#include "platform/character/CharacterTypes.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/NoticeBoard.h"
#include "platform/core/TypeRegistry.h"
#include "platform/gui/GuiSystem.h"
#include "platform/gui/GuiTypes.h"
#include "platform/input/InputSystem.h"
#include "platform/minimap/MinimapSystem.h"
#include "platform/minimap/MinimapTypes.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/particles/ParticleSimulator.h"
#include "platform/particles/ParticleTypes.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/picking/PickingSystem.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/rendering/RenderSystem.h"
#include "platform/rendering/RenderingTypes.h"
#include "platform/settings/PlayerSettings.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"
#include "platform/vehicle/VehicleSystem.h"
#include "platform/vehicle/VehicleTypes.h"

namespace engine {

namespace {

void registerTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    TypeRegistry& registry = TypeRegistry::global();
    // One line per service folder, each registering its components:
    registerRenderingTypes(registry);
    registerCameraTypes(registry);
    registerMinimapTypes(registry);
    registerUiTypes(registry);
    registerGuiTypes(registry);
    registerAnimationTypes(registry);
    registerAudioTypes(registry);
    registerParticleTypes(registry);
    registerNavigationTypes(registry);
    registerPhysicsTypes(registry);
    registerCharacterTypes(registry);
    registerVehicleTypes(registry);
    registerAirCombatTypes(registry);
}

std::unique_ptr<PrefsStore> openStore(Engine& engine) {
    const std::string& path = engine.options().prefsPath;
    if (path.empty()) return PrefsStore::OpenMemory();
    return PrefsStore::OpenFile(
        path, [&engine](const std::string& line) { engine.log().write(LogChannels::Channel::Error, line); });
}

}  // namespace

void Bootstrap(Engine& engine) {
    registerTypes();
    // The frame order: every hook of a frame (begin, after each fixed step, after late update,
    // render, end, after destruction) runs over the services in this order.
    engine.addSystem(openStore(engine));     // save data first: the scene manager may read it
    engine.addSystem<SceneManager>(engine);  // loads the content; switches scenes after destruction
    engine.addSystem<InputSystem>(engine);   // this frame's keys, pointers and axes, before anyone reads them
    engine.addSystem<UiSystem>(engine);      // sends the frame's pointers to the canvases
    engine.addSystem<AdSdk>(engine);         // ad events, between frames
    engine.addSystem<VehicleSystem>(engine);  // vehicles' inputs into their wheels, before the step
    engine.addSystem<PhysicsSystem>(engine);  // transforms into bodies; the step after each FixedUpdate
    engine.addSystem<PickingSystem>(engine);  // presses on colliders, once the UI has taken its own
    engine.addSystem<NavigationSystem>(engine);
    engine.addSystem<AudioSystem>(engine);
    engine.addSystem<AnimationSystem>(engine);  // poses after LateUpdate
    engine.addSystem<ParticleSimulator>(engine);
    engine.addSystem<CameraSystem>();
    engine.addSystem<RenderSystem>(engine);  // the frame snapshot, after everything that moves
    engine.addSystem<MinimapSystem>();
    engine.addSystem<GuiSystem>(engine);       // the immediate GUI pass closes the frame
    engine.addSystem<NoticeBoard>(engine);     // notices to the player (links that did not open)
    engine.addSystem<PlayerSettings>(engine);  // last: applies the player's choices to the services above

    // The project may pace the ads differently from the service's defaults.
    AdSdk& ads = engine.system<AdSdk>();
    const AdPacing& pacing = engine.system<SceneManager>().project().adPacing();
    AdSimulation simulation = ads.simulation();
    simulation.interstitialStartDelay =
        pacing.interstitialStartDelay.value_or(simulation.interstitialStartDelay);
    simulation.interstitialMinInterval =
        pacing.interstitialMinInterval.value_or(simulation.interstitialMinInterval);
    ads.configure(simulation);

    // What needs the free pointer keeps the mouse from being captured for play. Looked up at each
    // ask, so a claim outliving its service reads as no claim.
    InputSystem& input = engine.system<InputSystem>();
    input.addPointerClaim([&engine] {
        const UiSystem* ui = engine.findSystem<UiSystem>();
        return ui && ui->modalCanvasShown();
    });
    input.addPointerClaim([&engine] {
        const AdSdk* ads = engine.findSystem<AdSdk>();
        return ads && (ads->privacyDialogPending() || ads->showingAd().has_value());
    });
}

}  // namespace engine
