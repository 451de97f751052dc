#pragma once

#include <string>

#include "engine/script.h"
#include "shell/book.h"

namespace shell {

// What a story script reads of the book: the current page's state, the shell's globals and
// shared objects, the banner.
class BookWorld : public eng::ScriptWorld {
  public:
    explicit BookWorld(Book& book) : book_(book) {}

    const eng::Table* pageState() override;
    bool pageHasTimer(const std::string& key) override;
    bool pageHasSound(const std::string& key) override;
    const eng::Table* namedTable(const std::string& space) override;
    std::string sceneName() override;
    bool bannerVisible() override;
    int particleCount() override;

  private:
    Book& book_;
    eng::Table globals_;
};

}  // namespace shell
