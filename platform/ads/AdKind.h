#pragma once

namespace engine {

// The four kinds of ad the mediation service offers.
enum class AdKind { Interstitial, Rewarded, Banner, Native };

}  // namespace engine
