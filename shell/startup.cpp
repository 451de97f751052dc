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

bool Startup::openFirstPage(const std::string& page, std::string* why) {
    if (page.empty()) {
        book->openTitlePage();
        return true;
    }
    if (book->openFirstPage(page)) return true;
    if (why) {
        std::string names;
        const auto& pages = book->pageNames();
        for (std::size_t i = 0; i < pages.size(); ++i)
            names += (i == 0 ? "" : i + 1 == pages.size() ? " or " : ", ") + pages[i];
        *why = "no such page (expected " + names + ")";
    }
    return false;
}

}  // namespace shell
