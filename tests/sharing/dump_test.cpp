/*
 * Checks the text that dumpTable makes of JSON tables, and the redaction that isSecretName and
 * textForm apply to credentials. Tables are parsed from literals into ordered_json, which keeps
 * the order of the keys, so the expected text can fix the order of the lines as well as their
 * content. Most layout cases go through one helper that captures the stream as a string.
 */
#include "sharing/dump.h"

#include <sstream>

#include <gtest/gtest.h>

using nlohmann::ordered_json;
using sharing::dumpTable;

namespace {

// Collects the dump in memory; a title of nullopt means that no title line is expected at all.
std::string dumped(const ordered_json& table, const std::optional<std::string>& title, int depth) {
    std::ostringstream out;
    dumpTable(out, table, title, depth);
    return out.str();
}

TEST(DumpTable, NestsTablesInBracesOneTabDeeperInTheirOwnOrder) {
    const auto table =
        ordered_json::parse(R"({"zeta":"7","from":{"name":"Ann","ids":[10,"b"]},"empty":{},"ok":true})");
    // Depth 3 puts three tabs before the outer lines and one more at each level. Arrays print as
    // tables numbered from 1, so [10,"b"] gives [1] = 10 and [2] = b. Strings lose their quotes,
    // and an empty table still gets its pair of braces.
    EXPECT_EQ(dumped(table, "User Info", 3),
              "User Info\n"
              "\t\t\t[zeta] = 7\n"
              "\t\t\t[from] = table\n"
              "\t\t\t{\n"
              "\t\t\t\t[name] = Ann\n"
              "\t\t\t\t[ids] = table\n"
              "\t\t\t\t{\n"
              "\t\t\t\t\t[1] = 10\n"
              "\t\t\t\t\t[2] = b\n"
              "\t\t\t\t}\n"
              "\t\t\t}\n"
              "\t\t\t[empty] = table\n"
              "\t\t\t{\n"
              "\t\t\t}\n"
              "\t\t\t[ok] = true\n");
}

TEST(DumpTable, DepthOneAndNoTitleWhenNotGiven) {
    std::ostringstream out;
    // Title and depth are left out here to pin down the defaults: one tab and no heading.
    dumpTable(out, ordered_json::parse(R"({"a":{"b":null}})"));
    EXPECT_EQ(out.str(), "\t[a] = table\n\t{\n\t\t[b] = null\n\t}\n");
}

TEST(DumpTable, SomethingThatIsNoTablePrintsTheTitleAlone) {
    // Null, text and a number stand for the values that have no fields to list.
    for (const ordered_json& notTable : {ordered_json(), ordered_json("text"), ordered_json(5)}) {
        EXPECT_EQ(dumped(notTable, "photo", 3), "photo\n") << notTable.dump();
        EXPECT_EQ(dumped(notTable, std::nullopt, 3), "") << notTable.dump();
    }
}

TEST(DumpTable, CredentialsAtAnyDepthAreRedacted) {
    const auto table = ordered_json::parse(
        R"({"user":{"accessToken":"EAAB1","list":[{"password":"pw2"}]},"client_secret":{"x":"s3"},"id":"9"})");
    // A secret name hides its whole value, whatever its type: client_secret holds a table, yet
    // prints as one redacted line without braces. The password is found inside a list inside a
    // table.
    EXPECT_EQ(dumped(table, std::nullopt, 0),
              "[user] = table\n"
              "{\n"
              "\t[accessToken] = redacted\n"
              "\t[list] = table\n"
              "\t{\n"
              "\t\t[1] = table\n"
              "\t\t{\n"
              "\t\t\t[password] = redacted\n"
              "\t\t}\n"
              "\t}\n"
              "}\n"
              "[client_secret] = redacted\n"
              "[id] = 9\n");
}

struct SecretNameCase {
    const char* name;
    bool secret;
};

class SecretName : public testing::TestWithParam<SecretNameCase> {};

TEST_P(SecretName, IsRecognisedByItsName) {
    EXPECT_EQ(sharing::isSecretName(GetParam().name), GetParam().secret);
}

// The true cases cover joined, underscored and capitalised spellings; the false ones are ordinary
// field names that must stay readable.
INSTANTIATE_TEST_SUITE_P(Names, SecretName,
                         testing::Values(SecretNameCase{"token", true}, SecretNameCase{"access_token", true},
                                         SecretNameCase{"accessToken", true}, SecretNameCase{"secret", true},
                                         SecretNameCase{"Password", true}, SecretNameCase{"id", false},
                                         SecretNameCase{"message", false},
                                         SecretNameCase{"response", false}));

TEST(TextForm, JsonTextCarryingACredentialIsRedactedOtherTextStandsAsItIs) {
    EXPECT_EQ(sharing::textForm(R"({"access_token":"EAAB1","id":"3"})"),
              R"({"access_token":"redacted","id":"3"})");
    // With nothing to hide the text comes back with its own spacing, not rewritten from the parsed
    // form.
    EXPECT_EQ(sharing::textForm(R"({ "id": "3" })"), R"({ "id": "3" })");
    EXPECT_EQ(sharing::textForm("{not json"), "{not json");
    EXPECT_EQ(sharing::textForm(ordered_json::parse(R"({"token":"t","n":1.5})")),
              R"({"token":"redacted","n":1.5})");
    EXPECT_EQ(sharing::textForm(false), "false");
}

}  // namespace
