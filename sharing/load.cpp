/*
 * Makes an Fb around a fresh offline client and gives the caller ownership.
 */
#include "sharing/load.h"

namespace sharing {

std::unique_ptr<Fb> loadFb(const eng::Settings& settings, std::ostream& trace) {
    return std::make_unique<Fb>(std::make_unique<OfflineFacebookClient>(), settings.get("fbAppId"), trace);
}

}  // namespace sharing
