/*
 * Drives the sharing module through a scripted client and checks when an operation is carried out
 * and under which title its response is printed. An operation first asks for a log-in; the test
 * then answers with session events, which carry out or hold back the pending call, and with
 * request events, which produce printed output. The client's recorded log-ins and calls show what
 * was asked for, and the trace shows what was said about it. The operations are plain functions,
 * so that tables of cases can run the same test over several of them.
 */
#include <functional>
#include <string>
#include <vector>

#include "fixture.h"

namespace {

using nlohmann::ordered_json;
using Operation = std::function<void(sharing::Fb&)>;
using Call = ScriptedClient::Call;

void postMessage(sharing::Fb& FB) { FB.postMessageToFacebook("We pulled the root!"); }
void postImage(sharing::Fb& FB) {
    FB.postImageOnFacebook("Kuprevi", "http://book.example", "The root", "A tale",
                           "http://book.example/p.png", "Read", "http://book.example/read");
}
void showDialog(sharing::Fb& FB) { FB.showDialog("Kuprevi", "A tale", "http://book.example"); }
void getInfo(sharing::Fb& FB) { FB.getInfo("me", "GET", ordered_json{{"fields", "name"}}); }
void logOut(sharing::Fb& FB) { FB.logOut(); }
// Leaves the module with a listener from the post's log-in but with the log-out as its latest
// operation.
void postThenLogOut(sharing::Fb& FB) {
    postMessage(FB);
    FB.logOut();
}

const ordered_json postedMessage = {{"message", "We pulled the root!"}};
// The actions travel as a string of JSON text, not as a nested array, so the comparison also fixes
// their exact spelling. Members are compared in order too, since these are ordered_json values.
const ordered_json postedImage = {{"name", "Kuprevi"},
                                  {"link", "http://book.example"},
                                  {"caption", "The root"},
                                  {"description", "A tale"},
                                  {"picture", "http://book.example/p.png"},
                                  {"actions", R"([{"name":"Read","link":"http://book.example/read"}])"}};

// One operation with the client call it must lead to. The stream operator makes a failing test
// print the case's name instead of raw bytes.
struct ActionCase {
    const char* name;
    Operation begin;
    Call call;
    friend std::ostream& operator<<(std::ostream& out, const ActionCase& c) { return out << c.name; }
};

class PendingActionAtLogIn : public SharingTest, public testing::WithParamInterface<ActionCase> {};

// A failed log-in must neither carry out the pending operation nor drop it: the call list stays
// empty after loginFailed and holds exactly the expected call after the login that follows.
TEST_P(PendingActionAtLogIn, RunsOnceAfterTheFirstSuccessfulLogIn) {
    GetParam().begin(*FB);
    // Asserted rather than expected, because the next lines index the first log-in.
    ASSERT_EQ(client->logins.size(), 1U);
    EXPECT_EQ(client->logins[0].appId, "app-1");
    EXPECT_EQ(client->logins[0].permissions, std::vector<std::string>{"publish_stream"});

    client->answer(sessionEvent("loginFailed"));
    EXPECT_TRUE(client->calls.empty());
    EXPECT_NE(printed().find("Session Status: loginFailed\n"), std::string::npos);

    client->answer(sessionEvent("login"));
    EXPECT_EQ(client->calls, std::vector<Call>{GetParam().call});
    // Carried out once: a later log-in must not post it to the feed again.
    client->answer(sessionEvent("login"));
    EXPECT_EQ(client->calls.size(), 1U);
}

// The last argument names each instance after its case; GoogleTest needs these names to be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Operations, PendingActionAtLogIn,
    testing::Values(ActionCase{"message", postMessage, {"request", "me/feed", "POST", postedMessage}},
                    ActionCase{"image", postImage, {"request", "me/feed", "POST", postedImage}},
                    ActionCase{
                        "dialog",
                        showDialog,
                        {"dialog",
                         "feed",
                         "",
                         {{"name", "Kuprevi"}, {"description", "A tale"}, {"link", "http://book.example"}}}},
                    ActionCase{"info", getInfo, {"request", "me", "GET", {{"fields", "name"}}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Running once applies to each time an operation is begun, not to the kind of operation: two
// identical posts, each with its own log-in, give two calls.
TEST_F(SharingTest, TheSameOperationBegunAgainRunsAgain) {
    postMessage(*FB);
    client->answer(sessionEvent("login"));
    postMessage(*FB);
    client->answer(sessionEvent("login"));
    EXPECT_EQ(client->calls.size(), 2U);
}

class WithoutAppId : public SharingTest, public testing::WithParamInterface<ActionCase> {};

TEST_P(WithoutAppId, PostingDoesNothingAtAll) {
    // Loading again replaces both the module and the client made by SetUp, so the counts start
    // from nothing.
    load(std::nullopt);
    GetParam().begin(*FB);
    // No log-in was asked for, so the client has no listener and this answer goes nowhere.
    client->answer(sessionEvent("login"));
    EXPECT_TRUE(client->logins.empty());
    EXPECT_TRUE(client->calls.empty());
}

// The expected call is left empty because this test never reads it.
INSTANTIATE_TEST_SUITE_P(Posting, WithoutAppId,
                         testing::Values(ActionCase{"message", postMessage, {}},
                                         ActionCase{"image", postImage, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SharingTest, DialogInfoAndLogOutDoNotNeedAnAppId) {
    load(std::nullopt);
    showDialog(*FB);
    getInfo(*FB);
    logOut(*FB);
    // The two log-ins belong to the dialog and the information request; logging out adds none.
    ASSERT_EQ(client->logins.size(), 2U);
    EXPECT_EQ(client->logins[0].appId, std::nullopt);
    EXPECT_EQ(client->logouts, 1);
}

// An empty identifier differs from a missing one: with nullopt the post would ask for nothing,
// with "" it logs in and passes the empty text on. Setting the identifier does not log in by
// itself.
TEST_F(SharingTest, AnEmptyAppIdCountsAsSet) {
    load(std::nullopt);
    FB->setUpAppId("");
    EXPECT_TRUE(client->logins.empty());
    postImage(*FB);
    ASSERT_EQ(client->logins.size(), 1U);
    EXPECT_EQ(client->logins[0].appId, "");
}

// Logging out discards the post that was still waiting, so a later successful log-in has nothing
// to carry out. The scripted client keeps its listener after logout, which is why both events
// still arrive.
TEST_F(SharingTest, NothingIsCarriedOutAfterLogOut) {
    postMessage(*FB);
    logOut(*FB);
    EXPECT_EQ(client->logouts, 1);
    client->answer(sessionEvent("logout"));
    client->answer(sessionEvent("login"));
    EXPECT_TRUE(client->calls.empty());
}

// An operation and the text that a response must print once it is the latest one begun.
struct TitleCase {
    const char* name;
    Operation begin;
    std::string printed;
    friend std::ostream& operator<<(std::ostream& out, const TitleCase& c) { return out << c.name; }
};

class ResponseTitle : public SharingTest, public testing::WithParamInterface<TitleCase> {};

TEST_P(ResponseTitle, FollowsTheOperationMostRecentlyBegun) {
    GetParam().begin(*FB);
    // Throws away what beginning the operation printed, so only the response is compared.
    printed();
    // The response arrives with no login event before it: the title depends on what was begun, not
    // on what was carried out. A dialog or a log-out leaves no title for a request response, hence
    // the unknown command line.
    client->answer(requestEvent(R"({"id":"42_7"})"));
    EXPECT_EQ(printedAfterSummary(), GetParam().printed);
}

INSTANTIATE_TEST_SUITE_P(Titles, ResponseTitle,
                         testing::Values(TitleCase{"message", postMessage, "message\n\t\t\t[id] = 42_7\n"},
                                         TitleCase{"image", postImage, "photo\n\t\t\t[id] = 42_7\n"},
                                         TitleCase{"info", getInfo, "User Info\n\t\t\t[id] = 42_7\n"},
                                         TitleCase{"dialog", showDialog, "Unknown command response\n"},
                                         TitleCase{"logOut", postThenLogOut, "Unknown command response\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Responses are not matched to their requests. The answer to the post arrives after getInfo has
// begun, so it is titled as user information and passed to the hook, which receives the raw text
// with its spacing intact.
TEST_F(SharingTest, AMessageResponseAfterGetInfoBegunPrintsAsUserInfoAndReachesTheHook) {
    std::vector<std::string> hooked;
    FB->didRecieveResponseWithJSON = [&](const std::string& raw) { hooked.push_back(raw); };
    postMessage(*FB);
    client->answer(sessionEvent("login"));
    getInfo(*FB);
    printed();
    client->answer(requestEvent(R"({ "id" : "42_7" })"));
    EXPECT_NE(printed().find("User Info\n\t\t\t[id] = 42_7\n"), std::string::npos);
    EXPECT_EQ(hooked, std::vector<std::string>{R"({ "id" : "42_7" })"});
    // The information request itself still waits for its own log-in.
    client->answer(sessionEvent("login"));
    // The post is already the first recorded call, so the information request is looked for at the
    // end.
    EXPECT_EQ(client->calls.back(), (Call{"request", "me", "GET", {{"fields", "name"}}}));
}

// Covers both ways to miss the hook: a successful response while a message is the latest
// operation, and a failed response to an information request.
TEST_F(SharingTest, TheHookHearsOnlySuccessfulInformationResponses) {
    int hooked = 0;
    FB->didRecieveResponseWithJSON = [&](const std::string&) { ++hooked; };
    postMessage(*FB);
    client->answer(requestEvent(R"({"id":"1"})"));
    getInfo(*FB);
    client->answer(requestEvent(R"({"error":"no"})", true));
    EXPECT_EQ(hooked, 0);
}

// A failed response may be a table or plain text, so it is kept as a JSON value that can hold
// either.
struct FailureCase {
    const char* name;
    ordered_json response;
    std::string printed;
    friend std::ostream& operator<<(std::ostream& out, const FailureCase& c) { return out << c.name; }
};

class FailedRequest : public SharingTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(FailedRequest, PrintsTheResponseUnderPostFailed) {
    postMessage(*FB);
    printed();
    client->answer(requestEvent(GetParam().response, true));
    EXPECT_EQ(printedAfterSummary(), GetParam().printed);
}

// A table is dumped three tabs deep below the title, while text follows on its own line without a
// tab.
INSTANTIATE_TEST_SUITE_P(
    Responses, FailedRequest,
    testing::Values(FailureCase{"table", ordered_json::parse(R"({"error":{"message":"bad","code":190}})"),
                                "Post Failed Response\n\t\t\t[error] = table\n\t\t\t{\n"
                                "\t\t\t\t[message] = bad\n\t\t\t\t[code] = 190\n\t\t\t}\n"},
                    FailureCase{"text", "The network is down",
                                "Post Failed Response\nThe network is down\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike a failed request, a successful one does not print text it cannot parse; only the title of
// the image post remains.
TEST_F(SharingTest, TextThatIsNotJsonPrintsTheTitleAlone) {
    postImage(*FB);
    printed();
    client->answer(requestEvent("<html>Service unavailable</html>"));
    EXPECT_EQ(printedAfterSummary(), "photo\n");
}

}  // namespace
