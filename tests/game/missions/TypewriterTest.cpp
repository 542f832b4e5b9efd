#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/menus/LevelSelectionManager.h"
#include "game/missions/TextManagers.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "tests/support/GameTest.h"

namespace {

using engine::GameObject;
using game::LevelSelectionManager;
using game::Typewriter;

const std::string kOpen = "<color=#00000000>";
const std::string kClose = "</color>";

const char* const kLevel1 = "Hello Robo, Follow the FootStep and Go to Shooting Area for Shooting Test.";
const char* const kLevel2 =
    "Hello Robo, Now Go Outside to Transformation Sprite For Robot to Tornado Transformation ";
const char* const kCar1 = "Now Get Ready To Transform into Car then Destroy 5 Box's to Complete the Level";
const char* const kCar2 =
    "Destroy 3 Boxes and 3 Pillars then Go to Transformation Sprite to Transform into Robot Again";
const char* const kTeleport =
    "Get Ready to transform into Robot then Teleport into New Place and Go to Map Located Location";
const char* const kPlanes = "Get Ready To Transform into Car and Destroy 7 Planes to Complete the Level";
const char* const kRobots =
    "Get Ready to Fight with Robots , First Teleport into New Place By Following Footstep";
const char* const kPassed =
    "Hello Robo, You Have Pass the Shooting Test.Now Go Outside and Go to Sprite for Next Mission ";
const char* const kItems =
    "Hello Tornado Robo, You Have Destroy the Items.Now Go to Sprite for Next Mission ";

using Add = std::function<Typewriter&(GameObject&)>;
template <class T>
Add add() {
    return [](GameObject& g) -> Typewriter& { return g.AddComponent<T>(); };
}

// A mission panel: its text, its hidden OK button and the typewriter of one class.
class Panel : public testing_support::GameTest {
  protected:
    Typewriter& panel(const Add& kind, int level, bool withText = true) {
        LevelSelectionManager::levelnumber = level;
        GameObject& root = make("Panel");
        GameObject& label = make("Message", &root.transform());
        text = &label.AddComponent<engine::Text>();
        text->text = "as authored";
        ok = &make("OK", &root.transform());
        ok->SetActive(false);
        Typewriter& writer = kind(root);
        if (withText) writer.Messagetext = text;
        writer.okbtn = ok;
        return writer;
    }
    static std::string typed(const std::string& message, size_t letters) {
        return message.substr(0, letters) + kOpen + message.substr(letters) + kClose;
    }
    engine::Text* text = nullptr;
    GameObject* ok = nullptr;
};

// Each class types its own message for the level, in full, then shows its OK button; a class with
// nothing for the level leaves the panel as it was and never shows the button.
TEST_F(Panel, EachClassTypesItsMessageForTheLevelThenShowsOk) {
    struct Case {
        const char* kind;
        Add make;
        int level;
        const char* message;  // null: nothing for this level
    } cases[] = {
        {"TextManager", add<game::TextManager>(), 1, kLevel1},
        {"TextManager", add<game::TextManager>(), 2, kLevel2},
        {"TextManager", add<game::TextManager>(), 3, nullptr},
        {"TextManager1", add<game::TextManager1>(), 1, kCar1},
        {"TextManager1", add<game::TextManager1>(), 2, kCar2},
        {"TextManager1", add<game::TextManager1>(), 7, nullptr},
        {"TextManager2", add<game::TextManager2>(), 2, kTeleport},
        {"TextManager3", add<game::TextManager3>(), 2, kPlanes},
        {"TextManager4", add<game::TextManager4>(), 3, kRobots},
        {"TextManager5", add<game::TextManager5>(), 1, kPassed},
        {"TextManager6", add<game::TextManager6>(), 9, kItems},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " on level " + std::to_string(c.level));
        engine_.reset();
        engine_ = testing_support::startEngine();
        panel(c.make, c.level);
        runFor(12);
        if (!c.message) {
            EXPECT_EQ(text->text, "as authored");
            EXPECT_FALSE(ok->activeSelf());
            continue;
        }
        EXPECT_EQ(text->text, std::string(c.message) + kOpen + kClose);
        EXPECT_TRUE(ok->activeSelf());
    }
    EXPECT_TRUE(errorLines().empty());
}

