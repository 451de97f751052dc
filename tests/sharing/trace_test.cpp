/*
 * Checks what the module's listener writes to the trace: the field lines, the summary and the
 * redaction of credentials. Most cases first call listen(), which logs in so that the client has a
 * listener and then clears the trace, deliver one event and compare the text it left. The last two
 * cases use a client that is always offline and no client at all.
 */
#include <string>

#include "fixture.h"

namespace {

using nlohmann::ordered_json;

// The record puts type before name and didComplete before isError on purpose: the field lines must
// follow that order, while the summary keeps its own.
TEST_F(SharingTest, ListenerPrintsEveryFieldInTheRecordsOwnOrderThenTheSummary) {
    listen();
    client->answer(ordered_json{{"type", "dialog"},
                                {"name", "facebook"},
                                {"response", "fbconnect://success"},
                                {"didComplete", true},
                                {"isError", false}});
    EXPECT_EQ(printed(),
              "Facebook Listener events:\n"
              "   type(dialog)\n"
              "   name(facebook)\n"
              "   response(fbconnect://success)\n"
              "   didComplete(true)\n"
              "   isError(false)\n"
              "event.name\tfacebook\n"
              "event.type:\tdialog\n"
              "isError: false\n"
              "didComplete: true\n"
              "dialog response:\tfbconnect://success\n");
}

struct FieldCase {
    std::string text;
    std::string line;
    friend std::ostream& operator<<(std::ostream& out, const FieldCase& c) { return out << c.line; }
};

class FieldLine : public SharingTest, public testing::WithParamInterface<FieldCase> {};

TEST_P(FieldLine, ShowsTwentyBytesAndTheLengthOfAnythingLonger) {
    listen();
    client->answer(dialogEvent(GetParam().text));
    // The line breaks on both sides make this a match of the whole line, so a longer line that
    // merely contains the expected text does not pass.
    EXPECT_NE(printed().find("\n" + GetParam().line + "\n"), std::string::npos) << GetParam().line;
}

std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// Twenty bytes are shown whole; at twenty-one the text is cut to twenty and its full length
// follows as #21. In the last case 11 letters of 2 bytes make 22, and the 20 shown hold 10
// letters.
INSTANTIATE_TEST_SUITE_P(
    Lengths, FieldLine,
    testing::Values(FieldCase{"abcdefghijklmnopqrst", "   response(abcdefghijklmnopqrst)"},
                    FieldCase{"abcdefghijklmnopqrstu", "   response(abcdefghijklmnopqrst ... #21)"},
                    FieldCase{"", "   response()"},
                    // Bytes, not letters: eleven two-byte letters show ten.
                    FieldCase{repeated("ж", 11), "   response(" + repeated("ж", 10) + " ... #22)"}));

class SecretField : public SharingTest, public testing::WithParamInterface<const char*> {};

TEST_P(SecretField, PrintsRedactedInTheSameLineFormat) {
    listen();
    auto event = sessionEvent("login");
    // The value is longer than twenty bytes, so without redaction it would be printed cut short.
    // Its first four letters would survive that, which is why the test searches for them.
    event[GetParam()] = "EAABsecret0123456789xyz";
    client->answer(event);
    const std::string text = printed();
    EXPECT_NE(text.find(std::string("\n   ") + GetParam() + "(redacted)\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("EAAB"), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Names, SecretField,
                         testing::Values("token", "access_token", "accessToken", "secret", "password"));

// Three routes are tried: JSON text in a successful response, JSON text in a failed one, and a
// parsed table in a failed one. The last check makes sure the redacted dump was really printed,
// since an empty trace would also contain no credential.
TEST_F(SharingTest, ACredentialInsideAResponseNeverReachesTheTrace) {
    FB->getInfo("me", "GET", ordered_json::object());
    client->answer(sessionEvent("login"));
    client->answer(requestEvent(R"({"access_token":"EAABsecret","id":"5"})"));
    client->answer(requestEvent(R"({"error":{"token":"EAABsecret"}})", true));
    client->answer(requestEvent(ordered_json::parse(R"({"secret":"EAABsecret"})"), true));
    const std::string text = printed();
    EXPECT_EQ(text.find("EAAB"), std::string::npos) << text;
    EXPECT_NE(text.find("User Info\n\t\t\t[access_token] = redacted\n\t\t\t[id] = 5\n"), std::string::npos)
        << text;
}

TEST_F(SharingTest, AnEventThatIsNoRecordGetsOneLine) {
    listen();
    // An array has no named fields, so neither field lines nor a summary follow, only the value in
    // its compact form.
    client->answer(ordered_json::array({1, 2}));
    EXPECT_EQ(printed(),
              "Facebook Listener events:\nFacebook event [1,2] ignored: expected a record of fields\n");
}

// The test answers nothing here: the session events come from the offline client itself, a failed
// one for the post's log-in and a logout for logging out.
TEST_F(SharingTest, OfflineClientAnswersEveryLogInWithAFailedSession) {
    std::ostringstream offlineTrace;
    sharing::Fb offline(std::make_unique<sharing::OfflineFacebookClient>(), "app-1", offlineTrace);
    offline.postMessageToFacebook("hello");
    offline.logOut();
    const std::string text = offlineTrace.str();
    EXPECT_NE(text.find("event.type:\tsession\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Session Status: loginFailed\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Session Status: logout\n"), std::string::npos) << text;
}

TEST(SharingLoad, WithoutAClientFailsLoudly) {
    // The missing client is reported by the constructor, before any operation can be begun.
    EXPECT_THROW(sharing::Fb(nullptr, "app-1"), std::invalid_argument);
}

}  // namespace
