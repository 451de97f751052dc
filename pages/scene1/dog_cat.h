#pragma once

#include "pages/scene1/context.h"

namespace pages::story {

// The dog and the cat: the cat's runs, the dog's chase, and their ways to the root.
class DogCat {
  public:
    explicit DogCat(StageContext& c) : c_(c) {}

    void attach();

  private:
    bool kataZisTap();
    bool kata1Tap();
    bool kataRunPass(const eng::Event& e, bool chase);
    // The chase run, and the run to the waiting place behind the dog.
    bool kataMidisSpriteListener(const eng::Event& e);
    bool midisZaglisMereSpriteListener(const eng::Event& e);
    bool kataMidisKupreviskenListener(const eng::Event& e);
    void kataRests();
    // Where the cat's run goes next: KEY names the listener of the run now under way.
    void kataRun(const char* key, bool (DogCat::*listener)(const eng::Event&));
    void kataZaxiliListener();
    void zagliZaxiliListener();
    void kataGaiqcaListener();
    bool dgasTap();
    bool zagliMidisSpriteListener(const eng::Event& e);
    bool zagliMidisKupreviskenListener(const eng::Event& e);
    void dgeba();
    void gaekida();
    void zagliKuprevisken();

    StageContext& c_;
};

}  // namespace pages::story
