#include "shell/read_along.h"

#include <algorithm>
#include <cmath>

namespace shell {

ReadAlong::ReadAlong(const kuprevi::CardWords& card) : words_(&card.words) {}

int ReadAlong::wordAt(double ms) const {
    const auto& words = *words_;
    if (words.empty() || ms >= words.back().endMs) return kNone;
    // The first word that starts after ms; the one before it is being read.
    auto next = std::upper_bound(words.begin(), words.end(), ms,
                                 [](double t, const kuprevi::SpokenWord& w) { return t < w.startMs; });
    if (next == words.begin()) return kNone;
    return static_cast<int>(next - words.begin()) - 1;
}

int ReadAlong::wordUnder(double x, double y) const {
    int best = kNone;
    double bestDistance = 0;
    for (int i = 0; i < count(); ++i) {
        const kuprevi::WordBox& b = (*words_)[static_cast<size_t>(i)].box;
        // How far the point is outside the box; 0 inside it.
        const double dx = std::max({b.x - x, 0.0, x - (b.x + b.w)});
        const double dy = std::max({b.y - y, 0.0, y - (b.y + b.h)});
        const double distance = std::hypot(dx, dy);
        if (dx > kReach || dy > kReach || (best != kNone && distance >= bestDistance)) continue;
        best = i;
        bestDistance = distance;
    }
    return best;
}

}  // namespace shell
