#pragma once

#include <functional>

#include "pages/scene1/context.h"

namespace pages::story {

// Life around the tale: clouds, the root's blink, the rooster, the dogs' barks and the tail, the
// grandparents' small movements, the girl's watering with the mouse hiding from it, and the
// seven little roots.
class Ambient {
  public:
    Ambient(StageContext& c, Acts& beboActs, Acts& gogoActs)
        : c_(c), beboActs_(beboActs), gogoActs_(gogoActs) {}

    void attach();
    void grublebiMove();
    void stopGrublebiMove();
    void kupreviTvaliBlink();
    // The upright dog's bark, for a dog not yet called.
    void dgasBark();
    // The upright dog's tail swings for ever; `pause` stops it after the swing under way.
    void kudi();

  private:
    bool mamaliTap();
    void mamaliBow(int step);
    bool kuprevukaTap(LittleRoot& root);
    void kuprevukaHome(LittleRoot& root);
    bool xeli1SpriteListener(const eng::Event& e);
    bool tvalebi1SpriteListener(const eng::Event& e);
    bool mofereba();
    bool moferebaSpriteListener(const eng::Event& e);
    bool majaSpriteListener(const eng::Event& e);
    bool rckavs();
    bool wkaliSpriteListener(const eng::Event& e);
    void imaleba();
    void gamodis();
    bool tagvi_taniSpriteListener(const eng::Event& e);
    // The seated dog's bark; the girl's call removes it from `zagli` under the key "zisTap".
    bool zisTap();
    // The ears' squash and return; ONBACK runs when they are back.
    void zagliEars(std::function<void()> onBack);
    void watering(bool on);

    StageContext& c_;
    Acts& beboActs_;
    Acts& gogoActs_;
};

}  // namespace pages::story
