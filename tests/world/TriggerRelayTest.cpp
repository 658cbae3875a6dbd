/*
 * Checks that TriggerCollidersActions passes a trigger's enter, stay and exit events on to
 * subscribed methods, stops after an unsubscribe and drops receivers that were destroyed. The
 * fixture sets up a trigger box at z 5 and a journal on a separate object. Pass sends a ball
 * through the box, and the journal's lines then show which events arrived and in what order.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/world/ObstacleFixture.h"
#include "world/TriggerCollidersActions.h"

namespace brickfall::testing {
namespace {

class RelayJournal : public Behaviour {
public:
    std::vector<std::string> lines;
    TriggerCollidersActions* expectedSender = nullptr;

    void Entered(TriggerCollidersActions& sender, Collider& other) { Note("enter", sender, other); }
    void Left(TriggerCollidersActions& sender, Collider& other) { Note("exit", sender, other); }
    void Stayed(TriggerCollidersActions& sender, Collider& other) { Note("stay", sender, other); }

private:
    void Note(const char* what, TriggerCollidersActions& sender, Collider& other) {
        EXPECT_EQ(&sender, expectedSender);
        // Stay can arrive on many steps in a row, so a repeat of the last line is dropped: enter,
        // stay, stay, exit leaves three lines. The journal therefore shows order, not counts.
        if (lines.empty() || lines.back() != what + (":" + other.name())) {
            lines.push_back(what + (":" + other.name()));
        }
    }
};

class TriggerRelayTest : public ObstacleFixture {
protected:
    void SetUp() override {
        GameObject& finish = Box("finish", {0, 0, 5}, {4, 4, 1});
        finish.GetComponent<BoxCollider>()->SetIsTrigger(true);
        relay = finish.AddComponent<TriggerCollidersActions>();
        journal = engine.CreateGameObject("handler").AddComponent<RelayJournal>();
        // Each note is compared with this relay, so it has to be set before the first ball flies.
        journal->expectedSender = relay;
    }

    // The ball starts at z 0 and flies level through the box. Its name ends up in the journal, so
    // each pass needs a different one.
    void Pass(const std::string& name) {
        GameObject& ball = Ball(name, {0, 0, 0}, 0.4f);
        ball.GetComponent<Rigidbody>()->SetUseGravity(false);
        ball.GetComponent<Rigidbody>()->SetVelocity({0, 0, 10});
        Steps(60);
    }

    TriggerCollidersActions* relay = nullptr;
    RelayJournal* journal = nullptr;
};

TEST_F(TriggerRelayTest, RelaysToSubscribersUntilTheyUnsubscribe) {
    relay->TriggerEnter.Subscribe(*journal, &RelayJournal::Entered);
    relay->TriggerStay.Subscribe(*journal, &RelayJournal::Stayed);
    relay->TriggerExit.Subscribe(*journal, &RelayJournal::Left);
    Pass("first");
    relay->TriggerEnter.Unsubscribe(*journal, &RelayJournal::Entered);
    relay->TriggerStay.Unsubscribe(*journal, &RelayJournal::Stayed);
    // A method the receiver never subscribed with leaves its subscription alone.
    relay->TriggerExit.Unsubscribe(*journal, &RelayJournal::Entered);
    // Only the exit subscription is left, so the second ball adds a single line.
    Pass("second");
    EXPECT_EQ(journal->lines,
              (std::vector<std::string>{"enter:first", "stay:first", "exit:first", "exit:second"}));
}

TEST_F(TriggerRelayTest, ReceiversThatAreGoneAreSkipped) {
    relay->TriggerEnter.Subscribe(*journal, &RelayJournal::Entered);
    engine.Destroy(journal->gameObject());
    Steps(1);
    // The subscription is expected to be gone after an event that finds its receiver destroyed, so
    // a ball is still needed; journal must not be used from here on.
    Pass("first");
    EXPECT_FALSE(relay->TriggerEnter.hasSubscribers());
}

}  // namespace
}  // namespace brickfall::testing
