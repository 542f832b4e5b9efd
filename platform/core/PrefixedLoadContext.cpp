/*
 * Wraps another load context, adding a prefix to errors and counting them, while references and
 * asset lookups go straight through.
 */
#include "platform/core/PrefixedLoadContext.h"

#include <algorithm>

namespace engine {

void PrefixedLoadContext::error(std::string_view message) {
    // Only this call raises the count; what the outer context reports by itself stays out.
    ++errors_;
    outer_.error(prefix_.empty() ? std::string(message) : prefix_ + ": " + std::string(message));
}

void PrefixedLoadContext::deferReference(std::string path, std::function<std::string(GameObject&)> bind) {
    outer_.deferReference(std::move(path), std::move(bind));
}

Asset* PrefixedLoadContext::findAsset(std::type_index kind, std::string_view kindName,
                                      std::string_view name) {
    return outer_.findAsset(kind, kindName, name);
}

}  // namespace engine
