/*
 * Checks how the command line is read: which values land in which fields, what the fields hold
 * when an option is not given, and the exact message for each kind of bad line. The tests go
 * through the parse helper, which adds the program name. Good lines are compared field by field;
 * bad ones are rows of a table that pair the arguments with the whole expected message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.h"

namespace {

// Puts a program name in front, as main would receive it, so the tests list only the options.
std::optional<kuprevi::CommandLine> parse(std::vector<const char*> args, std::string* error) {
    args.insert(args.begin(), "kuprevi");
    return kuprevi::parseCommandLine(static_cast<int>(args.size()), args.data(), error);
}

TEST(CommandLineTest, ReadsEveryOption) {
    std::string error;
    // The setting has two equals signs on purpose: "appId=x=y" must split at the first, giving the
    // key appId and the value "x=y".
    auto c = parse({"--screen", "800x600", "--seed", "7", "--assets", "/a", "--set", "appId=x=y",
                    "--headless", "--script", "s.story", "--page", "scene2", "--scan", "--hz", "144"},
                   &error);
    // Stops the test here on a refusal, since the lines below would read an empty optional.
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->screenW, 800);
    EXPECT_EQ(c->screenH, 600);
    EXPECT_EQ(c->seed, 7u);
    EXPECT_EQ(c->assets, "/a");
    EXPECT_EQ(c->settings.at("appId"), "x=y") << "the value runs to the end";
    EXPECT_EQ(c->script, "s.story");
    EXPECT_EQ(c->page, "scene2");
    EXPECT_EQ(c->hz, 144);
    // Needs a line of its own, because the one above sets the rate to 144.
    EXPECT_EQ(parse({"--headless", "--script", "s.story"}, &error)->hz, 60) << "the default rate";
    EXPECT_TRUE(c->scan);
}

// Each run mode leaves the other's count at 0, which tells the two apart.
TEST(CommandLineTest, ReadsTheStormAndTheRing) {
    std::string error;
    auto storm = parse({"--headless", "--storm", "600", "--seed", "7"}, &error);
    ASSERT_TRUE(storm) << error;
    EXPECT_EQ(storm->stormSeconds, 600);
    EXPECT_EQ(storm->ringLaps, 0);
    auto ring = parse({"--headless", "--ring", "100"}, &error);
    ASSERT_TRUE(ring) << error;
    EXPECT_EQ(ring->ringLaps, 100);
    EXPECT_EQ(ring->stormSeconds, 0);
}

// A bad command line is refused with one line that names the option and what it needs.
TEST(CommandLineTest, ABadLineIsRefusedWithWhatWasExpected) {
    // Many rows sit just outside a limit: a storm of 0 seconds where 1 is the least, a rate of 9
    // where 10 is. The seed of twenty nines is more than 64 bits can hold, so it must be refused
    // and not wrapped round. Others are sound options in the wrong company, such as a rate given
    // with a ring instead of a script.
    struct Case {
        std::vector<const char*> args;
        const char* error;
    } cases[] = {
        {{"--frobnicate"}, "unknown option --frobnicate"},
        {{"--screen"}, "--screen needs a size such as 1024x576"},
        {{"--screen", "1024"}, "--screen 1024: expected WIDTHxHEIGHT in pixels, such as 1024x576"},
        {{"--screen", "1024x"}, "--screen 1024x: expected WIDTHxHEIGHT in pixels, such as 1024x576"},
        {{"--screen", "8x8"}, "--screen 8x8: expected WIDTHxHEIGHT in pixels, such as 1024x576"},
        {{"--screen", "99999x576"}, "--screen 99999x576: expected WIDTHxHEIGHT in pixels, such as 1024x576"},
        {{"--screen", "-1024x576"}, "--screen -1024x576: expected WIDTHxHEIGHT in pixels, such as 1024x576"},
        {{"--seed", "-1"}, "--seed needs a whole number of 0 or more"},
        {{"--seed", "7up"}, "--seed needs a whole number of 0 or more"},
        {{"--seed"}, "--seed needs a whole number of 0 or more"},
        {{"--seed", "99999999999999999999"}, "--seed needs a whole number of 0 or more"},
        {{"--assets", ""}, "--assets needs a directory"},
        {{"--script"}, "--script needs a file"},
        {{"--page"}, "--page needs a page name such as scene2"},
        {{"--record-mix"}, "--record-mix needs a file name prefix"},
        {{"--set", "appId"}, "--set needs KEY=VALUE"},
        {{"--set", "=x"}, "--set needs KEY=VALUE"},
        {{"--headless"}, "--headless needs --script FILE, --storm SECONDS or --ring LAPS"},
        {{"--storm", "600"}, "--storm needs --headless"},
        {{"--headless", "--storm", "0"}, "--storm needs a whole number of seconds, from 1 to 1000000"},
        {{"--headless", "--ring", "1.5"}, "--ring needs a whole number of laps, from 1 to 1000000"},
        {{"--headless", "--ring"}, "--ring needs a whole number of laps, from 1 to 1000000"},
        {{"--headless", "--script", "s", "--hz", "9"},
         "--hz needs a whole number of display frames a second, from 10 to 1000"},
        {{"--headless", "--script", "s", "--hz", "60.5"},
         "--hz needs a whole number of display frames a second, from 10 to 1000"},
        {{"--script", "s", "--hz", "120"}, "--hz needs --headless --script FILE"},
        {{"--headless", "--ring", "3", "--hz", "120"}, "--hz needs --headless --script FILE"},
        {{"--headless", "--ring", "3", "--storm", "60"},
         "--script, --storm and --ring each drive the book: give one of them"},
    };
    for (const auto& c : cases) {
        // A fresh string for each row, so that a message left by the row before cannot satisfy the
        // comparison.
        std::string error;
        EXPECT_FALSE(parse(c.args, &error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
