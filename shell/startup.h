#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "engine/settings.h"
#include "shell/book.h"
#include "shell/book_world.h"

namespace shell {

// The one start-up of every entry (the desktop's, the browser's, the bench's), in its order: the
// deployment settings beside the assets, the engine, and, once the backend has opened (the screen
// is then the one it opened at), the shell with the book's pages.
class Startup {
  public:
    struct Options {
        eng::Engine::Options engine;
        std::map<std::string, std::string> settings;  // over the settings file's
        bool prefetch = false;                        // Book::Options::prefetch
        std::function<void(Book&)> pages;             // registers the book's pages
    };
    explicit Startup(const Options& opts);

    // The shell and its pages.
    void buildBook();
    // What was expected when there is no page PAGE ("no such page (expected ...)"); empty for a
    // page there is, or for none asked (the title page).
    std::string noSuchPage(const std::string& page) const;
    // Opens PAGE first, or the title page when it is empty; false, nothing opened and *why saying
    // what was expected for a page there is none of.
    bool openFirstPage(const std::string& page, std::string* why);

    eng::Settings settings;
    eng::Engine engine;
    std::optional<Book> book;
    std::optional<BookWorld> world;

  private:
    Options opts_;
};

}  // namespace shell
