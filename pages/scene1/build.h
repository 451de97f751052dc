#pragma once

#include "pages/scene1/cast.h"
#include "shell/globals.h"
#include "shell/placer.h"

namespace pages::story {

// Builds the whole stage, back to front, every figure in every pose, most of them hidden.
void buildStage(shell::Placer& p, eng::Group& v, Cast& c, const shell::Globals& g);
// The six characters (cast.cpp), in stacking order between the scenery's layers.
void buildKata(shell::Placer& p, eng::Group& v, Cast& c);
void buildZagli(shell::Placer& p, eng::Group& v, Cast& c);
void buildGogo(shell::Placer& p, eng::Group& v, Cast& c);
void buildBebo(shell::Placer& p, eng::Group& v, Cast& c);
void buildBabuKuprevtan(shell::Placer& p, eng::Group& v, Cast& c);
void buildBabuDasackisi(shell::Placer& p, eng::Group& v, Cast& c);
void buildTagvi(shell::Placer& p, eng::Group& v, Cast& c);

}  // namespace pages::story
