/*
 * Carries out Facebook operations that need a log-in first. A public call stores its parameters
 * and the action to perform, then begin starts the log-in; when the client reports a session in
 * phase "login", fbEventListener runs the stored action once. Later answers come through the same
 * listener, and pendingAction selects how a response is printed. There is a single slot for the
 * action, so a new operation replaces one still waiting. Events are traced as they arrive, with
 * credential-like fields redacted.
 */
#include "sharing/fb.h"

#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/system.h"
#include "sharing/dump.h"

namespace sharing {

using nlohmann::ordered_json;

namespace {

constexpr std::size_t shownBytes = 20;

// A missing field and a JSON null both read as "null", so callers can compare or print the result
// without a separate check.
std::string fieldText(const FacebookEvent& event, const char* name) {
    const auto it = event.find(name);
    return it == event.end() ? "null" : textForm(*it);
}

// A missing field or one that is not a boolean counts as false, so an event without isError is
// handled as a success.
bool isTrue(const FacebookEvent& event, const char* name) {
    const auto it = event.find(name);
    return it != event.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

Fb::Fb(std::unique_ptr<FacebookClient> client, std::optional<std::string> defaultAppId, std::ostream& trace)
    : client_(std::move(client)), trace_(trace), fbAppId(std::move(defaultAppId)) {
    // The test is on client_ because the parameter has been moved from. It comes before the two
    // system calls, so a failed construction leaves the status bar and output alone.
    if (!client_) throw std::invalid_argument("sharing::Fb needs a Facebook client, got none");
    eng::hideStatusBar();
    eng::setUnbufferedOutput();
}

void Fb::setUpAppId(const std::string& appId) { fbAppId = appId; }

void Fb::postMessageToFacebook(const std::string& message) {
    // Without an app identifier the call has no effect, and an action already waiting stays in
    // place.
    if (!fbAppId) return;
    messageParams = ordered_json{{"message", message}};
    begin(messageAction);
}

void Fb::postImageOnFacebook(const std::string& name, const std::string& link, const std::string& caption,
                             const std::string& description, const std::string& picture,
                             const std::string& actionName, const std::string& actionLink) {
    if (!fbAppId) return;
    // The actions are sent as JSON text inside the parameters, for instance
    // [{"name":"Play","link":"..."}], hence the dump() below.
    const ordered_json actions =
        ordered_json::array({ordered_json{{"name", actionName}, {"link", actionLink}}});
    imageParams = ordered_json{{"name", name},       {"link", link},
                               {"caption", caption}, {"description", description},
                               {"picture", picture}, {"actions", actions.dump()}};
    begin(imageAction);
}

void Fb::showDialog(const std::string& name, const std::string& description, const std::string& link) {
    dialogFields = {name, description, link};
    begin(dialogAction);
}

void Fb::getInfo(const std::string& path, const std::string& method, const ordered_json& params) {
    infoRequest = {path, method, params};
    begin(userInfoAction);
}

// Needs no log-in, but still takes over the slot: if a dialog was waiting for its log-in, a
// "login" event arriving afterwards finds logOutAction and opens nothing.
void Fb::logOut() {
    pendingAction = logOutAction;
    pendingActionDone = false;
    client_->logout();
}

void Fb::begin(PendingAction action) {
    // The state is set before logIn because a client may answer from inside login(), and the
    // listener must then see the new action.
    pendingAction = action;
    pendingActionDone = false;
    logIn();
}

void Fb::logIn() {
    // The listener captures `this`, so the object must stay where it is for as long as the client
    // may call back; the class is not copyable and owns the client.
    client_->login(fbAppId, [this](const FacebookEvent& event) { fbEventListener(event); },
                   {"publish_stream"});
}

void Fb::fbEventListener(const FacebookEvent& event) {
    trace_ << "Facebook Listener events:\n";
    // The lookups below need an object, so other values are reported and dropped here.
    if (!event.is_object()) {
        trace_ << "Facebook event " << textForm(event) << " ignored: expected a record of fields\n";
        return;
    }
    for (auto it = event.begin(); it != event.end(); ++it) {
        // Redaction comes before the cut, so a shortened value shows no part of the original
        // credential.
        const std::string text = isSecretName(it.key()) ? std::string(redactedText) : textForm(it.value());
        // Shows at most 20 bytes and then the full size: a value of 25 bytes ends in " ... #25)".
        trace_ << "   " << it.key() << '(' << std::string_view(text).substr(0, shownBytes);
        if (text.size() <= shownBytes) {
            trace_ << ")\n";
        } else {
            trace_ << " ... #" << text.size() << ")\n";
        }
    }
    const std::string type = fieldText(event, "type");
    trace_ << "event.name\t" << fieldText(event, "name") << '\n'
           << "event.type:\t" << type << '\n'
           << "isError: " << fieldText(event, "isError") << '\n'
           << "didComplete: " << fieldText(event, "didComplete") << '\n';

    if (type == "session") {
        const std::string phase = fieldText(event, "phase");
        trace_ << "Session Status: " << phase << '\n';
        // Other phases, such as those after a log-out, are traced and leave the waiting action
        // untouched.
        if (phase == "login") carryOutPendingAction();
    } else if (type == "request") {
        printResponse(event);
    } else if (type == "dialog") {
        trace_ << "dialog response:\t" << fieldText(event, "response") << '\n';
    }
}

void Fb::carryOutPendingAction() {
    if (!pendingAction || pendingActionDone) return;
    // Set before the client is called, so that a further "login" event raised during the call does
    // not run the action again. pendingAction itself stays, as printResponse needs it.
    pendingActionDone = true;
    switch (*pendingAction) {
        case logOutAction:
            break;
        case dialogAction:
            client_->showDialog("feed", ordered_json{{"name", dialogFields.name},
                                                     {"description", dialogFields.description},
                                                     {"link", dialogFields.link}});
            break;
        case messageAction:
            client_->request("me/feed", "POST", messageParams);
            break;
        case imageAction:
            client_->request("me/feed", "POST", imageParams);
            break;
        case userInfoAction:
            client_->request(infoRequest.path, infoRequest.method, infoRequest.params);
            break;
    }
}

void Fb::printResponse(const FacebookEvent& event) {
    const auto found = event.find("response");
    const ordered_json response = found == event.end() ? ordered_json() : *found;
    if (isTrue(event, "isError")) {
        if (response.is_structured()) {
            dumpTable(trace_, response, "Post Failed Response", 3);
        } else {
            trace_ << "Post Failed Response\n" << textForm(response) << '\n';
        }
        return;
    }
    // A response that is not a string is serialized first, so both forms go through the same
    // parse.
    const std::string raw = response.is_string() ? response.get<std::string>() : response.dump();
    const ordered_json decoded = ordered_json::parse(raw, nullptr, false);
    // Text that does not parse becomes null, which dumpTable does not treat as a table: just the
    // title is printed.
    const ordered_json table = decoded.is_discarded() ? ordered_json() : decoded;
    // With no operation begun, the fallback leads to the default branch, where dialogAction also
    // ends up.
    switch (pendingAction.value_or(logOutAction)) {
        case userInfoAction:
            dumpTable(trace_, table, "User Info", 3);
            // The callback gets the response text as it arrived, even when it could not be parsed,
            // and is skipped if the host has not set one.
            if (didRecieveResponseWithJSON) didRecieveResponseWithJSON(raw);
            break;
        case imageAction:
            dumpTable(trace_, table, "photo", 3);
            break;
        case messageAction:
            dumpTable(trace_, table, "message", 3);
            break;
        default:
            trace_ << "Unknown command response\n";
    }
}

}  // namespace sharing
