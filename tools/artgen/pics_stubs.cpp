/*
 * Empty definitions that add no pictures. The final page's two are also defined in pics_s2.cpp and
 * pics_s2_cast.cpp, so one program can link only one set.
 */
#include "art.h"

namespace art {
void addTitleArt() {}
void addTitleCast() {}
void addFinalArt() {}
void addFinalCast() {}
}  // namespace art
