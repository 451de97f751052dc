/*
 * Starts the program in two steps: the constructor loads the settings and makes the engine, then
 * buildBook makes the book, registers its pages and hands it to the script's world. Opening a page
 * or checking a page's name reads the book, so buildBook must come first.
 */
#include "shell/startup.h"

namespace shell {

Startup::Startup(const Options& opts)
    : settings(eng::Settings::load(opts.engine.assets + "/settings.json", opts.settings, *opts.engine.log)),
      engine(opts.engine),
      opts_(opts) {}

void Startup::buildBook() {
    book.emplace(engine,
                 Book::Options{.appId = settings.get("appId").value_or(""), .prefetch = opts_.prefetch});
    if (opts_.pages) opts_.pages(*book);
    world.emplace(*book);
}

std::string Startup::noSuchPage(const std::string& page) const {
    if (page.empty() || book->hasPage(page)) return {};
    std::string names;
    const auto& pages = book->pageNames();
    // Three pages read "scene0, scene1 or scene2": the last is joined by " or ", those between by
    // a comma.
    for (std::size_t i = 0; i < pages.size(); ++i)
        names += (i == 0 ? "" : i + 1 == pages.size() ? " or " : ", ") + pages[i];
    return "no such page (expected " + names + ")";
}

bool Startup::openFirstPage(const std::string& page, std::string* why) {
    if (std::string problem = noSuchPage(page); !problem.empty()) {
        if (why) *why = problem;
        return false;
    }
    if (page.empty())
        book->openTitlePage();
    else
        book->openFirstPage(page);
    return true;
}

}  // namespace shell
