#include <gtest/gtest.h>

#include <sstream>

#include "sharing/load.h"

namespace {

// With an identifier from the settings a post logs in (and the offline client refuses it);
// without one it does nothing at all.
TEST(LoadFbTest, TakesTheApplicationIdentifierFromTheDeploymentSettings) {
    for (bool withId : {true, false}) {
        std::ostringstream log, trace;
        auto settings = eng::Settings::parse(withId ? R"({"fbAppId": "1234"})" : "{}", "settings.json", log);
        auto FB = sharing::loadFb(settings, trace);
        FB->postMessageToFacebook("hello");
        bool loggedIn = trace.str().find("Session Status: loginFailed") != std::string::npos;
        EXPECT_EQ(loggedIn, withId) << trace.str();
    }
}

}  // namespace
