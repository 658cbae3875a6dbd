/*
 * Tests how an AnimatorController is read from JSON, how its names are resolved to indices, and
 * what is reported when the data is wrong. The good case loads the door controller that the
 * fixture writes. The broken cases run one test per table row: each writes its JSON to a file,
 * loads it, and expects a null result with a single error. The last test calls the curve and
 * gradient codecs directly, with no file or database.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/Gradient.h"
#include "engine/assets/AssetError.h"
#include "engine/core/CapturingLogSink.h"
#include "tests/engine/anim/AnimatorFixture.h"

namespace brickfall::testing {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

using AnimatorControllerAssetTest = AnimatorFixture;

TEST_F(AnimatorControllerAssetTest, ReadsEveryPartAndResolvesTheNames) {
    const auto controller = database->LoadAsset<AnimatorController>("anim/door");
    ASSERT_TRUE(controller);
    EXPECT_TRUE(controller->resolved());
    EXPECT_EQ(controller->parameters.size(), 4u);
    // Positions follow the order in kDoorController, so adding or moving an entry there changes
    // the indices in this test. Parameter 1 is "kick".
    EXPECT_EQ(controller->parameters[1].type, AnimatorParameterType::Trigger);
    // Opening plays the second clip, index 1. Kicked names no clip and gets -1, which is allowed:
    // such a state just holds.
    EXPECT_EQ(controller->states[1].clipIndex, 1);
    EXPECT_EQ(controller->states[2].clipIndex, -1);
    // The third transition starts from "Any State", which is not in the state list, so its source
    // is -1. Its target, Kicked, is state 2.
    EXPECT_EQ(controller->transitions[2].fromIndex, -1);
    EXPECT_EQ(controller->transitions[2].toIndex, 2);
    // A clip without a length takes its last key's time.
    EXPECT_FLOAT_EQ(controller->clips[1].length, 1.0f);
    // Both clips move the lid, one by a Spin motion and one by a Position curve. They share one
    // target whose channels are the union of both, rotation and position.
    ASSERT_EQ(controller->targets().size(), 1u);
    EXPECT_EQ(controller->targets()[0].path, "Lid");
    EXPECT_EQ(controller->targets()[0].channels, kRotationChannel | kPositionChannel);
}

TEST_F(AnimatorControllerAssetTest, TheAnimatorNamesItsControllerInATemplate) {
    Put("templates/door", R"({"name": "Door", "children": [{"name": "Lid"}],
        "components": [{"type": "Animator", "controller": "anim/door", "speed": 2,
                        "updateMode": "UnscaledTime"}]})");
    GameObject* door = database->LoadTemplate("templates/door");
    ASSERT_TRUE(door);
    const Animator* animator = door->GetComponent<Animator>();
    // Comparing pointers works because loading the same path again gives the same controller
    // object, not a second copy.
    EXPECT_EQ(animator->controller(), database->LoadAsset<AnimatorController>("anim/door").get());
    EXPECT_EQ(animator->speed(), 2.0f);
    EXPECT_EQ(animator->updateMode(), AnimatorUpdateMode::UnscaledTime);
}

// The JSON is kept without its "type" field, which the test adds. The error is only a part of the
// expected message.
struct BrokenController {
    const char* what;
    const char* json;
    const char* error;
};

// The first text of each row also becomes part of a test name, so it must be unique and hold only
// letters, digits and spaces. Each row should have one fault, since exactly one error is expected.
const std::vector<BrokenController> kBrokenControllers = {
    {"no states", R"({"states": []})", "a controller needs at least one state"},
    {"unknown clip", R"({"states": [{"name": "A", "clip": "Run"}]})",
     "state 'A' plays 'Run', which is not among the clips"},
    {"repeated state", R"({"states": [{"name": "A"}, {"name": "A"}]})", "two states named 'A'"},
    {"unknown default", R"({"states": [{"name": "A"}], "defaultState": "B"})",
     "the default state 'B' is not among the states"},
    {"transition to nowhere",
     R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "hasExitTime": true}]})",
     "transition 0 (A -> B): no state named 'B'"},
    {"transition that always fires",
     R"({"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B"}]})",
     "transition 0 (A -> B): needs a condition or an exit time"},
    {"unknown parameter",
     R"({"states": [{"name": "A"}], "transitions": [{"from": "Any State", "to": "A",
         "conditions": [{"parameter": "go"}]}]})",
     "no parameter named 'go'"},
    {"test that does not fit the parameter",
     R"({"parameters": [{"name": "go", "type": "Float"}], "states": [{"name": "A"}],
         "transitions": [{"from": "Any State", "to": "A", "conditions": [{"parameter": "go"}]}]})",
     "the condition on 'go' can't use If on a Float"},
    {"speed from a parameter that is no Float",
     R"({"parameters": [{"name": "pace", "type": "Int"}],
         "states": [{"name": "A", "speedParameter": "pace"}]})",
     "state 'A' takes its speed from 'pace', which is not a Float parameter"},
    {"unknown parameter type", R"({"parameters": [{"name": "go", "type": "Text"}]})",
     "field 'parameters[0].type': unknown AnimatorParameterType 'Text'"},
    {"clip without length", R"({"clips": [{"name": "C"}], "states": [{"name": "A"}]})",
     "clip 'C' needs a length above 0"},
    {"event out of the clip",
     R"({"clips": [{"name": "C", "length": 1, "events": [{"time": 2, "function": "F"}]}],
         "states": [{"name": "A"}]})",
     "clip 'C' has an event without a function or outside the times 0..1"},
    {"keys out of order",
     R"({"clips": [{"name": "C", "curves": [{"y": [[1, 0], [0.5, 1]]}]}], "states": [{"name": "A"}]})",
     "field 'clips[0].curves[0].y[1]': key times must increase"},
    {"short key",
     R"({"clips": [{"name": "C", "curves": [{"y": [[1]]}]}], "states": [{"name": "A"}]})",
     "field 'clips[0].curves[0].y[0]': expected a key [time, value]"},
    {"unknown motion", R"({"clips": [{"name": "C", "motions": [{"kind": "Fly"}]}]})",
     "unknown MotionKind 'Fly'"},
};

class BrokenControllerTest : public AnimatorFixture,
                             public ::testing::WithParamInterface<BrokenController> {};

TEST_P(BrokenControllerTest, GivesOneErrorNamingTheFileAndTheFault) {
    std::string json = GetParam().json;
    // Puts the type right behind the opening brace. The added text ends in a comma, so each row's
    // JSON must start with the brace and hold at least one field of its own.
    json.insert(1, R"("type": "AnimatorController", )");
    Put("anim/broken", json);
    CapturingLogSink log;
    // A broken controller gives null instead of a half-read one. The single error must name both
    // the file and the fault.
    EXPECT_FALSE(database->LoadAsset<AnimatorController>("anim/broken"));
    EXPECT_THAT(log.Texts(LogLevel::Error),
                ElementsAre(AllOf(HasSubstr("anim/broken.json"), HasSubstr(GetParam().error))));
}

INSTANTIATE_TEST_SUITE_P(Faults, BrokenControllerTest, ::testing::ValuesIn(kBrokenControllers),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "no states" becomes "no_states".
                             std::string name = info.param.what;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST(CurveAndGradientCodecTest, StraightKeysJoinByLinesAndGradientsReadTheirKeys) {
    // Neither codec looks up another asset here, so the context can do without a database.
    ReadContext context(nullptr, "test.json");
    AnimationCurve curve;
    FieldCodec<AnimationCurve>::Read(nlohmann::json::parse("[[0, 0], [1, 2], [2, 0, 0, 0]]"), curve,
                                     context);
    // Between [0, 0] and [1, 2] the line rises by 2 per unit of time, so 0.25 gives 0.5 and 0.75
    // gives 1.5; an eased curve would miss both. The third key is in the longer form and only has
    // to be accepted, as both samples lie before it.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.75f), 1.5f);
    Gradient gradient;
    FieldCodec<Gradient>::Read(
        nlohmann::json::parse(
            R"({"colorKeys": [[0, "#FF0000"], [1, [0, 0, 1]]], "alphaKeys": [[0, 1], [1, 0]]})"),
        gradient, context);
    // Halfway from red to blue leaves 0.5 of each, and alpha falls from 1 to 0 on keys of its own.
    // One colour is written as a hex string and the other as a list, so both forms are read.
    const glm::vec4 middle = gradient.Evaluate(0.5f);
    EXPECT_NEAR(middle.r, 0.5f, 1e-5f);
    EXPECT_NEAR(middle.b, 0.5f, 1e-5f);
    EXPECT_NEAR(middle.a, 0.5f, 1e-5f);
    // A field the gradient doesn't know raises an error, so a misspelt key is noticed rather than
    // skipped.
    EXPECT_THROW(
        FieldCodec<Gradient>::Read(nlohmann::json::parse(R"({"hues": []})"), gradient, context),
        AssetError);
}

}  // namespace
}  // namespace brickfall::testing
