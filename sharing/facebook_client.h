#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sharing {

// An event record: `name`, `type`, `isError`, `didComplete`, and `phase` or `response`, in the
// order the client gave them.
using FacebookEvent = nlohmann::ordered_json;
using FacebookListener = std::function<void(const FacebookEvent&)>;

// The platform's Facebook service. Every answer reaches the listener given at the last log-in.
class FacebookClient {
  public:
    virtual ~FacebookClient() = default;

    // Answers with a "session" event: phase "login" once the user is in with those permissions.
    virtual void login(const std::optional<std::string>& appId, FacebookListener listener,
                       const std::vector<std::string>& permissions) = 0;
    // Answers with "session" events whose phase is not "login".
    virtual void logout() = 0;
    // Answers with one "request" event; its `response` is JSON text when `isError` is false.
    virtual void request(const std::string& path, const std::string& method,
                         const nlohmann::ordered_json& params) = 0;
    // Answers with a "dialog" event carrying the dialog's `response`.
    virtual void showDialog(const std::string& kind, const nlohmann::ordered_json& fields) = 0;
};

// The book runs without a Facebook service: every log-in fails at once.
class OfflineFacebookClient final : public FacebookClient {
  public:
    void login(const std::optional<std::string>& appId, FacebookListener listener,
               const std::vector<std::string>& permissions) override;
    void logout() override;
    // Nothing is ever logged in, so requests and dialogs get no answer.
    void request(const std::string&, const std::string&, const nlohmann::ordered_json&) override {}
    void showDialog(const std::string&, const nlohmann::ordered_json&) override {}

  private:
    void answer(const std::string& phase, bool isError) const;

    FacebookListener listener_;
};

}  // namespace sharing
