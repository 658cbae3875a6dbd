/*
 * Stores one service per type and checks when each is made, replaced and destroyed, with
 * destructors writing their names to a shared list.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ServiceBag.h"

namespace brickfall::testing {
namespace {

std::vector<std::string> gone;

struct First {
    int value = 1;
    ~First() { gone.push_back("first"); }
};
struct Second {
    ~Second() { gone.push_back("second"); }
};

TEST(ServiceBag, MakesOnFirstUseReplacesOnEmplaceAndEndsNewestFirst) {
    // The list is global, so entries from earlier runs must go first.
    gone.clear();
    {
        ServiceBag services;
        EXPECT_EQ(services.Find<First>(), nullptr);
        EXPECT_EQ(services.Get<First>().value, 1);
        services.Get<Second>();
        services.Emplace<First>().value = 7;  // replaces: the old one goes now
        EXPECT_EQ(services.Get<First>().value, 7);
        EXPECT_THAT(gone, ::testing::ElementsAre("first"));
        gone.clear();
    }
    // Replacing First made it newer than Second, so it now ends before it.
    EXPECT_THAT(gone, ::testing::ElementsAre("first", "second"));
}

}  // namespace
}  // namespace brickfall::testing
