/*
 * Replaces the Facebook client in the sharing tests with one that records requests and lets the
 * test decide the answers. Logging in stores the module's listener, and answer() later passes
 * events to it, so nothing happens until the test says so. The free functions at the end build the
 * event records that the tests deliver.
 */
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sharing/facebook_client.h"

// Records what the module asks of Facebook; the test plays Facebook's answers.
class ScriptedClient final : public sharing::FacebookClient {
  public:
    // The identifier stays optional so that a test can tell a missing one from an empty one.
    struct Login {
        std::optional<std::string> appId;
        std::vector<std::string> permissions;
    };
    struct Call {
        std::string what;  // "request" or "dialog"
        std::string path;  // the request path, or the dialog kind
        std::string method;
        nlohmann::ordered_json params;
        // Compares all four members, which lets tests match whole lists of calls at once.
        bool operator==(const Call&) const = default;
    };

    void login(const std::optional<std::string>& appId, sharing::FacebookListener listener,
               const std::vector<std::string>& permissions) override {
        logins.push_back({appId, permissions});
        // A new log-in replaces the previous listener. Logging out does not clear it, so events
        // can still be delivered afterwards.
        listener_ = std::move(listener);
    }
    void logout() override { ++logouts; }
    void request(const std::string& path, const std::string& method,
                 const nlohmann::ordered_json& params) override {
        calls.push_back({"request", path, method, params});
    }
    void showDialog(const std::string& kind, const nlohmann::ordered_json& fields) override {
        // A dialog has no request method, so that member stays empty in the record.
        calls.push_back({"dialog", kind, "", fields});
    }

    // Delivers an event to the listener of the last log-in, as Facebook would.
    void answer(const sharing::FacebookEvent& event) const {
        // Before the first log-in there is no listener, and the event is dropped.
        if (listener_) listener_(event);
    }

    std::vector<Login> logins;
    int logouts = 0;
    std::vector<Call> calls;

  private:
    sharing::FacebookListener listener_;
};

// The list of name and value pairs becomes a JSON record whose fields keep this order, which is
// also the order the listener prints them in.
inline sharing::FacebookEvent sessionEvent(const std::string& phase) {
    return {{"name", "facebook"},
            {"type", "session"},
            {"phase", phase},
            {"isError", false},
            {"didComplete", true}};
}

// A string given as the response stays a JSON string and is not parsed here; pass a parsed value
// to deliver a table.
inline sharing::FacebookEvent requestEvent(const nlohmann::ordered_json& response, bool isError = false) {
    return {{"name", "facebook"},
            {"type", "request"},
            {"response", response},
            {"isError", isError},
            {"didComplete", true}};
}

inline sharing::FacebookEvent dialogEvent(const std::string& response) {
    return {{"name", "facebook"},
            {"type", "dialog"},
            {"response", response},
            {"isError", false},
            {"didComplete", true}};
}
