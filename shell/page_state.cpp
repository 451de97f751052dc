#include "shell/page_state.h"

#include <stdexcept>

namespace shell {

const eng::Value& PageState::at(std::string_view name) const {
    auto it = table.entries.find(name);
    if (it == table.entries.end())
        throw std::logic_error("pageState has nothing under \"" + std::string(name) + "\"");
    return it->second;
}

eng::ListPtr PageState::list(std::string_view name) const {
    const eng::Value& v = at(name);
    if (!v.isList()) throw std::logic_error("pageState." + std::string(name) + " is not a list");
    return v.list();
}

void PageState::after(const std::string& key, double ms, std::function<void()> fn) {
    auto it = timers.find(key);
    if (it != timers.end() && timers_.pending(it->second)) displaced_.push_back(it->second);
    timers[key] = timers_.after(ms, std::move(fn));
}

void PageState::cancelTimer(const std::string& key) {
    auto it = timers.find(key);
    if (it == timers.end()) return;
    timers_.cancel(it->second);
    timers.erase(it);
}

void PageState::cancelTimers() {
    for (auto& [key, id] : timers) timers_.cancel(id);
    for (auto id : displaced_) timers_.cancel(id);
    timers.clear();
    displaced_.clear();
}

eng::SoundRef PageState::loadedSound(const std::string& name) const {
    auto it = sound_->find(name);
    if (it == sound_->end()) return nullptr;
    auto s = std::get_if<eng::SoundRef>(&it->second);
    return s ? *s : nullptr;
}

void PageState::clearButSound() {
    // A completion running while the page fades out may have started a timer after will-hide.
    cancelTimers();
    table.entries.clear();
    sprites.clear();
}

}  // namespace shell
