#include "art.h"

namespace art {

void addAllArt() {}

}  // namespace art
