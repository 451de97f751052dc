#pragma once

#include <string>

#include "pages/scene1/ambient.h"
#include "pages/scene1/chain.h"
#include "pages/scene1/context.h"
#include "pages/scene1/dog_cat.h"
#include "pages/scene1/narration.h"
#include "pages/scene1/pull.h"
#include "shell/page.h"

namespace pages {

// The story page: the tale of the giant root told as a chain of taps. Its parts follow the tale's
// own seams: the chain of calls, the pull and the finale, the dog and the cat, narration, and
// ambient life, each with its own state and handlers, sharing the stage's context.
class Story : public shell::Page {
  public:
    explicit Story(shell::Book& book);

    const eng::Names* space(const std::string& word) const override;

  protected:
    void loadSounds() override;
    void build(eng::Group& view) override;
    void defineHandlers() override;
    void start() override;
    void leaveFirst() override;
    void leaveAfterTimers() override;

  private:
    void nameAll();

    story::Cast cast;
    story::StoryProgress storyProgress;
    story::Acts beboActs, gogoActs;
    // What scripts read under `progress.` and `acts.`.
    shell::NameTable progressNames, actsNames;

    story::StageContext stage;
    story::Narration narration;
    story::Chain chain;
    story::Pull pull;
    story::DogCat dogCat;
    story::Ambient ambient;
};

}  // namespace pages
