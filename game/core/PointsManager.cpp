/*
 * Writes the stored Points total into the label once at start, so later changes to the key do not
 * show.
 */
#include "game/core/PointsManager.h"

#include <string>

#include "game/shared/PrefKeys.h"
#include "platform/core/Ref.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"

namespace game {

void PointsManager::Start() {
    engine::Ref<engine::Text> label(GetComponent<engine::Text>());
    label->text = "Points : " + std::to_string(engine::PlayerPrefs::GetInt(PrefKeys::Points));
}

}  // namespace game
