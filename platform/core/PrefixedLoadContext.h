#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/core/LoadContext.h"

namespace engine {

// Passes load problems on with a place in front ("states[1].events[0].time: ..."), so a problem
// deep inside one setting still says where it is.
class PrefixedLoadContext final : public LoadContext {
  public:
    PrefixedLoadContext(LoadContext& outer, std::string prefix) : outer_(outer), prefix_(std::move(prefix)) {}
    void error(std::string_view message) override;
    void deferReference(std::string path, std::function<std::string(GameObject&)> bind) override;
    Asset* findAsset(std::type_index kind, std::string_view kindName, std::string_view name) override;
    int errorCount() const { return errors_; }  // problems passed on through this context

  private:
    LoadContext& outer_;
    std::string prefix_;
    int errors_ = 0;
};

}  // namespace engine
