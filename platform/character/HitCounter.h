#pragma once

#include <string>
#include <vector>

namespace engine {

class Collider;
class GameObject;

// The tally of targets ended by the character's bullet marks and explosions. The game reads and
// resets count; marks and explosives report their hits through countHit.
class HitCounter {
  public:
    static inline int count = 0;  // counted targets since the game last reset it, default 0

    // The object that a hit on the collider ends: the collider's own object when its tag is counted,
    // else its rigid body's object when that one's is; null when neither is.
    static GameObject* countedObject(Collider& collider, const std::vector<std::string>& countedTags);

    // Counts the target when its tag is one of countedTags and it was not counted already: adds one to
    // count and to the preference progressKey (when not empty), hides its minimap item and destroys it
    // at the end of the frame. True when it counted.
    static bool countHit(GameObject& target, const std::vector<std::string>& countedTags,
                         const std::string& progressKey);

    static bool isCounted(const GameObject& object, const std::vector<std::string>& countedTags);
};

}  // namespace engine
