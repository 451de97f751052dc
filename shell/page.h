#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/scene.h"
#include "shell/functions.h"
#include "shell/globals.h"
#include "shell/name_table.h"
#include "shell/narration_card.h"
#include "shell/page_state.h"
#include "shell/placer.h"

namespace shell {

class Book;

// A listener on O under KEY, if O is there.
void listen(const eng::ObjRef& o, eng::EventKind kind, const std::string& key, eng::Handler h);

// The frame every page follows: the common work of each phase, in its order, with a hook
// wherever a page adds its own. Constructing a page is its one-time set-up for the run.
class Page : public eng::Scene {
  public:
    explicit Page(Book& book);

    void create(eng::Group& view) final;
    void show(eng::Phase phase) final;
    void hide(eng::Phase phase) final;
    void destroy() final {}

    PageState& state() { return s; }
    // The page's names as a script reads them: its typed members first, then what its state holds.
    const eng::Names& lookup() const { return lookup_; }
    const NameTable& nameTable() const { return names; }
    // The name a script reads O under on this page; empty when it has none.
    std::string nameOf(const eng::DisplayObject& o) const;
    // The tale's field NAME of one of the page's objects, typed or not; nil when unset.
    eng::Value field(const eng::DisplayObject& o, std::string_view name) const;
    // A space of the page's own under WORD ("progress", "acts"), on the pages that have one.
    virtual const eng::Names* space(const std::string& word) const {
        (void)word;
        return nullptr;
    }
    virtual int particleCount() { return 0; }
    // The read-along on the page's narration card, if it has one.
    const NarrationCard& narrationCard() const { return readAlong; }

  protected:
    // create: the page's sounds into `sound`, then its stage into the view.
    virtual void loadSounds() {}
    virtual void build(eng::Group& view) = 0;
    // will-show: the page's handlers; nothing visible changes.
    virtual void defineHandlers() {}
    // did-show, after the masks and hideSpin: music, listeners, tweens and timers.
    virtual void start() {}
    // will-hide, before showSpin (a per-frame callback, particle emitters).
    virtual void leaveFirst() {}
    // will-hide, once the timers are cancelled (physics bodies).
    virtual void leaveAfterTimers() {}

    // Loads a sound (or a long recording) under NAME; a file that will not load leaves nothing.
    void loadSound(const std::string& name, const std::string& path);
    void loadStream(const std::string& name, const std::string& path);
    // A page button at (x, navbY) leading to `scene`, kept under NAME.
    eng::Ref<eng::Image> pageButton(const std::string& name, const std::string& file, double x,
                                    const std::string& scene);

    // Builds objects from the placement file of PAGE ("scene0") and the shared one.
    Placer placerFor(const std::string& page);
    // An entry of the page's layout that the page places under a name made as it runs (a card of
    // the narration), not as a member.
    void placedByName(std::string entry) { laterEntries_.push_back(std::move(entry)); }

    // The page functions every page defines in the same form.
    bool tvaliBlink(const eng::ObjRef& eye) { return functions.tvaliBlink(eye, s); }
    void kupreviWave(const eng::ObjRef& leaf) { functions.kupreviWave(leaf); }

    Book& book;
    eng::Engine& engine;
    Globals& g;
    Functions functions;
    PageState s;
    NarrationCard readAlong;
    // From the names a script reads to the page's members; pages add theirs at construction.
    NameTable names;
    eng::Ref<eng::Group> view;

  private:
    void wirePageButtons();
    // At the first build: which entry of the page's layout file has no member, and which member
    // no entry in it or the shared file, one line each.
    void checkLayout();
    std::string layoutPage_;  // the page whose layout file the placer reads
    bool layoutChecked_ = false;
    std::vector<std::string> laterEntries_;

    struct Lookup : eng::Names {
        const Page& page;
        explicit Lookup(const Page& p) : page(p) {}
        std::optional<eng::Value> find(std::string_view name) const override;
    } lookup_{*this};
};

}  // namespace shell
