#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/audio.h"
#include "engine/display.h"
#include "engine/sprite.h"
#include "engine/timer.h"
#include "engine/value.h"

namespace shell {

// What `sound` holds under a key: a loaded sound or stream, a list of them (the narration
// `text`), or the channel of a sound now playing (under its name followed by "Play").
using SoundEntry = std::variant<eng::SoundRef, std::vector<eng::SoundRef>, eng::ChannelId>;
using SoundTable = std::map<std::string, SoundEntry>;

// Everything a page owns during a visit, under the tale's names.
class PageState {
  public:
    explicit PageState(eng::Timers& timers) : timers_(timers) {}
    PageState(const PageState&) = delete;
    PageState& operator=(const PageState&) = delete;

    // What the shell keeps under a name of its own (the page buttons, the masks, a stand-in page's
    // picture); a page's cast, flags and tables are its typed members, named in its NameTable.
    eng::Table table;
    // The page's sprites in creation order.
    std::vector<eng::Ref<eng::Sprite>> sprites;

    // Registers NAME; a picture that failed to load is registered as a missing handle.
    void put(const std::string& name, eng::Value v) { table.set(name, std::move(v)); }
    bool has(std::string_view name) const { return table.has(name); }
    // A name never registered is a fault in the page, so these throw std::logic_error.
    const eng::Value& at(std::string_view name) const;
    eng::ObjRef obj(std::string_view name) const { return at(name).obj(); }
    template <class T>
    eng::Ref<T> get(std::string_view name) const {
        return obj(name).as<T>();
    }
    eng::ListPtr list(std::string_view name) const;
    // Page flags read false until a handler sets them.
    bool flag(std::string_view name) const { return table.flag(name); }
    void setFlag(const std::string& name, bool on) { table.set(name, on); }

    // A one-shot timer kept under KEY; a new one under a key in use takes the entry over. A page
    // that has been left starts none.
    void after(const std::string& key, double ms, std::function<void()> fn);
    // The same for a timer that repeats every MS.
    void every(const std::string& key, double ms, std::function<void()> fn);
    bool hasTimer(const std::string& key) const { return timers.count(key) != 0; }
    // Cancels the timer under KEY, if any, and removes its entry.
    void cancelTimer(const std::string& key);
    void cancelTimers();
    std::map<std::string, eng::TimerId> timers;

    // A visit's bounds: create opens it; will-hide cancels the timers and closes it, so that
    // what still ends on the page as it fades out starts no timer and no sound.
    void open() { open_ = true; }
    void leave();
    bool isOpen() const { return open_; }
    // Timers of this page that fired once the page had been left, and the key of the first.
    int lateTimers() const { return late_; }
    const std::string& firstLateTimer() const { return firstLate_; }

    // The page's sounds; replaced by a new empty table at each create.
    SoundTable& sound() { return *sound_; }
    const SoundTable& sound() const { return *sound_; }
    bool hasSound(const std::string& key) const { return sound_->count(key) != 0; }
    eng::SoundRef loadedSound(const std::string& name) const;
    void newSoundTable() { sound_ = std::make_shared<SoundTable>(); }
    // For completion callbacks, which must not reach a table that has since been replaced.
    std::weak_ptr<SoundTable> soundHandle() const { return sound_; }

    // Cancels what timers are left and removes everything but `sound`.
    void clearButSound();

  private:
    std::function<void()> watched(const std::string& key, std::function<void()> fn);
    void keep(const std::string& key, eng::TimerId id);

    eng::Timers& timers_;
    bool open_ = true;
    int late_ = 0;
    std::string firstLate_;
    std::shared_ptr<SoundTable> sound_ = std::make_shared<SoundTable>();
    // Timers whose entry another one took over; still cancelled when the page is left.
    std::vector<eng::TimerId> displaced_;
};

}  // namespace shell
