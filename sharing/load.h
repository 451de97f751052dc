#pragma once

#include <iostream>
#include <memory>

#include "engine/settings.h"
#include "sharing/fb.h"

namespace sharing {

// Loads the module as the book would: the offline client, and the application identifier
// from the deployment settings (fbAppId; unset when the settings have none).
std::unique_ptr<Fb> loadFb(const eng::Settings& settings, std::ostream& trace = std::cout);

}  // namespace sharing