// One letter on the first frame, then one per 0.1 s; a long frame types two or three letters by the
// time carried over, and the untyped rest rides along transparent so the layout never moves.
TEST_F(Panel, TypesOneLetterATenthOfASecondWithTheRestTransparent) {
    Typewriter& writer = panel(add<game::TextManager1>(), 1);
    step(0.02);
    EXPECT_EQ(text->text, typed(kCar1, 1));
    step(0.25);  // 0.08 s was left before the next letter
    EXPECT_EQ(writer.CharacterIndex, 3);
    EXPECT_EQ(text->text, std::string("Now") + kOpen + (kCar1 + 3) + kClose);
    EXPECT_EQ(text->text.size(), std::string(kCar1).size() + kOpen.size() + kClose.size());
    step(0.25);  // 0.03 s was left
    EXPECT_EQ(writer.CharacterIndex, 6);
    EXPECT_EQ(text->text, typed(kCar1, 6));
    EXPECT_FALSE(ok->activeSelf());
    EXPECT_EQ(writer.timePerCharacter, 0.1f);
    EXPECT_TRUE(writer.invisiblecharacter);
}

// The last letter lands 0.1 s per letter after the first frame's, and with it the OK button; the
// panel then stops typing for good.
TEST_F(Panel, TheOkButtonShowsWithTheLastLetterAndTypingStops) {
    Typewriter& writer = panel(add<game::TextManager3>(), 4);
    const size_t letters = std::string(kPlanes).size();
    runFor(0.1 * static_cast<double>(letters - 1) - 0.05);
    EXPECT_EQ(writer.CharacterIndex, static_cast<int>(letters) - 1);
    EXPECT_FALSE(ok->activeSelf());
    runFor(0.1);
    EXPECT_EQ(writer.CharacterIndex, static_cast<int>(letters));
    EXPECT_TRUE(ok->activeSelf());
    EXPECT_TRUE(writer.uiText.empty());
    ok->SetActive(false);
    text->text = "closed";
    runFor(1);
    EXPECT_EQ(text->text, "closed");
    EXPECT_FALSE(ok->activeSelf());
}

TEST_F(Panel, APanelWithoutItsTextStaysIdle) {
    Typewriter& writer = panel(add<game::TextManager>(), 1, false);
    runFor(10);
    EXPECT_EQ(writer.CharacterIndex, 0);
    EXPECT_FALSE(ok->activeSelf());
    EXPECT_TRUE(errorLines().empty());
}

// A new message keeps the letters already counted; one shorter than that count is shown whole at
// once instead of reading past its end.
TEST_F(Panel, ANewMessageCarriesOnFromTheLettersAlreadyShown) {
    Typewriter& writer = panel(add<game::TextManager2>(), 2);
    runFor(0.5);
    const int shown = writer.CharacterIndex;
    ASSERT_GT(shown, 3);
    writer.Textwriter(text, "abcdefghijklmnopqrstuvwxyz", 0.1f, false);
    step(0.1);
    ASSERT_GT(writer.CharacterIndex, shown);
    EXPECT_EQ(
        text->text,
        std::string("abcdefghijklmnopqrstuvwxyz").substr(0, static_cast<size_t>(writer.CharacterIndex)));

    writer.Textwriter(text, "ok", 0.1f, true);
    step(0.1);
    EXPECT_EQ(text->text, "ok" + kOpen + kClose);
    EXPECT_TRUE(ok->activeSelf());
    EXPECT_TRUE(errorLines().empty());
}

}  // namespace
