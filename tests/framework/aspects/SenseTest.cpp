/*
 * Checks the timing and the reporting of the Sense base class with a sense whose findings the test
 * dictates. OnUpdate adds up time, and once that exceeds the detection rate the sense evaluates,
 * compares the result with the previous one and reports enter, stay or exit per object. Most tests
 * call OnUpdate directly to control the time exactly. The last one lets the UpdateSystem drive the
 * sense to include the time scale of its layer.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/CapturingLogSink.h"
#include "engine/core/Engine.h"
#include "framework/ServiceLocator.h"
#include "framework/aspects/Sense.h"
#include "framework/update/UpdateSystem.h"

namespace brickfall::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Detects whatever the test puts in `visible`, and counts its evaluations.
class ScriptedSense : public Sense {
public:
    // Stays as set until the test changes it, so repeated evaluations find the same objects.
    std::vector<Ref<GameObject>> visible;
    int evaluations = 0;

protected:
    void UpdateSense(std::vector<Ref<GameObject>>& detectedObjects) override {
        ++evaluations;
        // Adds to the list the base class passes in. Objects missing from it are treated as no
        // longer detected.
        detectedObjects.insert(detectedObjects.end(), visible.begin(), visible.end());
    }
};

// A registry with the update system, and a sense the test drives by hand (it is not
// updateable, so frames leave it alone) unless it says otherwise.
class SenseTest : public ::testing::Test {
protected:
    SenseTest() {
        // The registry has to be in place to hold the update system, which the last test looks up
        // through it.
        ServiceLocator::Instance(engine);
        ServiceLocator::AddSystem<UpdateSystem>(engine);
    }
    ScriptedSense& MakeSense(float rate) {
        ScriptedSense& made = *engine.CreateGameObject("sense").AddComponent<ScriptedSense>();
        made.SetDetectionRate(rate);
        return made;
    }
    // Notes every report as "enter:name", "stay:name" or "exit:name".
    void Listen(Sense& sense) {
        // Builds one callback per kind of report. The text is captured by value because the
        // callback is called long after this function has returned.
        auto note = [this](const std::string& what) {
            return [this, what](const Ref<GameObject>& object) {
                // An object destroyed since its detection arrives as an empty handle, so it is
                // tested before its name is read.
                reports.push_back(what + ":" + (object ? object->name() : "(destroyed)"));
            };
        };
        sense.OnEnterDetection = note("enter");
        sense.OnStayDetection = note("stay");
        sense.OnExitDetection = note("exit");
    }
    // One evaluation with exactly these objects in sight.
    void See(ScriptedSense& sense, std::vector<Ref<GameObject>> objects) {
        sense.visible = std::move(objects);
        reports.clear();
        // The time must exceed the rate, not just reach it, so a little is added. Time starts from
        // zero after an evaluation, which makes this one evaluation per call.
        sense.OnUpdate(sense.detectionRate() + 0.01f);
    }

    CapturingLogSink log;
    Engine engine;
    std::vector<std::string> reports;
};

TEST_F(SenseTest, EvaluatesOnTheFrameItsTimeFirstExceedsTheRate) {
    // The rate in seconds, the length of a frame, and which of nine frames should evaluate. With
    // 0.5 and 0.25 the sums are 0.25, 0.5 and 0.75, so frame 3 is the first past the rate.
    // Carrying over the spare 0.25 would bring the next one on frame 5; frame 6 shows that the
    // time is reset to zero.
    struct Case {
        float rate;
        float frame;
        std::vector<int> evaluatedFrames;
    };
    const std::vector<Case> cases = {
        {0.5f, 0.2f, {3, 6, 9}},   // 0.6 > 0.5, then from zero again
        {0.5f, 0.25f, {3, 6, 9}},  // 0.5 is not past 0.5
        {0.0f, 0.1f, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {0.1f, 0.5f, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {0.0f, 0.0f, {}},  // no time passes
    };
    for (const Case& test : cases) {
        ScriptedSense& sense = MakeSense(test.rate);
        std::vector<int> evaluated;
        for (int frame = 1; frame <= 9; ++frame) {
            // The counter is compared around the call to learn whether this very frame evaluated.
            const int before = sense.evaluations;
            sense.OnUpdate(test.frame);
            if (sense.evaluations > before) {
                evaluated.push_back(frame);
            }
        }
        EXPECT_EQ(evaluated, test.evaluatedFrames) << test.rate << " / " << test.frame;
    }
}

TEST_F(SenseTest, ReportsEnterThenStayInDetectionOrderThenExitOnce) {
    ScriptedSense& sense = MakeSense(0.1f);
    Listen(sense);
    const Ref<GameObject> a(engine.CreateGameObject("a"));
    const Ref<GameObject> b(engine.CreateGameObject("b"));
    See(sense, {a});
    EXPECT_THAT(reports, ElementsAre("enter:a"));
    // Enter and stay follow the order of the new detection, so "b" comes first although "a" was
    // known earlier. Exits come after them, as the next step shows.
    See(sense, {b, a});
    EXPECT_THAT(reports, ElementsAre("enter:b", "stay:a"));
    See(sense, {b});
    EXPECT_THAT(reports, ElementsAre("stay:b", "exit:a"));
    EXPECT_THAT(sense.detectedObjects(), ElementsAre(b));
    See(sense, {});
    EXPECT_THAT(reports, ElementsAre("exit:b"));
    // An object that has left is forgotten, so a second empty evaluation reports nothing.
    See(sense, {});
    EXPECT_THAT(reports, IsEmpty());
}

TEST_F(SenseTest, WithoutListenersItStillTracksWhatItDetects) {
    ScriptedSense& sense = MakeSense(0.1f);
    const Ref<GameObject> a(engine.CreateGameObject("a"));
    // With no callbacks set, entering and leaving must pass without a call or a log entry, and the
    // list must still be updated.
    See(sense, {a});
    See(sense, {});
    EXPECT_THAT(sense.detectedObjects(), IsEmpty());
    EXPECT_THAT(log.Entries(), IsEmpty());
}

TEST_F(SenseTest, AnObjectDestroyedSinceItWasDetectedExitsWithAnEmptyHandle) {
    ScriptedSense& sense = MakeSense(0.1f);
    Listen(sense);
    GameObject& doomed = engine.CreateGameObject("doomed");
    See(sense, {Ref<GameObject>(doomed)});
    // The sense still holds a handle to the object from the last evaluation. The exit is reported
    // even so, with the handle now empty.
    engine.DestroyImmediate(doomed);
    See(sense, {});
    EXPECT_THAT(reports, ElementsAre("exit:(destroyed)"));
}

TEST_F(SenseTest, AListenerMayEndTheSenseAndNoFurtherReportComes) {
    ScriptedSense& sense = MakeSense(0.1f);
    int entered = 0;
    sense.OnEnterDetection = [&](const Ref<GameObject>&) {
        ++entered;
        // This destroys the sense in the middle of its own reporting, with a second object still
        // waiting to be reported. The sense must notice and stop.
        engine.DestroyImmediate(sense.gameObject());
    };
    sense.visible = {Ref<GameObject>(engine.CreateGameObject("a")),
                     Ref<GameObject>(engine.CreateGameObject("b"))};
    sense.OnUpdate(1.0f);
    // Only the local counter is read, because the reference to the sense is no longer valid.
    EXPECT_EQ(entered, 1);
}

TEST_F(SenseTest, UnderTheUpdateSystemItsTimeIsScaledByItsLayer) {
    UpdateSystem& system = *ServiceLocator::GetSystem<UpdateSystem>(engine);
    ScriptedSense& sense = MakeSense(0.025f);
    // Opts the sense in to the update system, which drives it from here on instead of the test.
    sense.updateable = true;
    sense.gameObject().SetLayer(5);
    // The mask selects layer 5 alone, the sense's layer, and halves its time: a 0.02 s frame
    // counts as 0.01 s.
    system.SetScaleTime(1u << 5, 0.5f);
    // This frame gives the sense no time. If it did, the evaluations would fall on frames 2 and 5
    // instead of 3 and 6.
    engine.RunFrame(0.02f);  // the registry becomes ready
    std::vector<int> evaluated;
    for (int frame = 1; frame <= 6; ++frame) {
        const int before = sense.evaluations;
        engine.RunFrame(0.02f);
        if (sense.evaluations > before) {
            evaluated.push_back(frame);
        }
    }
    EXPECT_THAT(evaluated, ElementsAre(3, 6)) << "0.01 s a frame: 0.03 > 0.025";
}

}  // namespace
}  // namespace brickfall::testing
