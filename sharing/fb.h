#pragma once

#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "sharing/facebook_client.h"

namespace sharing {

// The module's table of operations; the book keeps its one instance under the name FB. Each
// operation logs in first and carries out its action once the log-in succeeds.
class Fb {
  public:
    // Loading the module: hides the status bar and unbuffers standard output. The default
    // identifier comes from the deployment; unset means none.
    Fb(std::unique_ptr<FacebookClient> client, std::optional<std::string> defaultAppId,
       std::ostream& trace = std::cout);
    Fb(const Fb&) = delete;
    Fb& operator=(const Fb&) = delete;

    void setUpAppId(const std::string& appId);
    void postMessageToFacebook(const std::string& message);
    void postImageOnFacebook(const std::string& name, const std::string& link, const std::string& caption,
                             const std::string& description, const std::string& picture,
                             const std::string& actionName, const std::string& actionLink);
    void showDialog(const std::string& name, const std::string& description, const std::string& link);
    void getInfo(const std::string& path, const std::string& method, const nlohmann::ordered_json& params);
    void logOut();

    // Set by the hosting application: the raw text of each successful information response.
    std::function<void(const std::string&)> didRecieveResponseWithJSON;

  private:
    enum PendingAction { logOutAction = 1, dialogAction, messageAction, imageAction, userInfoAction };

    struct DialogFields {
        std::string name, description, link;
    };
    struct InfoRequest {
        std::string path, method;
        nlohmann::ordered_json params = nlohmann::ordered_json::object();
    };

    void begin(PendingAction action);
    void logIn();
    void fbEventListener(const FacebookEvent& event);
    void carryOutPendingAction();
    void printResponse(const FacebookEvent& event);

    std::unique_ptr<FacebookClient> client_;
    std::ostream& trace_;
    std::optional<std::string> fbAppId;
    // Names the operation most recently begun, also after it ran: responses print under its title.
    std::optional<PendingAction> pendingAction;
    // Set once the action has run, so a later log-in does not post it again.
    bool pendingActionDone = false;
    nlohmann::ordered_json messageParams;
    nlohmann::ordered_json imageParams;
    DialogFields dialogFields;
    InfoRequest infoRequest;
};

}  // namespace sharing
