/*
 * Moves between named scenes, one change at a time. gotoScene sends the first half of the hide and
 * show calls, builds the new view and sets a timer; when that fires, finish sends the second half
 * and discards the old view. The scene object itself is loaded on its first visit and kept for
 * later ones.
 */
#include "engine/scene.h"

namespace eng {

void Scenes::add(const std::string& name, std::function<std::unique_ptr<Scene>()> load) {
    // Adding a name again replaces only its loader: a scene already loaded stays in use.
    scenes_[name].load = std::move(load);
}

Scene* Scenes::loaded(const std::string& name) const {
    auto it = scenes_.find(name);
    return it == scenes_.end() ? nullptr : it->second.scene.get();
}

Ref<Group> Scenes::view(const std::string& name) const {
    auto it = scenes_.find(name);
    return it == scenes_.end() || !it->second.view ? Ref<Group>() : Ref<Group>(it->second.view);
}

void Scenes::log(const std::string& name, const char* what) {
    debug_ << "scene " << name << ": " << what << '\n';
}

bool Scenes::gotoScene(const std::string& name, const std::string& effect, double timeMs) {
    auto it = scenes_.find(name);
    if (changing_ || it == scenes_.end() || name == current_) return false;
    // Set before any scene is called, so a gotoScene made from within hide, create or show will is
    // refused.
    changing_ = true;
    const std::string from = current_;
    if (!from.empty()) {
        log(from, "hide will");
        scenes_[from].scene->hide(Phase::Will);
    }
    Entry& to = it->second;
    if (!to.scene) {
        log(name, "load");
        to.scene = to.load();
    }
    if (!to.view || to.view->removed()) {
        to.view = std::make_shared<Group>();
        stage_.pages().insert(to.view);
        lastCreated_ = name;
        log(name, "create");
        to.scene->create(*to.view);
    }
    log(name, "show will");
    to.scene->show(Phase::Will);
    if (effect == "crossFade" && timeMs > 0) {
        to.view->alpha = 0;
        tweens_.to(Ref<Group>(to.view), {.alpha = 1, .time = timeMs});
        if (!from.empty() && scenes_[from].view)
            tweens_.to(Ref<Group>(scenes_[from].view), {.alpha = 0, .time = timeMs});
    }
    // The names are captured by value, since the caller's strings may be gone when the timer
    // fires.
    timers_.after(timeMs, [this, from, name] { finish(from, name); });
    return true;
}

void Scenes::finish(const std::string& from, const std::string& to) {
    if (!from.empty()) {
        Entry& old = scenes_[from];
        log(from, "hide did");
        old.scene->hide(Phase::Did);
        // The view of a page left is discarded: the next visit builds it afresh.
        if (old.view) {
            old.view->removeSelf();
            old.view.reset();
            log(from, "destroy");
            old.scene->destroy();
        }
    }
    current_ = to;
    Entry& now = scenes_[to];
    if (now.view) now.view->alpha = 1;
    // Cleared before the last call, with current_ already moved on, so that a scene may go
    // straight to another from its show did.
    changing_ = false;
    log(to, "show did");
    now.scene->show(Phase::Did);
}

}  // namespace eng
