/*
 * Checks that the command line for the storm and ring runs either parses to the right numbers or
 * fails with one exact message. Each row of the table becomes a test of its own, and the error
 * text decides which of the two outcomes is expected.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/options.h"

namespace {

struct Case {
    const char* name;
    std::vector<const char*> args;
    // Compared just when the row expects success; rows with an error carry zeros that are not
    // read.
    int storm, ring;
    const char* error;  // "" for a command line that parses
};

// GoogleTest finds this by argument type and prints the row's name instead of the raw bytes of the
// struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class StormOptions : public ::testing::TestWithParam<Case> {};

TEST_P(StormOptions, ParseOrNameWhatIsWrong) {
    const Case& c = GetParam();
    // The first entry stands for the program name, as in main. No null pointer closes the list, so
    // the parser has to go by the count.
    std::vector<const char*> argv{"kuprevi"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    std::string error;
    auto cmd = eng::parseCommandLine(static_cast<int>(argv.size()), argv.data(), &error);
    if (*c.error == '\0') {
        // Stops the test on failure, since the next lines dereference cmd.
        ASSERT_TRUE(cmd) << error;
        EXPECT_EQ(cmd->stormSeconds, c.storm);
        // Both numbers are checked in each good row, so a storm of 600 must also leave the laps at
        // 0.
        EXPECT_EQ(cmd->ringLaps, c.ring);
    } else {
        EXPECT_FALSE(cmd);
        EXPECT_EQ(error, c.error);
    }
}

// The function at the end turns each row's name into the test's name, so names must be unique and
// hold just letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, StormOptions,
    ::testing::Values(Case{"Storm", {"--headless", "--storm", "600", "--seed", "7"}, 600, 0, ""},
                      Case{"Ring", {"--headless", "--ring", "100"}, 0, 100, ""},
                      Case{"StormWithoutHeadless", {"--storm", "600"}, 0, 0, "--storm needs --headless"},
                      Case{"NoSeconds",
                           {"--headless", "--storm", "0"},
                           0,
                           0,
                           "--storm needs a whole number of seconds, from 1 to 1000000"},
                      Case{"FractionOfALap",
                           {"--headless", "--ring", "1.5"},
                           0,
                           0,
                           "--ring needs a whole number of laps, from 1 to 1000000"},
                      Case{"RingWithoutLaps",
                           {"--headless", "--ring"},
                           0,
                           0,
                           "--ring needs a whole number of laps, from 1 to 1000000"},
                      Case{"TwoDrivers",
                           {"--headless", "--ring", "3", "--storm", "60"},
                           0,
                           0,
                           "--script, --storm and --ring each drive the book: give one of them"},
                      Case{"HeadlessAlone",
                           {"--headless"},
                           0,
                           0,
                           "--headless needs --script FILE, --storm SECONDS or --ring LAPS"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
