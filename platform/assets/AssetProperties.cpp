/*
 * Compares the keys of an asset's content entry with the accepted list and reports a stray one
 * beside the whole list, so the author can spot a misspelling.
 */
#include "platform/assets/AssetProperties.h"

#include <algorithm>

namespace engine {

void AssetProperties::allowOnly(std::initializer_list<std::string_view> keys) {
    if (!node_.isObject()) return ctx_.error("expected an object of properties");
    for (const std::string& key : node_.keys()) {
        if (std::find(keys.begin(), keys.end(), key) != keys.end()) continue;
        std::string known;
        for (auto k : keys) known += (known.empty() ? "" : ", ") + std::string(k);
        ctx_.error("unknown property '" + key + "' (known: " + known + ")");
    }
}

}  // namespace engine
