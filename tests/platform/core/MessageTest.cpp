/*
 * Checks messages sent to behaviours by method name with SendMessage, BroadcastMessage and
 * CallMethod. Receivers register their methods through describe and write a debug line for each
 * message, so the log shows who was reached and in what order. SendMessage stays on one object,
 * while BroadcastMessage also goes down through its children. Failures show up as error lines,
 * which the tests count separately from the debug lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "support/TestEngine.h"

using engine::Behaviour;
using engine::Debug;
using engine::GameObject;
using engine::MessageArg;
using engine::Ref;
using engine::SendMessageOptions;
using Strings = std::vector<std::string>;

namespace {

// A plain struct sent as a message argument, to show that arguments are not limited to the basic
// kinds.
struct DamagePackage {
    int Damage;
    GameObject* Owner;
};

// Receives one message of each argument kind and logs "<label> <message> <value>".
class Receiver : public Behaviour {
  public:
    std::string label = "r";
    // Never assigned, so Explode fails when it reads the name through it.
    Ref<GameObject> missing;

    void Ping() { say("Ping", ""); }
    void TakeInt(int v) { say("TakeInt", std::to_string(v)); }
    void TakeFloat(float v) { say("TakeFloat", std::to_string(v)); }
    void TakeBool(bool v) { say("TakeBool", v ? "true" : "false"); }
    void TakeText(const std::string& v) { say("TakeText", v); }
    void TakeObject(GameObject* v) { say("TakeObject", v ? v->name : "null"); }
    void ApplyDamage(DamagePackage p) {
        say("ApplyDamage", std::to_string(p.Damage) + " from " + (p.Owner ? p.Owner->name : "nobody"));
    }
    void Explode() {
        // Logged before the failing read, so a test can tell that the method was entered.
        say("Explode", "before");
        Debug::Log(missing->name);
    }

    // The names are what senders use; a method left out here could not be reached by its string.
    static void describe(engine::Describe<Receiver>& d) {
        d.field("label", &Receiver::label)
            .method("Ping", &Receiver::Ping)
            .method("TakeInt", &Receiver::TakeInt)
            .method("TakeFloat", &Receiver::TakeFloat)
            .method("TakeBool", &Receiver::TakeBool)
            .method("TakeText", &Receiver::TakeText)
            .method("TakeObject", &Receiver::TakeObject)
            .method("ApplyDamage", &Receiver::ApplyDamage)
            .method("Explode", &Receiver::Explode);
    }

  private:
    void say(const char* message, const std::string& value) {
        // The space before the value is always written, so Ping, which has no value, leaves a line
        // ending in a space.
        Debug::Log(label + " " + message + " " + value);
    }
};

class Bystander : public Behaviour {
  public:
    // The trailing space matches the form Receiver gives its Ping line.
    void Ping() { Debug::Log("bystander Ping "); }
    static void describe(engine::Describe<Bystander>& d) { d.method("Ping", &Bystander::Ping); }
};

// Describes no methods, so it stands for a behaviour that cannot handle any message.
class Deaf : public Behaviour {};

// Switches its own object off when pinged.
class SwitchesOff : public Behaviour {
  public:
    void Ping() {
        // Logs first, so the line proves that the message arrived before the object went inactive.
        Debug::Log("switch Ping ");
        gameObject().SetActive(false);
    }
    static void describe(engine::Describe<SwitchesOff>& d) { d.method("Ping", &SwitchesOff::Ping); }
};

class MessageTest : public testing_support::EngineTest {
  protected:
    Receiver& receiver(GameObject& go, const std::string& label) {
        auto& r = go.AddComponent<Receiver>();
        // Setting the label after AddComponent is early enough, because Receiver logs nothing
        // until a message arrives.
        r.label = label;
        return r;
    }
};

TEST_F(MessageTest, ArgumentsOfEachKindReachTheMethod) {
    GameObject& go = make("target");
    GameObject& attacker = make("attacker");
    receiver(go, "r");
    struct Case {
        const char* method;
        MessageArg arg;
        const char* expected;
    };
    // Some methods appear twice because more than one argument type must fit them: an int widens
    // to the float 3.000000, a literal works like a std::string, and a Ref works like a raw
    // pointer.
    const Case cases[] = {
        {"Ping", {}, "r Ping "},
        {"TakeInt", 7, "r TakeInt 7"},
        {"TakeFloat", 2.5f, "r TakeFloat 2.500000"},
        {"TakeFloat", 3, "r TakeFloat 3.000000"},
        {"TakeBool", true, "r TakeBool true"},
        {"TakeText", std::string("hi"), "r TakeText hi"},
        {"TakeText", "literal", "r TakeText literal"},
        {"TakeObject", &attacker, "r TakeObject attacker"},
        {"TakeObject", Ref<GameObject>(attacker), "r TakeObject attacker"},
        {"ApplyDamage", DamagePackage{12, &attacker}, "r ApplyDamage 12 from attacker"},
    };
    for (const Case& c : cases) {
        engine().log().clear();
        go.SendMessage(c.method, c.arg);
        EXPECT_EQ(debugLines(), Strings{c.expected}) << c.method;
        // The streamed part is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(errorLines().empty()) << c.method << ": " << errorLines().front();
    }
}

TEST_F(MessageTest, ReachesEveryBehaviourOfTheObjectThatHasTheMethod) {
    GameObject& go = make("target");
    receiver(go, "first");
    go.AddComponent<Deaf>();
    go.AddComponent<Bystander>();
    receiver(go, "second");
    go.SendMessage("Ping");
    // Delivery follows the order in which the behaviours were added and passes over Deaf without
    // an error, because others handle the message.
    EXPECT_EQ(debugLines(), (Strings{"first Ping ", "bystander Ping ", "second Ping "}));
}

TEST_F(MessageTest, NoReceiverIsAnErrorOnlyWhenOneIsRequired) {
    GameObject& go = make("target");
    go.AddComponent<Deaf>();
    // With this option a message that nobody handles is silent; the default used below reports it.
    go.SendMessage("Ping", {}, SendMessageOptions::DontRequireReceiver);
    go.BroadcastMessage("Ping", {}, SendMessageOptions::DontRequireReceiver);
    EXPECT_TRUE(errorLines().empty());
    go.SendMessage("Ping");
    ASSERT_EQ(errorLines().size(), 1u);
    EXPECT_NE(errorLines()[0].find("Ping"), std::string::npos) << errorLines()[0];
    go.BroadcastMessage("Ping");
    EXPECT_EQ(errorLines().size(), 2u);
}

TEST_F(MessageTest, ArgumentOfTheWrongTypeIsOneErrorLineAndNoCall) {
    GameObject& go = make("target");
    receiver(go, "r");
    // Text is not converted to an int: the method is not called, and the error names it.
    go.SendMessage("TakeInt", std::string("seven"));
    EXPECT_TRUE(debugLines().empty());
    ASSERT_EQ(errorLines().size(), 1u);
    EXPECT_NE(errorLines()[0].find("TakeInt"), std::string::npos) << errorLines()[0];
}

TEST_F(MessageTest, AFailingReceiverDoesNotStopTheOthers) {
    GameObject& go = make("target");
    receiver(go, "first");
    receiver(go, "second");
    go.SendMessage("Explode");
    EXPECT_EQ(debugLines(), (Strings{"first Explode before", "second Explode before"}));
    // Each failure is caught on its own, so the second receiver still runs and both are reported.
    EXPECT_EQ(errorLines().size(), 2u);
}

TEST_F(MessageTest, BroadcastReachesTheObjectAndItsActiveChildren) {
    GameObject& root = make("root");
    GameObject& child = make("child", &root.transform());
    GameObject& grandchild = make("grandchild", &child.transform());
    GameObject& off = make("off", &root.transform());
    receiver(root, "root");
    receiver(child, "child");
    receiver(grandchild, "grandchild");
    receiver(off, "off");
    off.SetActive(false);

    root.BroadcastMessage("TakeInt", 3);
    // The parent comes before its children, and the inactive branch is left out.
    EXPECT_EQ(debugLines(), (Strings{"root TakeInt 3", "child TakeInt 3", "grandchild TakeInt 3"}));
    engine().log().clear();
    child.BroadcastMessage("Ping");
    // A broadcast goes down from its starting object and never up, so the root hears nothing.
    EXPECT_EQ(debugLines(), (Strings{"child Ping ", "grandchild Ping "}));
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(MessageTest, ADisabledBehaviourOnAnActiveObjectStillReceives) {
    GameObject& root = make("root");
    GameObject& child = make("child", &root.transform());
    // Disabling a behaviour stops its frame callbacks but not its messages; only an inactive
    // object blocks those.
    receiver(root, "root").SetEnabled(false);
    receiver(child, "child").SetEnabled(false);
    root.SendMessage("Ping");
    root.BroadcastMessage("TakeInt", 1);
    EXPECT_EQ(debugLines(), (Strings{"root Ping ", "root TakeInt 1", "child TakeInt 1"}));
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(MessageTest, NothingReachesAnInactiveObjectAndItsReceiverIsNoError) {
    struct Case {
        const char* label;
        bool switchOffParent;  // else the object itself
        bool broadcast;
    };
    const Case cases[] = {
        {"SendMessage, object off", false, false},
        {"SendMessage, parent off", true, false},
        {"BroadcastMessage, object off", false, true},
        {"BroadcastMessage, parent off", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        engine().log().clear();
        GameObject& parent = make("parent");
        GameObject& go = make("target", &parent.transform());
        // Sits below the target, so only a broadcast can reach it. That is why the last
        // expectation differs between the two kinds of send.
        make("below", &go.transform()).AddComponent<Bystander>();
        receiver(go, "r");
        (c.switchOffParent ? parent : go).SetActive(false);
        auto send = [&](const char* method) {
            if (c.broadcast)
                go.BroadcastMessage(method);
            else
                go.SendMessage(method);
        };
        // The receiver exists but its object is inactive, so the message is dropped without an
        // error.
        send("Ping");
        EXPECT_TRUE(debugLines().empty());
        EXPECT_TRUE(errorLines().empty()) << errorLines().front();
        // A name nobody handles is still reported, active or not.
        send("Nope");
        // This single error belongs to "Nope"; the dropped Ping before it added none.
        EXPECT_EQ(errorLines().size(), 1u);
        // Once active again, the same message arrives.
        (c.switchOffParent ? parent : go).SetActive(true);
        send("Ping");
        EXPECT_EQ(debugLines(), c.broadcast ? (Strings{"r Ping ", "bystander Ping "}) : (Strings{"r Ping "}));
    }
}

TEST_F(MessageTest, BroadcastCountsReceiversOnInactiveChildrenWithoutDeliveringToThem) {
    GameObject& root = make("root");
    GameObject& off = make("off", &root.transform());
    receiver(off, "off");
    off.SetActive(false);
    root.BroadcastMessage("Ping");
    EXPECT_TRUE(debugLines().empty());
    // The only receiver sits on an inactive child. It gets nothing, yet it satisfies the need for
    // a receiver, so no error is logged.
    EXPECT_TRUE(errorLines().empty()) << errorLines().front();
}

TEST_F(MessageTest, AReceiverThatSwitchesItsObjectOffEndsTheDelivery) {
    GameObject& root = make("root");
    GameObject& child = make("child", &root.transform());
    receiver(root, "first");
    root.AddComponent<SwitchesOff>();
    receiver(root, "after");
    receiver(child, "child");
    root.BroadcastMessage("Ping");
    // Once the second behaviour switches the root off, "after" on the same object and the child
    // below it are both skipped.
    EXPECT_EQ(debugLines(), (Strings{"first Ping ", "switch Ping "}));
    EXPECT_TRUE(errorLines().empty()) << errorLines().front();
}

TEST_F(MessageTest, CallMethodByNameReportsWhetherTheMethodExists) {
    GameObject& go = make("target");
    Receiver& r = receiver(go, "r");
    // The result tells whether the name was found, so a caller can try a name without knowing the
    // type.
    EXPECT_TRUE(r.CallMethod("TakeInt", 4));
    EXPECT_FALSE(r.CallMethod("Nope"));
    EXPECT_EQ(debugLines(), (Strings{"r TakeInt 4"}));
}

}  // namespace
