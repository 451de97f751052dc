#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/settings.h"

using eng::Settings;

TEST(SettingsTest, ReadsKeyValueLinesAndSkipsBadOnesWithOneLineEach) {
    std::ostringstream log;
    auto s = Settings::parse(
        "# a comment\n"
        "\n"
        "  appId = ca-app-pub-1/2  \r\n"
        "url=https://example.org/?a=b#top\n"
        "not a setting\n"
        "=orphan\n"
        "   # an indented comment\n"
        "bad key=1\n"
        "empty=\n"
        "appId=second\n",
        "deploy.conf", log);
    EXPECT_EQ(s.get("appId"), "second") << "a later line wins";
    EXPECT_EQ(s.get("url"), "https://example.org/?a=b#top") << "only whole lines are comments";
    EXPECT_EQ(s.get("empty"), "") << "present but empty";
    EXPECT_EQ(s.get("missing"), std::nullopt);
    EXPECT_EQ(s.get("bad key"), std::nullopt);
    EXPECT_EQ(log.str(),
              "deploy.conf:5: expected KEY=VALUE (a key of letters, digits, _ . -); line skipped\n"
              "deploy.conf:6: expected KEY=VALUE (a key of letters, digits, _ . -); line skipped\n"
              "deploy.conf:8: expected KEY=VALUE (a key of letters, digits, _ . -); line skipped\n");
}

TEST(SettingsTest, CommandLineOverridesTheFileAndAMissingFileSaysSo) {
    std::string file = ::testing::TempDir() + "settings_test.conf";
    std::ofstream(file) << "appId=from-file\nfbAppId=123\n";
    std::ostringstream log;
    auto s = Settings::load(file, {{"fbAppId", "456"}, {"extra", "x"}}, log);
    EXPECT_EQ(s.get("appId"), "from-file");
    EXPECT_EQ(s.get("fbAppId"), "456");
    EXPECT_EQ(s.get("extra"), "x");
    EXPECT_TRUE(log.str().empty()) << log.str();
    std::remove(file.c_str());

    auto gone = Settings::load(file, {{"appId", "cli"}}, log);
    EXPECT_EQ(gone.get("appId"), "cli");
    EXPECT_EQ(log.str(), file + ": cannot read the settings file; only settings given with --set apply\n");
}

TEST(SettingsTest, ShippedFileHoldsBothIdentifiers) {
    std::ostringstream log;
    auto s = Settings::load(KUPREVI_SHIPPED_SETTINGS, {}, log);
    EXPECT_TRUE(log.str().empty()) << log.str();
    EXPECT_TRUE(s.get("appId").has_value());
    EXPECT_TRUE(s.get("fbAppId").has_value());
}
