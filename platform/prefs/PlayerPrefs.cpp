/*
 * Static access to the preferences of the current engine, each call passing its arguments straight
 * to that engine's PrefsStore.
 */
#include "platform/prefs/PlayerPrefs.h"

#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"

namespace engine {

namespace {
// Looked up on each call, so a change of current engine takes effect at once.
PrefsStore& store() { return Engine::current().system<PrefsStore>(); }
}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return store().GetInt(key, defaultValue); }
void PlayerPrefs::SetInt(std::string_view key, int value) { store().SetInt(key, value); }
bool PlayerPrefs::HasKey(std::string_view key) { return store().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { store().DeleteAll(); }

}  // namespace engine
