#pragma once

#include "pages/scene1/context.h"

namespace pages::story {

// The calling chain: each newcomer pulls, then calls the next, who walks to the root.
class Chain {
  public:
    explicit Chain(StageContext& c) : c_(c) {}

    void attach();
    // CALLER turns, calls the next one and turns back (calls.cpp).
    void zaxili(Caller caller);

  private:
    // The walks to the root (chain.cpp).
    bool dasackisiTap();
    bool babuMidisSpriteListener(const eng::Event& e);
    bool kupreviTap();
    void beboZaxiliListener();
    bool beboMidisTap();
    void gogoZaxiliListener();
    bool gogoMidisTap();
    bool gogoMidisSpriteListener(const eng::Event& e);
    void tagviZaxiliListener();
    bool tagviMidisTap();

    // The callers' animations (calls.cpp).
    void babuZaxili();
    void turnToCall(const Sprite& head, const char* sound);
    void gogoZaxili();
    void kataZaxili();
    bool babuPiriSpriteListener(const eng::Event& e);
    // The grandmother's and the girl's head and mouth; the girl's call also clears progress.go.anim.
    bool tavi2SpriteListener(const eng::Event& e, const Sprite& head, const Sprite& mouth, bool* callFlag);
    bool piriSpriteListener(const eng::Event& e, const Sprite& mouth, const Sprite& head, eng::Signal& next);
    bool zagliTavi2SpriteListener(const eng::Event& e);
    bool zagliPiriSpriteListener(const eng::Event& e);
    bool kataTavi2SpriteListener(const eng::Event& e);

    StageContext& c_;
};

}  // namespace pages::story
