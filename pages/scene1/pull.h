#pragma once

#include "pages/scene1/context.h"

namespace pages::story {

// The pull at the root, and the finale: the mouse joins, three heaves by all six, and the root
// comes out of the ground.
class Pull {
  public:
    explicit Pull(StageContext& c) : c_(c) {}

    void attach();
    // Refused while a pull or a call is under way; each puller joins from its own stage on.
    bool qachva();
    // The mouse at the root (finale.cpp).
    void tagviArrival();

  private:
    // How the grandmother, who has no pull sprite, leans into the pull and back by her poses.
    enum class Lean { Start, Full, Rest };
    // The root's face: which parts show, and the hands' frame.
    enum class Face { Hide, Eyes, Hand1, Hand2 };

    void babuQachva();
    void beboQachva(Lean lean);
    void pullerQachva(const Sprite& pull, const Pose& rest, Stage from);
    void kataQachva();
    bool babuQachvaSpriteListener(const eng::Event& e);
    bool pullerQachvaSpriteListener(const eng::Event& e, const Sprite& pull, const Pose& rest, Character& who,
                                    Caller caller);
    bool kuprevi1SpriteListener();
    void kupreviTvaliXeli(int pose);
    void kupreviFace(Face mode);
    void callTest(Caller who);

    // finale.cpp
    bool qachvaFinish();
    void finishStartPose();
    void finishFullPose();
    void finishErtad();
    void finishRestPose();
    void kupreviOut();
    bool kuprevi2SpriteListener(const eng::Event& e);
    bool kuprevi3SpriteListener(const eng::Event& e);

    StageContext& c_;
};

}  // namespace pages::story
