#include "sharing/facebook_client.h"

namespace sharing {

void OfflineFacebookClient::login(const std::optional<std::string>&, FacebookListener listener,
                                  const std::vector<std::string>&) {
    listener_ = std::move(listener);
    answer("loginFailed", true);
}

void OfflineFacebookClient::logout() { answer("logout", false); }

void OfflineFacebookClient::answer(const std::string& phase, bool isError) const {
    if (!listener_) return;
    // A copy, so a listener that logs in again from inside cannot pull the function from under us.
    const FacebookListener listener = listener_;
    listener(FacebookEvent{{"name", "facebook"},
                           {"type", "session"},
                           {"phase", phase},
                           {"isError", isError},
                           {"didComplete", true}});
}

}  // namespace sharing
