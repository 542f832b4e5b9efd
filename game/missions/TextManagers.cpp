/*
 * Holds the wording of the mission panels and picks it by level. Typewriter::Start asks messageFor
 * once for the current level and types whatever comes back, so these classes keep no state of
 * their own. The texts are string literals, which live as long as the program, so returning bare
 * pointers to them is sound.
 */
#include "game/missions/TextManagers.h"

#include "platform/core/Describe.h"

namespace game {

namespace {

// Levels 1 and 2 only; the trailing blanks are part of the texts.
const char* firstOrSecond(int level, const char* first, const char* second) {
    if (level == 1) return first;
    if (level == 2) return second;
    // Level 3, for example, ends up here, and Typewriter::Start takes the null as nothing to type:
    // the panel stays idle and its OK button is not switched on.
    return nullptr;
}

}  // namespace

// None of the panels has fields of its own, so each description consists of the inherited
// Typewriter fields.
void TextManager::describe(engine::Describe<TextManager>& d) { d.inherit<Typewriter>(); }
void TextManager1::describe(engine::Describe<TextManager1>& d) { d.inherit<Typewriter>(); }
void TextManager2::describe(engine::Describe<TextManager2>& d) { d.inherit<Typewriter>(); }
void TextManager3::describe(engine::Describe<TextManager3>& d) { d.inherit<Typewriter>(); }
void TextManager4::describe(engine::Describe<TextManager4>& d) { d.inherit<Typewriter>(); }
void TextManager5::describe(engine::Describe<TextManager5>& d) { d.inherit<Typewriter>(); }
void TextManager6::describe(engine::Describe<TextManager6>& d) { d.inherit<Typewriter>(); }

// Level 1 sends the player to the shooting area, level 2 to the transformation sprite.
const char* TextManager::messageFor(int level) const {
    return firstOrSecond(
        level, "Hello Robo, Follow the FootStep and Go to Shooting Area for Shooting Test.",
        "Hello Robo, Now Go Outside to Transformation Sprite For Robot to Tornado Transformation ");
}

const char* TextManager1::messageFor(int level) const {
    return firstOrSecond(
        level, "Now Get Ready To Transform into Car then Destroy 5 Box's to Complete the Level",
        "Destroy 3 Boxes and 3 Pillars then Go to Transformation Sprite to Transform into Robot Again");
}

// The level is ignored, so unlike the two panels above this one never returns null and Start has a
// message to type on every level.
const char* TextManager2::messageFor(int) const {
    return "Get Ready to transform into Robot then Teleport into New Place and Go to Map Located Location";
}

const char* TextManager3::messageFor(int) const {
    return "Get Ready To Transform into Car and Destroy 7 Planes to Complete the Level";
}

const char* TextManager4::messageFor(int) const {
    return "Get Ready to Fight with Robots , First Teleport into New Place By Following Footstep";
}

const char* TextManager5::messageFor(int) const {
    return "Hello Robo, You Have Pass the Shooting Test.Now Go Outside and Go to Sprite for Next Mission ";
}

const char* TextManager6::messageFor(int) const {
    return "Hello Tornado Robo, You Have Destroy the Items.Now Go to Sprite for Next Mission ";
}

}  // namespace game
