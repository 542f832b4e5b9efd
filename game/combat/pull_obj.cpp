#include "game/combat/pull_obj.h"

#include "game/shared/Tags.h"
#include "platform/core/Debug.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace game {

int pull_obj::count = 0;
int pull_obj::countbox = 0;

namespace {
constexpr float kLifeInTornado = 10.0f;
}

void pull_obj::describe(engine::Describe<pull_obj>& d) { d.method("Death", &pull_obj::Death); }

// Every entry counts again, even while an earlier one is still waiting to destroy the object.
void pull_obj::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag(Tags::Tornado)) StartCoroutine("Death");
}

engine::Routine pull_obj::Death() {
    engine::Debug::Log("Helloooo Destroy");
    if (CompareTag(Tags::PullPillar)) ++count;
    if (CompareTag(Tags::Pullable)) ++countbox;
    co_await engine::WaitForSeconds{kLifeInTornado};
    Destroy(&gameObject());
}

}  // namespace game
