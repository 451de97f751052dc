#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/banner.h"
#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/spinner.h"
#include "shell/globals.h"
#include "shell/layout.h"
#include "shell/utilities.h"
#include "shell/words.h"

namespace shell {

class Page;

// The application shell: what start-up makes and every page shares for the whole run.
class Book {
  public:
    struct Options {
        std::string appId;  // the banner's ad unit
        // Once the first page is open, the other pages' pictures and sounds are decoded on worker
        // threads, so that no first visit waits for them (the window book; scripts decode as they go).
        bool prefetch = false;
    };
    // Start-up up to the opening of the first page.
    Book(eng::Engine& engine, const Options& opts);
    ~Book();
    Book(const Book&) = delete;
    Book& operator=(const Book&) = delete;

    // Registers a page; its module loads at its first visit and stays for the run.
    template <class P>
    void addPage(const std::string& name) {
        names_.push_back(name);
        engine.scenes.add(name, [this, name] {
            auto page = std::make_unique<P>(*this);
            pageConstructed();
            pages_[name] = page.get();
            return page;
        });
    }
    // The last step of start-up: the title page, cross-faded in, with no veil and no spinner.
    void openTitlePage();
    // Opens another page first, the same way (for scripts and demos); false for an unknown page.
    bool openFirstPage(const std::string& scene);
    // The pages registered, in their order.
    const std::vector<std::string>& pageNames() const { return names_; }
    // Opens the browser's cover (the page kCover) first: the title picture, the whole screen a
    // button whose first tap calls OPEN.
    void openCover(std::function<void()> open);
    static constexpr const char* kCover = "cover";
    bool hasPage(const std::string& scene) const;

    bool showSpinner();
    bool hideSpin();
    bool showSpin();
    // The touch handler of every page button.
    bool goTouch(const eng::ObjRef& button, eng::Event& e);
    // A page key (Left, Right): the touch a finger gives the current page's button NAME ("prevb",
    // "nextb") at its middle; nothing where that touch would not reach it (absent, hidden, covered).
    void pressPageButton(const std::string& name);
    // The book's own keys, after the focus ring's: Left and Right turn the page, M mutes and unmutes
    // every sound. No other key does anything.
    void key(const std::string& name);

    // The page whose create ran last, if any.
    Page* currentPage() const;
    // Particles alive on every page loaded so far (the steam of a page left is gone at once).
    int particleCount() const;

    // Asks the prefetch for every page's pictures and every recording (done by itself once the first
    // page has faded in; the browser asks before the first page, behind its cover).
    void prefetchAssets();

    // A placement file under the assets (layout/scene0.json), read once per run; nullptr and one
    // console line when it cannot be read, and one line for each entry left out as wrong.
    const kuprevi::Layout* layout(const std::string& file);
    // The narration cards' words, read once per run; nullptr and one console line when they cannot
    // be read, and then no card is lit.
    const kuprevi::WordData* words();

    eng::Engine& engine;
    eng::Audio audio;
    eng::Physics physics;
    eng::Banner banner;
    Globals globals;
    Utilities t;
    eng::Ref<eng::Rect> screenFade;
    std::optional<eng::Spinner> mainSpinner;

  private:
    // Ends the naming of the members of the page just constructed.
    static void pageConstructed();

    friend class Page;
    std::map<std::string, Page*> pages_;  // owned by the scene manager
    std::map<std::string, std::optional<kuprevi::Layout>> layouts_;
    std::optional<std::optional<kuprevi::WordData>> words_;  // outer: read yet; inner: read well
    std::vector<std::string> names_;                         // the pages, in the order registered
    bool prefetch_;
    std::vector<eng::PictureAhead> placedPictures(const std::vector<std::string>& layoutFiles);
};

// Plain pages that follow the frame and show the ring's buttons, for the shell's own tests and
// for a page not built yet: "scene0", "scene1" or "scene2".
void addStandIn(Book& book, const std::string& scene);
void registerStandInPages(Book& book);

}  // namespace shell
