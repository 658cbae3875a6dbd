/*
 * Drives the panel system without a window and checks which panels are on the stack, how the blur,
 * fade and capture layers follow it, and in which frame each event is heard. A test builds its
 * root and panels with BuildRoot, calls the system, and steps time with Frames. Panel hooks and
 * system listeners write to one shared journal, so a single comparison covers both their order and
 * their timing. Opening or closing through the system switches the panel's object at once, while
 * the matching hooks and listeners follow a frame later.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/CapturingLogSink.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/LifecycleBatch.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "framework/ServiceLocator.h"
#include "framework/ui/UIPanel.h"
#include "framework/ui/UIRoot.h"
#include "framework/ui/UISystem.h"
#include "tests/engine/core/Probe.h"
#include "tests/framework/ExampleScenes.h"

namespace brickfall::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A panel that writes its hooks to a journal, as "label:Hook@frame".
class RecordingPanel : public UIPanel {
public:
    // Not owned. AddPanel sets it before the panel can wake, and Note uses it without a null
    // check.
    Journal* journal = nullptr;

    void OnOpen() override { Note("OnOpen"); }
    void OnClose() override { Note("OnClose"); }
    void OnInAnimationFinished() override { Note("InAnimationFinished"); }
    using UIPanel::PlayInAnimations;
    using UIPanel::PlayOutAnimation;

private:
    void Note(const std::string& what) {
        // The frame is read when the hook runs, so the line shows when the panel heard of a
        // change, not when the change was requested.
        journal->Add(name() + ":" + what + "@" + std::to_string(engine().time().frameCount()));
    }
};
// These classes add no behaviour: panels are registered and looked up by exact type, so each test
// needs distinct types. PanelASubclass exists to show that deriving from a panel does not make a
// match, and NeverRegistered is asked for without being added to a UI.
class PanelA : public RecordingPanel {};
class PanelB : public RecordingPanel {};
class PanelASubclass : public PanelA {};
class NeverRegistered : public RecordingPanel {};

// A registry with the panel manager, and a UI root (blur, fade and capture layers) whose
// panels each test adds, every panel on its own canvas at its sort order.
class PanelStack : public ::testing::Test {
protected:
    PanelStack() {
        ServiceLocator::Instance(engine);
        ui = ServiceLocator::AddSystem<UISystem>(engine);
        // The listeners are added before any panel exists, so the journal also catches the
        // earliest events.
        ui->OnOpen().AddListener([this](UIPanel& panel) { Heard("opened " + panel.name()); });
        ui->OnClose().AddListener([this](UIPanel& panel) { Heard("closed " + panel.name()); });
        ui->OnCloseAll().AddListener([this] { Heard("all closed"); });
    }

    // Everything is in place before anything wakes, as in a scene.
    void BuildRoot(const std::function<void()>& addPanels) {
        // Lives to the end of this function, so the panels added by the callback are also inside
        // the batch and wake together with the root.
        LifecycleBatch batch(engine.lifecycle());
        GameObject& rootObject = engine.CreateGameObject("UI");
        rootObject.AddComponent<Canvas>();
        // Must be set before the layers and panels are made, since Child dereferences it to parent
        // them.
        root = rootObject.AddComponent<UIRoot>();
        // The capture at 1000 and the fade at 1001 lie above the panels, whose orders here run
        // from 10 to 30, and a fade also covers a capture. The blur's -1 is just a starting value
        // that opening a panel replaces.
        blur = &Layer<RawImage>("Blur", -1);
        fade = &Layer<Image>("Fade", 1001);
        capture = &Layer<RawImage>("ScreenShot", 1000);
        // The fields refer to the layers by object name, so the layers have to exist by now and
        // their names must match.
        SetDesignerFields(
            *root,
            {{"_fadeImage", "Fade"}, {"_screenShotImage", "ScreenShot"}, {"_blurImage", "Blur"}});
        addPanels();
    }

    // Makes a stretched graphic on a canvas of its own, so that it can be sorted independently of
    // the panels. It starts switched off, and the tests watch for the system to switch it on.
    template <class T>
    T& Layer(const char* name, int order) {
        GameObject& object = Child(name);
        object.AddComponent<Canvas>()->SetSortingOrder(order);
        object.AddComponent<RectTransform>()->Stretch();
        T* graphic = object.AddComponent<T>();
        object.SetActive(false);
        return *graphic;
    }

    // Inactive unless it opens itself, as designers leave panels.
    template <class P>
    P& AddPanel(const char* name, int sortOrder,
                const nlohmann::json& fields = nlohmann::json::object()) {
        // The fields argument must be a JSON object: value() throws on other kinds, null included,
        // which is why the default is an empty object.
        GameObject& object = Child(name);
        object.AddComponent<Canvas>()->SetSortingOrder(sortOrder);
        P* panel = object.AddComponent<P>();
        panel->journal = &journal;
        // The designer fields are set through the base class UIPanel, so the same call serves each
        // panel type P.
        SetDesignerFields<UIPanel>(*panel, fields);
        // Comes last, with the journal and fields in place. Without "_autoOpen" the lookup gives
        // false and the panel waits for an Open call.
        object.SetActive(fields.value("_autoOpen", false));
        return *panel;
    }

    GameObject& Child(const char* name) {
        GameObject& object = engine.CreateGameObject(name);
        object.transform().SetParent(&root->transform(), false);
        return object;
    }

    void Heard(const std::string& what) {
        journal.Add(what + "@" + std::to_string(engine.time().frameCount()));
    }
    int Frame() { return static_cast<int>(engine.time().frameCount()); }
    static std::string At(const std::string& what, int frame) {
        return what + "@" + std::to_string(frame);
    }
    // Each call uses a new driver on the same engine, so the frame count carries on: Frames(1)
    // twice ends at frame 2.
    void Frames(int count) { HeadlessDriver(engine).RunFrames(count); }

    Engine engine;
    UISystem* ui = nullptr;
    UIRoot* root = nullptr;
    RawImage* blur = nullptr;
    Image* fade = nullptr;
    RawImage* capture = nullptr;
    Journal journal;
};

TEST_F(PanelStack, ClosingTwiceClosesTheTopFirstAndReportsAllClosedOnceAFrameAfterTheLast) {
    // Both closes in one frame, or a frame apart: the second close reports the empty stack.
    for (const int framesBetweenCloses : {0, 1}) {
        // Both passes share one engine and its running frame count, so the expected frames are
        // derived from Frame() rather than written as constants.
        SCOPED_TRACE(framesBetweenCloses);
        PanelA* a = nullptr;
        PanelB* b = nullptr;
        BuildRoot([&] {
            a = &AddPanel<PanelA>("A", 10);
            b = &AddPanel<PanelB>("B", 20);
        });
        Frames(1);
        ui->Open<PanelA>();
        ui->Open<PanelB>();
        EXPECT_TRUE(a->gameObject().activeSelf());
        EXPECT_TRUE(b->gameObject().activeSelf());
        EXPECT_EQ(ui->GetSortOrder(), 20);
        Frames(1);
        // Both opens were requested one frame earlier. In the first pass that is frame 1, so the
        // four lines carry frame 2.
        const int opened = Frame();
        EXPECT_THAT(journal.lines, ElementsAre(At("A:OnOpen", opened), At("opened A", opened),
                                               At("B:OnOpen", opened), At("opened B", opened)));
        journal.Clear();

        ui->Close();
        EXPECT_FALSE(b->gameObject().activeSelf()) << "closing switches the top panel off at once";
        EXPECT_TRUE(a->gameObject().activeSelf());
        // In the first pass this runs no frame: both closes fall in frame 2 and are heard in frame
        // 3. In the second pass the closes fall in frames 6 and 7 and are heard in 7 and 8.
        Frames(framesBetweenCloses);
        ui->Close();
        EXPECT_FALSE(a->gameObject().activeSelf());
        const int secondClose = Frame();
        // The reports need one frame; the second would expose a repeated "all closed".
        Frames(2);
        const int firstHeard = opened + 1;
        const int secondHeard = secondClose + 1;
        EXPECT_THAT(journal.lines,
                    ElementsAre(At("B:OnClose", firstHeard), At("closed B", firstHeard),
                                At("A:OnClose", secondHeard), At("closed A", secondHeard),
                                At("all closed", secondHeard)));
        // Closing also disables the panel component, separately from switching its object off.
        EXPECT_FALSE(a->enabled());
        EXPECT_FALSE(b->enabled());
        EXPECT_THAT(ui->GetPanel(), IsEmpty());
        EXPECT_EQ(ui->GetSortOrder(), 0);
        EXPECT_TRUE(ui->IsAnyPanelOpened()) << "it stays true once anything was opened";
        // Removes the panels so that the next pass can register the same types again. The journal
        // is then cleared of anything left from this pass.
        engine.DestroyImmediate(root->gameObject());
        journal.Clear();
    }
}

TEST_F(PanelStack, AClosedStackThatIsRefilledAtOnceDoesNotReportAllClosed) {
    BuildRoot([&] {
        AddPanel<PanelA>("A", 10);
        AddPanel<PanelB>("B", 20);
    });
    ui->Open<PanelA>();
    Frames(1);
    journal.Clear();
    // The stack is empty just between these two calls in frame 1. By frame 2, when the close is
    // heard, B is on it, so "all closed" is not sent. The second frame run below would reveal a
    // late report.
    ui->Close();
    ui->Open<PanelB>();
    Frames(2);
    EXPECT_THAT(journal.lines, ElementsAre(At("A:OnClose", 2), At("closed A", 2), At("B:OnOpen", 2),
                                           At("opened B", 2)));
}

TEST_F(PanelStack, AnAutoOpenPanelIsOnTheStackAfterItsFirstEnableAndHearsOfItAFrameLater) {
    PanelA* a = nullptr;
    BuildRoot([&] { a = &AddPanel<PanelA>("A", 10, {{"_autoOpen", true}}); });
    EXPECT_FALSE(ui->IsPanelOpened<PanelA>()) << "it opens when first enabled, not at creation";
    // This frame enables the panel and puts it on the stack, yet the journal stays empty. The hook
    // and the listener follow in frame 2.
    Frames(1);
    ASSERT_EQ(ui->Get<PanelA>(), a);
    EXPECT_THAT(journal.lines, IsEmpty());
    Frames(1);
    EXPECT_THAT(journal.lines, ElementsAre(At("A:OnOpen", 2), At("opened A", 2)));
}

TEST_F(PanelStack, TheBlurSitsJustBehindTheTopPanelAndClosingAlwaysHidesIt) {
    BuildRoot([&] {
        AddPanel<PanelA>("A", 10, {{"_blurBackground", true}});
        AddPanel<PanelB>("B", 20);
    });
    const Canvas* blurCanvas = blur->GetComponent<Canvas>();
    ui->Open<PanelA>();
    EXPECT_TRUE(blur->gameObject().activeSelf());
    // One below the panel that asked for it: 10 - 1 = 9, so the blur covers what lies under the
    // panel but not the panel itself.
    EXPECT_EQ(blurCanvas->sortingOrder(), 9);
    ui->Open<PanelB>();
    EXPECT_FALSE(blur->gameObject().activeSelf()) << "B does not ask for the blur";
    ui->Close();
    EXPECT_FALSE(blur->gameObject().activeSelf()) << "A asked for it, but a close hides it";
    ui->Close();
    EXPECT_FALSE(blur->gameObject().activeSelf());
}

TEST_F(PanelStack, GetFindsAnOpenPanelOfExactlyTheTypeAsked) {
    PanelASubclass* sub = nullptr;
    BuildRoot([&] {
        AddPanel<PanelA>("A", 10);
        // Registered under its own type beside PanelA, not refused as a second PanelA.
        sub = &AddPanel<PanelASubclass>("Sub", 20);
        AddPanel<PanelB>("B", 30);
    });
    EXPECT_EQ(ui->Open<PanelASubclass>(), sub);
    EXPECT_EQ(ui->Get<PanelA>(), nullptr) << "a subclass is not a match";
    EXPECT_FALSE(ui->IsPanelOpened<PanelA>());
    EXPECT_EQ(ui->Get<PanelASubclass>(), sub);
    PanelB* b = ui->Open<PanelB>();
    EXPECT_EQ(ui->Get<PanelASubclass>(), sub) << "found below the top too";
    EXPECT_EQ(ui->Get<PanelB>(), b);
    ASSERT_EQ(ui->GetPanel().size(), 2u);
    // The last entry of the list is the top of the stack.
    EXPECT_EQ(ui->GetPanel().back().panel.Get(), b);
}

TEST_F(PanelStack, MistakesAreReportedAndChangeNothing) {
    // Set up before the root is built, because the duplicate panel is reported during the build.
    CapturingLogSink log;
    PanelA* first = nullptr;
    BuildRoot([&] {
        first = &AddPanel<PanelA>("A", 10);
        AddPanel<PanelA>("A again", 11);
    });
    EXPECT_EQ(ui->Open<NeverRegistered>(), nullptr);
    ui->Close();
    // One error for each mistake, in order: the second PanelA, the unknown type, and a close on an
    // empty stack.
    EXPECT_THAT(log.Texts(LogLevel::Error),
                ElementsAre("UI: Panel of type PanelA is already registered; 'A again' is left out",
                            "UI: Panel of type NeverRegistered not found",
                            "UISystem: you have tried to Close a panel that is already closed"));
    // The flag stays true after a successful open, so false here proves that the failed Open did
    // not count as one.
    EXPECT_FALSE(ui->IsAnyPanelOpened());
    EXPECT_EQ(ui->Open<PanelA>(), first) << "the first panel of a type keeps its place";
}

TEST_F(PanelStack, ADestroyedPanelIsNoLongerRegisteredAndLeavesTheStackClosable) {
    PanelA* a = nullptr;
    BuildRoot([&] {
        a = &AddPanel<PanelA>("A", 10);
        AddPanel<PanelB>("B", 20);
    });
    ui->Open<PanelB>();
    ui->Open<PanelA>();
    // A is destroyed while on top and before any frame has run, so its own open event is still
    // outstanding and must be dropped.
    engine.DestroyImmediate(a->gameObject());
    EXPECT_EQ(ui->GetSortOrder(), 0) << "a destroyed top has no order";
    // Takes the dead entry off the stack. B is then on top again, and the stack's order equals B's
    // own.
    ui->Close();
    EXPECT_EQ(ui->Get<PanelB>()->GetSortOrder(), ui->GetSortOrder());
    CapturingLogSink log;
    EXPECT_EQ(ui->Open<PanelA>(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "UI: Panel of type PanelA not found"));
    Frames(2);
    EXPECT_THAT(journal.lines, ElementsAre(At("B:OnOpen", 1), At("opened B", 1)))
        << "the destroyed panel hears nothing; the stack is not empty, so not all are closed";
}

TEST_F(PanelStack, ThePanelsSequencesPlayItInAndOut) {
    PanelA* a = nullptr;
    BuildRoot([&] {
        AddPanel<PanelB>("B", 10);
        a = &AddPanel<PanelA>("A", 20);
    });
    ui->Open<PanelB>();
    ui->Open<PanelA>();
    a->StartCoroutine(a->PlayInAnimations());
    Frames(1);
    journal.Clear();
    // Started in frame 1, the sequence closes the panel itself during frame 2, which is why it
    // still counts as open right after the start. The close is heard in frame 3.
    a->StartCoroutine(a->PlayOutAnimation());
    EXPECT_TRUE(ui->IsPanelOpened<PanelA>());
    Frames(1);
    EXPECT_FALSE(ui->IsPanelOpened<PanelA>());
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_TRUE(ui->IsPanelOpened<PanelB>());
    Frames(1);
    EXPECT_THAT(journal.lines, ElementsAre(At("A:OnClose", 3), At("closed A", 3)));
}

TEST_F(PanelStack, InAnimationsFinishAFrameAfterTheyStart) {
    PanelA* a = nullptr;
    BuildRoot([&] { a = &AddPanel<PanelA>("A", 10); });
    ui->Open<PanelA>();
    Frames(1);
    journal.Clear();
    a->StartCoroutine(a->PlayInAnimations());
    // Starting the coroutine does not finish it within the same call; the hook comes with the next
    // frame, frame 2.
    EXPECT_THAT(journal.lines, IsEmpty());
    Frames(1);
    EXPECT_THAT(journal.lines, ElementsAre(At("A:InAnimationFinished", 2)));
}

TEST_F(PanelStack, FadesCoverAndUncoverTheScreenInRealTime) {
    BuildRoot([] {});
    // Stops scaled game time, so the fades below can finish just because they run on unscaled
    // time.
    engine.time().SetTimeScale(0.0f);
    // The half-transparent alpha checks that a fade sets its own starting alpha: it goes from 0 to
    // 1 while the red, green and blue stay as set.
    fade->SetColor({0.1f, 0.2f, 0.3f, 0.5f});
    int covered = 0;
    ui->FadeOut(0.25f, [&] { ++covered; });
    EXPECT_TRUE(fade->gameObject().activeSelf());
    EXPECT_EQ(fade->color(), glm::vec4(0.1f, 0.2f, 0.3f, 0.0f)) << "from its colour, transparent";
    // The quarter second must not be over after 14 frames and must be over after 16; which of the
    // last two frames ends it is left open.
    Frames(14);
    EXPECT_EQ(covered, 0);
    Frames(2);
    EXPECT_EQ(covered, 1);
    EXPECT_EQ(fade->color(), glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));

    int uncovered = 0;
    // Runs the alpha back from 1 to 0. The layer is still active inside the callback and is
    // switched off afterwards, so code in the callback must not expect it to be gone.
    ui->FadeIn(0.25f, [&] {
        ++uncovered;
        EXPECT_TRUE(fade->gameObject().activeSelf()) << "switched off after the callback";
    });
    Frames(16);
    EXPECT_EQ(uncovered, 1);
    EXPECT_EQ(fade->color().a, 0.0f);
    EXPECT_FALSE(fade->gameObject().activeSelf());
}

TEST_F(PanelStack, WithNothingDrawnThereIsNoCaptureToShowOrHide) {
    BuildRoot([] {});
    CapturingLogSink log;
    ui->ShowScreenCapture();
    Frames(1);
    EXPECT_FALSE(ui->HasScreenCapture());
    EXPECT_FALSE(capture->gameObject().activeSelf()) << "an empty capture would cover all in white";
    EXPECT_THAT(log.Texts(LogLevel::Warning),
                ElementsAre("UISystem: nothing is drawn, so the screen is not captured"));

    int hidden = 0;
    // With no capture shown, a timed hide drops its callback, so a caller must not wait for it.
    // Twenty frames are enough to tell, as the fade test completes 0.25 seconds within 16. A
    // duration of zero runs the callback inside the call.
    ui->HideScreenCapture(0.2f, [&] { ++hidden; });
    Frames(20);
    EXPECT_EQ(hidden, 0) << "nothing shown, nothing to fade";
    ui->HideScreenCapture(0.0f, [&] { ++hidden; });
    EXPECT_EQ(hidden, 1) << "at once, capture or not";
}

TEST_F(PanelStack, ARootWithoutItsLayersSaysWhatIsMissingAndKeepsNobodyWaiting) {
    BuildRoot([&] { AddPanel<PanelA>("A", 10, {{"_blurBackground", true}}); });
    // Clears the references after the build; the layer objects still exist, but the root no longer
    // points to them.
    SetDesignerFields(
        *root, {{"_fadeImage", nullptr}, {"_screenShotImage", nullptr}, {"_blurImage", nullptr}});
    CapturingLogSink log;
    ui->Open<PanelA>();
    int called = 0;
    ui->FadeOut(0.25f, [&] { ++called; });
    ui->FadeIn(0.25f, [&] { ++called; });
    // No frame is run in this test, so both callbacks ran inside the calls. A caller waiting for a
    // fade goes on even when there is no image to fade.
    EXPECT_EQ(called, 2);
    ui->ShowScreenCapture();
    EXPECT_THAT(log.Texts(LogLevel::Error),
                ElementsAre("UISystem: a panel asks for the blur, but the UI has no blur image",
                            "UISystem: no fade image found in the UI; the screen is not faded",
                            "UISystem: no fade image found in the UI; the screen is not faded",
                            "UISystem: no screenshot image found in the UI; nothing is captured"));
}

}  // namespace
}  // namespace brickfall::testing
