/*
 * Types a message into a text element at a steady rate. Start fetches the message and hands it to
 * Textwriter, which stores it; Update then reveals letters until the end. A set uiText means
 * typing is under way, and clearing it stops the work.
 */
#include "game/missions/Typewriter.h"

#include <algorithm>
#include <utility>

#include "game/menus/LevelSelectionManager.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace game {

namespace {

constexpr float kSecondsPerLetter = 0.1f;
constexpr const char* kTransparentOpen = "<color=#00000000>";
constexpr const char* kTransparentClose = "</color>";

}  // namespace

void Typewriter::describe(engine::Describe<Typewriter>& d) {
    d.field("Messagetext", &Typewriter::Messagetext).field("okbtn", &Typewriter::okbtn);
}

void Typewriter::Textwriter(engine::Ref<engine::Text> target, std::string message, float secondsPerLetter,
                            bool transparentTail) {
    // CharacterIndex is left alone: after 5 letters have been shown, the next step of a new
    // message shows 6.
    uiText = std::move(target);
    textToWrite = std::move(message);
    timePerCharacter = secondsPerLetter;
    invisiblecharacter = transparentTail;
}

void Typewriter::Start() {
    const char* message = messageFor(LevelSelectionManager::levelnumber);
    if (!message) return;
    Textwriter(Messagetext, message, kSecondsPerLetter, true);
}

void Typewriter::Update() {
    if (uiText.empty()) return;
    timer -= engine::Time::deltaTime();
    // A long frame catches up on several letters: from 0, a frame of 0.25 s takes the timer
    // through -0.25, -0.15 and -0.05 to 0.05 and shows three.
    while (timer <= 0.0f) {
        timer += timePerCharacter;
        CharacterIndex += 1;
        // Clamped: a shorter message handed over later must not read past its end.
        const size_t shown = std::min(static_cast<size_t>(CharacterIndex), textToWrite.size());
        std::string text = textToWrite.substr(0, shown);
        // With two letters of "Hello" shown, the element gets "He", then "llo" inside the
        // transparent tag.
        if (invisiblecharacter) text += kTransparentOpen + textToWrite.substr(shown) + kTransparentClose;
        uiText->text = std::move(text);
        // An empty message gets here on the first pass, so the button appears at once.
        if (shown == textToWrite.size()) {
            uiText.reset();
            okbtn->SetActive(true);
            return;
        }
    }
}

}  // namespace game
