#include "platform/prefs/PlayerPrefs.h"

#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"

namespace engine {

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return Engine::current().prefs().GetInt(key, defaultValue);
}
void PlayerPrefs::SetInt(std::string_view key, int value) { Engine::current().prefs().SetInt(key, value); }
bool PlayerPrefs::HasKey(std::string_view key) { return Engine::current().prefs().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { Engine::current().prefs().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Engine::current().prefs().DeleteAll(); }

}  // namespace engine
