#pragma once

namespace engine {

// What the game hands the ad service when it starts it.
struct AdBuildConfig {
    bool privacyDialogEnabled = false;  // ask the player once before any ad is fetched, default false
};

}  // namespace engine
