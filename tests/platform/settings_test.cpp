/*
 * Checks how settings are parsed from JSON text, loaded from a file and overridden from the
 * command line. Settings::parse works on a string, while Settings::load adds the file checks and
 * the overrides; both write complaints to the stream they are given. Most tests compare that
 * stream with the exact expected text, so a change of wording in a message has to be made here
 * too.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/settings.h"

using eng::Settings;

namespace {

// The digits 777 occur in no expected message, so finding them in a log proves that a value
// leaked.
constexpr char kSecret[] = "ca-app-pub-777/999";

TEST(SettingsTest, ReadsTheTextsOfAnObject) {
    std::ostringstream log;
    auto s =
        Settings::parse(R"({"appId": "ca-app-pub-1/2", "url": "https://example.org/?a=b#top", "empty": ""})",
                        "deploy.json", log);
    EXPECT_EQ(s.get("appId"), "ca-app-pub-1/2");
    EXPECT_EQ(s.get("url"), "https://example.org/?a=b#top");
    EXPECT_EQ(s.get("empty"), "") << "present but empty";
    EXPECT_EQ(s.get("missing"), std::nullopt);
    EXPECT_TRUE(log.str().empty()) << log.str();
}

// A broken file gets one line naming the file (and the key) with what was expected; what can still
// be read is used, and no value, however broken, is ever echoed.
TEST(SettingsTest, ABrokenFileIsOneLineAndKeepsWhatCanBeRead) {
    // A std::string, so that the literals in the table can be joined to it with +.
    const std::string secret = kSecret;
    // What a file that cannot be read as a whole is told, after its own reason.
    const std::string wholeFile =
        " (expected a JSON object of texts, such as {\"appId\": \"...\"}); no setting is read from it\n";
    // Unlike a whole-file failure, this costs one key; the other keys of the same object are still
    // read.
    const std::string leftUnset = " (expected a text in double quotes); the setting is left unset\n";
    struct Case {
        std::string text, line;
        std::optional<std::string> appId, fbAppId;
    } cases[] = {
        {"appId=" + secret + "\n", "deploy.json:1:1: not JSON" + wholeFile, std::nullopt, std::nullopt},
        {"{\n  \"fbAppId\": \"12\",\n  \"appId\": \"" + secret + "\"\n  \"more\": 1\n}",
         "deploy.json:4:8: not JSON" + wholeFile, std::nullopt, std::nullopt},
        {"[\"" + secret + "\"]", "deploy.json: holds a list" + wholeFile, std::nullopt, std::nullopt},
        {" \n", "deploy.json: is empty" + wholeFile, std::nullopt, std::nullopt},
        // found by the fuzzer: a number beyond a double stopped the book with an uncaught exception
        {"{\"appId\": \"" + secret + "\", \"n\": 1e400}",
         "deploy.json:1:38: a number too large to read" + wholeFile, std::nullopt, std::nullopt},
        // nested so deep that the JSON library's copy of it once overran the stack
        {"{\"appId\": \"" + secret + "\", \"n\":\n" + std::string(60000, '[') + std::string(60000, ']') +
             ", \"x\": 1}",
         "deploy.json:2:32: values nested deeper than 32 levels" + wholeFile, std::nullopt, std::nullopt},
        {"{\"appId\": 777999, \"fbAppId\": \"12\"}", "deploy.json: \"appId\" is a number" + leftUnset,
         std::nullopt, "12"},
        {"{\"appId\": \"" + secret + "\", \"fbAppId\": [\"" + secret + "\"]}",
         "deploy.json: \"fbAppId\" is a list" + leftUnset, secret, std::nullopt},
        {"{\"appId\": null, \"fbAppId\": true}",
         "deploy.json: \"appId\" is null" + leftUnset + "deploy.json: \"fbAppId\" is a flag" + leftUnset,
         std::nullopt, std::nullopt},
        {"{\"app\\nId\": {\"x\": \"" + secret + "\"}}", "deploy.json: \"app\\nId\" is an object" + leftUnset,
         std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        std::ostringstream log;
        auto s = Settings::parse(c.text, "deploy.json", log);
        EXPECT_EQ(log.str(), c.line) << c.text;
        EXPECT_EQ(s.get("appId"), c.appId) << c.text;
        EXPECT_EQ(s.get("fbAppId"), c.fbAppId) << c.text;
        // Runs for each case, including the one where the value is the bare number 777999, so
        // numbers must stay out of the log as well as texts.
        EXPECT_EQ(log.str().find("777"), std::string::npos) << c.text;
    }
}

// However many values are wrong, twenty say so and one more line counts the rest.
TEST(SettingsTest, AFloodOfComplaintsIsCutShort) {
    std::string text = "{";
    // Each entry ends in a comma, which is valid because appId follows the last of them.
    for (int i = 0; i < 30; ++i) text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ",";
    text += "\"appId\": \"a\"}";
    std::ostringstream log;
    auto s = Settings::parse(text, "deploy.json", log);
    // The limit applies to the messages and not to the reading: appId comes after all thirty bad
    // values and is still found.
    EXPECT_EQ(s.get("appId"), "a");
    std::istringstream lines(log.str());
    std::vector<std::string> said;
    for (std::string line; std::getline(lines, line);) said.push_back(line);
    // Has to stop the test on a mismatch, because the lines below index said[19] and said[20].
    ASSERT_EQ(said.size(), 21u) << log.str();
    // rfind with position 0 matches at the start only, so this is a prefix test. Complaints come
    // in file order: k0 to k19 fill the twenty lines, and 30 - 20 = 10 are left to the count.
    EXPECT_EQ(said[19].rfind("deploy.json: \"k19\" is a number", 0), 0u) << said[19];
    EXPECT_EQ(said[20], "deploy.json: 10 more complaints about this file are left out");
}

// What is not a settings file is named for what it is, and never waited on.
TEST(SettingsTest, AFileThatIsNoFileSaysWhatItIs) {
    const std::string dir = ::testing::TempDir() + "settings_test_" + std::to_string(::getpid());
    std::filesystem::create_directories(dir + "/folder.json");
    // Opening a pipe for reading normally blocks until someone writes. Nobody writes to this one,
    // so a load that simply opened it would hang the test.
    ASSERT_EQ(::mkfifo((dir + "/pipe.json").c_str(), 0600), 0);
    // The file is 11 + 70000 + 2 = 70013 bytes, and 70013 / 1024 gives the 68.4 KB in the message.
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // load.
    std::ofstream(dir + "/big.json") << "{\"appId\": \"" << std::string(70000, 'x') << "\"}";
    const std::string rest = "; only settings given with --set apply\n";
    struct Case {
        std::string file, why;
    } cases[] = {{"folder.json", "it is a folder"},
                 {"pipe.json", "it is not a regular file (a pipe, a device or a socket)"},
                 {"big.json", "it is 68.4 KB, more than the 64 KB such a file may hold"}};
    for (const auto& c : cases) {
        std::ostringstream log;
        auto s = Settings::load(dir + "/" + c.file, {}, log);
        EXPECT_EQ(log.str(), dir + "/" + c.file + ": cannot read the settings file (" + c.why + ")" + rest);
        EXPECT_FALSE(s.get("appId"));
    }
    std::filesystem::remove_all(dir);
}

TEST(SettingsTest, CommandLineOverridesTheFileAndAMissingFileSaysSo) {
    std::string file = ::testing::TempDir() + "settings_test.json";
    std::ofstream(file) << R"({"appId": "from-file", "fbAppId": "123"})";
    std::ostringstream log;
    // The file's fbAppId loses to the command line, its appId stays, and extra is added although
    // the file has no such key.
    auto s = Settings::load(file, {{"fbAppId", "456"}, {"extra", "x"}}, log);
    EXPECT_EQ(s.get("appId"), "from-file");
    EXPECT_EQ(s.get("fbAppId"), "456");
    EXPECT_EQ(s.get("extra"), "x");
    EXPECT_TRUE(log.str().empty()) << log.str();

    std::ofstream(file) << R"({"appId": 5, "fbAppId": "123"})";
    // The override supplies the value, but the complaint about the file's own appId is still
    // logged.
    auto typed = Settings::load(file, {{"appId", "cli"}}, log);
    EXPECT_EQ(typed.get("appId"), "cli") << "--set mends a broken value";
    EXPECT_EQ(typed.get("fbAppId"), "123");
    EXPECT_EQ(
        log.str(),
        file + ": \"appId\" is a number (expected a text in double quotes); the setting is left unset\n");
    std::remove(file.c_str());

    // The stream gathers text across loads, so the earlier complaint is cleared before the next
    // exact comparison.
    log.str("");
    auto gone = Settings::load(file, {{"appId", "cli"}}, log);
    EXPECT_EQ(gone.get("appId"), "cli");
    EXPECT_EQ(
        log.str(),
        file + ": cannot read the settings file (no such file); only settings given with --set apply\n");
}

TEST(SettingsTest, ShippedFileHoldsBothIdentifiers) {
    std::ostringstream log;
    // The path comes from the build. Just the presence of the two keys and a silent load are
    // checked, so the values can change freely.
    auto s = Settings::load(KUPREVI_SHIPPED_SETTINGS, {}, log);
    EXPECT_TRUE(log.str().empty()) << log.str();
    EXPECT_TRUE(s.get("appId").has_value());
    EXPECT_TRUE(s.get("fbAppId").has_value());
}

}  // namespace
