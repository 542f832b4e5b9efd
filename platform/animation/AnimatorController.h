#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorGraph.h"
#include "platform/core/FieldCodec.h"

namespace engine {

// A checked state machine: states, transitions with their states resolved, parameters. Shared, never
// changed, so copied animators share one.
class AnimatorController {
  public:
    static constexpr int kAnyState = -1;

    // A transition with its states as indices.
    struct Link {
        int from = kAnyState;  // state index, or kAnyState
        int to = 0;            // state index
        const AnimatorTransition* source = nullptr;
    };

    AnimatorController() = default;
    // Throws std::invalid_argument with the graph's problems when it is not sound.
    explicit AnimatorController(AnimatorGraph graph);

    bool empty() const { return !data_; }
    const std::vector<AnimatorParameter>& parameters() const;
    const std::vector<AnimatorState>& states() const;
    const std::vector<Link>& links() const;
    int entryState() const;  // -1 when there are no states
    int findState(std::string_view name) const;
    const AnimatorParameter* findParameter(std::string_view name) const;
    // Identity of the shared data, so an animator can tell when it was given another controller.
    const void* identity() const { return data_.get(); }

  private:
    struct Data {
        AnimatorGraph graph;
        std::vector<Link> links;
        int entry = -1;
    };
    std::shared_ptr<const Data> data_;
};

// Content form: {"parameters": [...], "states": [...], "transitions": [...], "entry": "Idle"}
// (see content/README.md). Every problem is reported with its place.
template <>
struct FieldCodec<AnimatorController> : PlainCopy<AnimatorController> {
    static void read(const ContentNode& node, AnimatorController& out, LoadContext& ctx);
};

}  // namespace engine
