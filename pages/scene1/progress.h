#pragma once

#include "shell/name_table.h"

namespace pages::story {

// How far the tale has come: who is at the root (storyProgress.count).
enum class Stage { Start = 0, Babu = 1, Bebo = 2, Gogo = 3, Zagli = 4, Kata = 5, Tagvi = 6 };

inline bool operator<(Stage a, Stage b) { return static_cast<int>(a) < static_cast<int>(b); }

// One character's part of the progress: pulls counted, and the flags of its call and its way.
struct Character {
    int count = 0;             // pulls since it reached the root
    bool anim = false;         // its call is under way
    bool click = false;        // busy: a reaction or a walk under way
    bool dauzaxes = false;     // it has been called
    bool kuprevtan = false;    // the grandfather has gripped the root
    bool gaiqca = false;       // the cat is running off
    bool gaekida = false;      // the dog is chasing her
    bool adga = false;         // the dog has stood up
    bool kuprevisken = false;  // the dog is on its way to the root
    bool daimala = false;      // the mouse is in its hole
    void name(shell::NameTable& t) const;
};

// storyProgress: the stage, the pulls a caller needs, the pull lock, and one part per character.
struct StoryProgress {
    Stage count = Stage::Start;
    int qmax = 3;
    bool anim = false;  // the pull lock
    Character ba, be, go, za, ka, ta;
    void name(shell::NameTable& t);
};

// A behaviour table's busy flag (beboActs.click); the others hold nothing a script reads.
struct Acts {
    bool click = false;
};

}  // namespace pages::story
