#pragma once

#include <string>

#include "platform/ads/AdKind.h"

namespace engine {

// One ad the service fetched, handed to the loaded, opened and closed handlers.
struct AdObject {
    AdKind kind = AdKind::Interstitial;  // what was loaded, default interstitial
    int hashCode = 0;                    // stable for this ad, non-negative, default 0
    std::string network = "house";       // the source that filled it, default "house"
};

}  // namespace engine
