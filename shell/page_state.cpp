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
    // What still ends on a page that has been left (a tween, a sprite) starts nothing that would
    // run before the page is torn down.
    if (open_) keep(key, timers_.after(ms, watched(key, std::move(fn))));
}

void PageState::every(const std::string& key, double ms, std::function<void()> fn) {
    if (open_) keep(key, timers_.every(ms, watched(key, std::move(fn))));
}

void PageState::keep(const std::string& key, eng::TimerId id) {
    auto it = timers.find(key);
    if (it != timers.end() && timers_.pending(it->second)) displaced_.push_back(it->second);
    timers[key] = id;
}

std::function<void()> PageState::watched(const std::string& key, std::function<void()> fn) {
    // A page state lives for the whole run, so the timer may keep a pointer to it.
    return [this, key, fn = std::move(fn)] {
        if (!open_ && late_++ == 0) firstLate_ = key;
        fn();
    };
}

void PageState::leave() {
    cancelTimers();
    open_ = false;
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
    // Will-hide cancelled them all already; a timer that escaped it goes now.
    cancelTimers();
    table.entries.clear();
    sprites.clear();
}

}  // namespace shell
