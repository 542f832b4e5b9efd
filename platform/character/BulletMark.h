#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"

namespace engine {

// Sits on a mark a bullet left on an object. A mark counts at most one target: the first counted hit
// it reports uses up its once-only flag, set when the mark is created.
class BulletMark : public Behaviour {
  public:
    std::vector<std::string> countedTags;  // tags of targets a mark ends and counts, default none
    std::string progressKey;               // preference raised by each counted hit, default none

    static void describe(Describe<BulletMark>& d);

    void Awake() override { countPending_ = true; }
    // Reports that this mark was left on the target; true when the hit counted.
    bool MarkHit(GameObject& target);
    bool countPending() const { return countPending_; }

  private:
    bool countPending_ = true;
};

}  // namespace engine
