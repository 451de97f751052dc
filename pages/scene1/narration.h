#pragma once

#include <functional>
#include <string>

#include "pages/scene1/context.h"
#include "shell/narration_card.h"
#include "shell/placer.h"

namespace pages::story {

// The six narration steps, the opening poses, and the timers the page starts as it appears.
class Narration {
  public:
    // PLACER makes a step's text card, which CARD lights as it is read; the blink is the page's own
    // eye flash.
    Narration(StageContext& c, std::function<shell::Placer()> placer,
              std::function<bool(const eng::ObjRef&)> blink, shell::NarrationCard& card)
        : c_(c), placer_(std::move(placer)), blink_(std::move(blink)), card_(card) {}

    static constexpr int kSteps = 6;
    // The layout entry of step N's text card.
    static std::string cardName(int n) { return "s1text" + std::to_string(n); }

    // Step N: its text card shown, its recording heard.
    void step(int n);
    void sceneSetup();
    void startTimers();

  private:
    void textChange(int n);
    void textSound(int n);

    StageContext& c_;
    std::function<shell::Placer()> placer_;
    std::function<bool(const eng::ObjRef&)> blink_;
    shell::NarrationCard& card_;
};

}  // namespace pages::story
