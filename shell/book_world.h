#pragma once

#include <string>

#include "engine/script_world.h"
#include "shell/book.h"

namespace shell {

// What a story script reads of the book: the current page's objects and values (`state.`,
// `progress.`, `acts.`, `sound.`, `timers.`), the word its narration card lights (`narration.`), the
// shell's globals and shared objects, the banner.
class BookWorld : public eng::ScriptWorld {
  public:
    explicit BookWorld(Book& book);

    const eng::Names* pageState() override;
    std::string pageName() override;
    eng::Value field(const eng::DisplayObject& o, std::string_view name) override;

  private:
    Book& book_;
    eng::Table globals_;
};

}  // namespace shell
