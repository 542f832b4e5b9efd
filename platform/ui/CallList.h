#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/FieldCodec.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/PointerEventData.h"

namespace engine {

class Component;

// What a UI event calls: the calls content lists (resolved when it loads) and listeners code adds
// at run time. Each call runs guarded, so one that fails writes one error line and the rest go on.
class CallList {
  public:
    std::vector<PersistentCall> calls;  // from content, in order; run before the listeners

    void AddListener(std::function<void()> listener);
    void AddListener(std::function<void(const PointerEventData&)> listener);
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    // owner and what name the event in error lines ("Button.onClick on 'Menu/Play'").
    void Invoke(const Component& owner, std::string_view what, const PointerEventData* data = nullptr) const;

  private:
    std::vector<std::function<void(const PointerEventData&)>> listeners_;
};

// Content form: [{"target": "Object/Path", "component": "TypeName", "method": "Name", "argument": v}].
// Copies keep the calls (targets inside the copied hierarchy point at the copies) but not the
// run-time listeners.
template <>
struct FieldCodec<CallList> {
    static void read(const ContentNode& node, CallList& out, LoadContext& ctx);
    static void copy(CallList& dst, const CallList& src, CloneContext& ctx);
};

}  // namespace engine
