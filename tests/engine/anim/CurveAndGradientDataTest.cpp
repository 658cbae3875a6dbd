/*
 * Reads JSON text into an AnimationCurve or a Gradient through FieldCodec and checks the resulting
 * values, or the start of the error that bad input gives. The cases go through ReadError, which
 * turns a thrown AssetError into a string, so a good read compares equal to "" and a bad one is
 * matched against an expected prefix. The value tests read several times into one object, so they
 * also check that a new read replaces the old keys.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Gradient.h"
#include "engine/assets/AssetError.h"

namespace brickfall::testing {
namespace {

using ::testing::StartsWith;

// Reads `json` as a T in the field "curve"; the error after the file's name, or "".
template <class T>
std::string ReadError(const std::string& json, T& value) {
    ReadContext context(nullptr, "tuning.json");
    FieldScope field(context, "curve");
    try {
        // Malformed JSON would throw the library's own parse_error, which the handler below
        // doesn't catch, so the cases must be well-formed text.
        FieldCodec<T>::Read(nlohmann::json::parse(json), value, context);
    } catch (const AssetError& error) {
        // Cuts 11 characters, the length of "tuning.json", so the result starts at ": field"; a
        // shorter message would make substr throw.
        return std::string(error.what()).substr(std::string("tuning.json").size());
    }
    return "";
}

struct Broken {
    const char* json;
    // Only a prefix, so a row may leave out the tail of a message.
    const char* error;
};

TEST(CurveData, KeysAreTimeValueAndTangents) {
    AnimationCurve curve;
    ASSERT_EQ(ReadError(R"([[0, 0, 0, 1.5], [1, 2, 0.5, 0]])", curve), "");
    ASSERT_EQ(curve.keys().size(), 2u);
    EXPECT_FLOAT_EQ(curve.keys()[0].time, 0.0f);
    EXPECT_FLOAT_EQ(curve.keys()[0].outTangent, 1.5f);
    EXPECT_FLOAT_EQ(curve.keys()[1].value, 2.0f);
    EXPECT_FLOAT_EQ(curve.keys()[1].inTangent, 0.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 2.0f);
    ASSERT_EQ(ReadError("[]", curve), "");
    EXPECT_TRUE(curve.keys().empty());
}

TEST(CurveData, BrokenCurvesNameTheKey) {
    // When times don't increase, the later key is blamed: times 1 then 0 give curve[1].
    const std::vector<Broken> cases = {
        {"{}", ": field 'curve': expected a list of keys, got {}"},
        {"[[0, 1, 2]]",
         ": field 'curve[0]': expected a key [time, value] or [time, value, inTangent, "
         "outTangent], got [0,1,2]"},
        {"[[1, 0], [0, 1]]", ": field 'curve[1]': key times must increase"},
        {R"([[0, 0, 0, 0], [1, "x", 0, 0]])", ": field 'curve[1][1]': expected a number"},
    };
    for (const Broken& broken : cases) {
        AnimationCurve curve;
        EXPECT_THAT(ReadError(broken.json, curve), StartsWith(broken.error)) << broken.json;
    }
}

TEST(GradientData, ColourAndAlphaKeysBlendOverZeroToOne) {
    Gradient gradient;
    ASSERT_EQ(ReadError(R"({"colorKeys": [[0, "#FF0000"], [1, "#0000FF"]],
                            "alphaKeys": [[0, 1], [1, 0]]})",
                        gradient),
              "");
    // Halfway, red has fallen from 1 to 0.5, blue has risen from 0 to 0.5 and alpha has fallen
    // from 1 to 0.5.
    const glm::vec4 middle = gradient.Evaluate(0.5f);
    EXPECT_FLOAT_EQ(middle.r, 0.5f);
    EXPECT_FLOAT_EQ(middle.b, 0.5f);
    EXPECT_FLOAT_EQ(middle.a, 0.5f);
    ASSERT_EQ(ReadError(R"({"colorKeys": [[0, [0, 1, 0]]]})", gradient), "");
    // A single colour key holds at other times too, and without alpha keys the alpha is 1, not the
    // 0.3 that the first read's keys would give here.
    EXPECT_EQ(gradient.Evaluate(0.7f), glm::vec4(0, 1, 0, 1));
    ASSERT_EQ(ReadError("{}", gradient), "");
    // With no keys the gradient is opaque white.
    EXPECT_EQ(gradient.Evaluate(0.2f), glm::vec4(1.0f));
}

TEST(GradientData, BrokenGradientsNameTheKey) {
    const std::vector<Broken> cases = {
        {"[]", ": field 'curve': expected {\"colorKeys\": [...], \"alphaKeys\": [...]}, got []"},
        {R"({"colourKeys": []})", ": field 'curve.colourKeys': unknown field"},
        {R"({"colorKeys": {}})", ": field 'curve.colorKeys': expected a list of keys"},
        {R"({"colorKeys": [[0, "#FFFFFF", 1]]})",
         ": field 'curve.colorKeys[0]': expected a key [time, value], got [0,\"#FFFFFF\",1]"},
        {R"({"colorKeys": [[1.5, "#FFFFFF"]]})",
         ": field 'curve.colorKeys[0][0]': a key's time is in 0..1, got 1.5"},
        {R"({"colorKeys": [[0, "#FFFFFF80"]]})",
         ": field 'curve.colorKeys[0][1]': a colour key has no alpha of its own; put it in "
         "\"alphaKeys\""},
        {R"({"colorKeys": [[0, "white"]]})", ": field 'curve.colorKeys[0][1]': expected a colour"},
        {R"({"alphaKeys": [[0, 2]]})", ": field 'curve.alphaKeys[0][1]': an alpha is in 0..1"},
        {R"({"alphaKeys": [["0", 1]]})", ": field 'curve.alphaKeys[0][0]': expected a number"},
    };
    for (const Broken& broken : cases) {
        Gradient gradient;
        EXPECT_THAT(ReadError(broken.json, gradient), StartsWith(broken.error)) << broken.json;
    }
}

}  // namespace
}  // namespace brickfall::testing
