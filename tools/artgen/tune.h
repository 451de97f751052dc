#pragma once
// The reader's tune made livelier without moving a word or changing the voice's timbre.

#include "sound.h"

namespace art {

// Widens how far the pitch moves about its median by EXPAND (1.5 moves it half as
// far again in semitones), each period kept in its place.
void livenTune(Samples& samples, double expand);

}  // namespace art
