/*
 * Answers a story script's questions about the book by asking the current page, or the book
 * itself, at the moment of the call. With no page open, the questions about a page give null or
 * false.
 */
#include "shell/script_world.h"

#include "shell/page.h"

namespace shell {

const eng::Table* BookWorld::pageState() {
    Page* page = book_.currentPage();
    return page ? &page->state().table : nullptr;
}

bool BookWorld::pageHasTimer(const std::string& key) {
    Page* page = book_.currentPage();
    return page && page->state().hasTimer(key);
}

bool BookWorld::pageHasSound(const std::string& key) {
    Page* page = book_.currentPage();
    return page && page->state().hasSound(key);
}

const eng::Table* BookWorld::namedTable(const std::string& space) {
    if (space == "global") {
        // The same table is refilled at each call, so a pointer from an earlier call sees the new
        // values. Clearing first drops entries that are no longer exported.
        globals_.entries.clear();
        book_.globals.exportTo(globals_);
        globals_.set("screenFade", book_.screenFade);
        globals_.set("mainSpinner", book_.mainSpinner->view());
        return &globals_;
    }
    Page* page = book_.currentPage();
    return page ? page->namedTable(space) : nullptr;
}

std::string BookWorld::sceneName() { return book_.engine.scenes.lastCreated(); }

bool BookWorld::bannerVisible() { return book_.banner.shown(); }

int BookWorld::particleCount() { return book_.particleCount(); }

}  // namespace shell
