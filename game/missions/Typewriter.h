#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace engine {
class GameObject;
}

namespace game {

// A mission panel that types its message out letter by letter and shows its OK button when the
// message is complete. Each panel class carries its own messages; the typing is the same for all.
class Typewriter : public engine::Behaviour {
  public:
    static void describe(engine::Describe<Typewriter>& d);

    engine::Ref<engine::Text> Messagetext;  // the panel's text element, default none
    engine::Ref<engine::GameObject> okbtn;  // shown when the message is complete, default none

    // Working state: the element typed into (empty when idle or finished), the full message,
    // seconds per letter, letters shown, time left to the next letter (may go below 0 within a frame)
    // and whether the untyped rest follows in a transparent colour so the layout stays put.
    engine::Ref<engine::Text> uiText;
    std::string textToWrite;
    float timePerCharacter = 0.0f;
    int CharacterIndex = 0;
    float timer = 0.0f;
    bool invisiblecharacter = false;

    // Gives the panel a new message; the letters shown and the timer carry on from where they are.
    void Textwriter(engine::Ref<engine::Text> target, std::string message, float secondsPerLetter,
                    bool transparentTail);

    void Start() override;
    void Update() override;

  protected:
    // The message for the level, or null when the panel has none for it.
    virtual const char* messageFor(int level) const = 0;
};

}  // namespace game
