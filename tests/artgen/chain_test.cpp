// The chain at the root, measured on the built pictures placed where the story page's layout puts
// them: each holder's hands rest on the one in front, and no figure jumps between its poses.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "placed.h"

namespace {

using placed::place;
using placed::Placed;
using placed::Pose;

// How far the hands of HOLDER (its leftmost pixels: the chain faces left) stop short of FRONT in
// the same rows, in page units; below 0 where they lie over it.
double gap(const Placed& holder, const Placed& front) {
    int x0, y0, x1, y1;
    holder.bounds(&x0, &y0, &x1, &y1);
    int handX = x1;
    std::vector<int> rows;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x < handX + 1 && x <= x1; ++x)
            if (holder.opaque(x + .5, y + .5)) {
                if (x < handX) handX = x, rows.clear();
                rows.push_back(y);
                break;
            }
    if (rows.empty()) return 1e9;
    double best = 1e9;
    for (int row : rows)
        for (int dy = -3; dy <= 3; ++dy)  // the hand's own height
            for (int x = handX + 40; x >= handX - 40; --x)
                if (front.opaque(x + .5, row + dy + .5)) {
                    best = std::min(best, static_cast<double>(handX - (x + 1)));
                    break;
                }
    return best;
}

TEST(Chain, EveryHoldersHandsRestOnTheOneInFront) {
    // The grandmother's pose 1 goes with the grandfather's first pull frame or his second, pose 2
    // likewise, as the sprites' turns fall; the together picture is one pose of all.
    const struct {
        const char* what;
        Pose holder, front;
    } cases[] = {
        {"the grandmother arriving", {"bebo_xeli21", 1}, {"babu_t"}},
        {"the grandmother taking hold", {"bebo_xeli21", 2}, {"babu_t"}},
        {"the grandmother at rest", {"bebo_xeli21", 3}, {"babu_t"}},
        {"the grandmother pulling", {"bebo_xeli31"}, {"babu_qachavs", 1}},
        {"the grandmother pulling harder", {"bebo_xeli31"}, {"babu_qachavs", 2}},
        {"the grandmother leaning back", {"bebo_xeli4"}, {"babu_qachavs", 1}},
        {"the grandmother heaving", {"bebo_xeli4"}, {"babu_qachavs", 2}},
        {"the grandmother all together", {"bebo_e1"}, {"babu_e1"}},
        {"the girl taking hold", {"gogo_kuprevtan_xeli2", 1}, {"bebo_tani2"}},
        {"the girl at rest", {"gogo_kuprevtan_xeli2", 2}, {"bebo_tani2"}},
        {"the girl pulling", {"gogo_qachavs", 1}, {"bebo_tani3"}},
        {"the girl pulling harder", {"gogo_qachavs", 2}, {"bebo_tani3"}},
        {"the girl pulling, the grandmother back", {"gogo_qachavs", 1}, {"bebo_tani4"}},
        {"the girl heaving", {"gogo_qachavs", 2}, {"bebo_tani4"}},
        {"the girl all together", {"gogo_e1"}, {"bebo_e1"}},
    };
    for (const auto& c : cases) {
        const auto holder = place(c.holder), front = place(c.front);
        ASSERT_TRUE(holder && front) << c.what << ": a picture is missing; are the assets built?";
        const double g = gap(*holder, *front);
        EXPECT_LE(g, 4) << c.what << ": the hands stop " << g << " units short";
        EXPECT_GE(g, -6) << c.what << ": the hands lie " << -g << " units deep behind the one in front";
    }
}

// Where a pose stands: the middle of its lowest opaque rows, the feet on the ground.
std::pair<double, double> feet(const Placed& p) {
    int x0, y0, x1, y1;
    p.bounds(&x0, &y0, &x1, &y1);
    int bottom = y0 - 1;
    for (int y = y1; y >= y0 && bottom < y0; --y)
        for (int x = x0; x <= x1; ++x)
            if (p.opaque(x + .5, y + .5)) {
                bottom = y;
                break;
            }
    double sum = 0;
    int n = 0;
    for (int y = bottom - 12; y <= bottom; ++y)
        for (int x = x0; x <= x1; ++x)
            if (p.opaque(x + .5, y + .5)) sum += x, ++n;
    return {n ? sum / n : 0, bottom};
}

TEST(Chain, NoFigureJumpsBetweenItsPoses) {
    // The figure's arrival, its rest at the root, its pull frames and the together picture. The dog
    // arrives mid-stride and the cat runs in on four feet and rises on two: their poses at the root
    // are measured from the first of them.
    const struct {
        const char* who;
        std::vector<Pose> poses;
    } figures[] = {
        {"the grandfather",
         {{"babu_midis", 1, {{279, 371}}},
          {"babu_t"},
          {"babu_qachavs", 1},
          {"babu_qachavs", 2},
          {"babu_e1"}}},
        {"the grandmother",
         {{"bebo_midis", 2, {{441, 379}}}, {"bebo_tani2"}, {"bebo_tani3"}, {"bebo_tani4"}, {"bebo_e1"}}},
        {"the girl",
         {{"gogo_midis", 7, {{565, 421}}},
          {"gogo_tani2"},
          {"gogo_qachavs", 1},
          {"gogo_qachavs", 2},
          {"gogo_e1"}}},
        {"the dog", {{"zagli_tani2"}, {"zagli_qachavs", 1}, {"zagli_qachavs", 2}, {"zagli_e1"}}},
        {"the dog arriving", {{"zagli_midis", 5, {{822, 483}}}, {"zagli_tani2"}}},
        {"the cat", {{"kata_qachavs", 1}, {"kata_qachavs", 2}, {"kata_qachavs", 3}, {"kata_e1"}}},
        {"the mouse called", {{"tagvi_tani", 4}, {"tagvi_midis"}}},
        {"the mouse",
         {{"tagvi_midis", 1, {{755, 530}}},
          {"tagvi_qachavs", 1},
          {"tagvi_qachavs", 2},
          {"tagvi_qachavs", 3},
          {"tagvi_e1"}}},
    };
    for (const auto& f : figures) {
        std::optional<std::pair<double, double>> first;
        for (const Pose& pose : f.poses) {
            const auto p = place(pose);
            ASSERT_TRUE(p) << f.who << ": " << pose.name << " is missing; are the assets built?";
            const auto at = feet(*p);
            if (!first) first = at;
            EXPECT_NEAR(at.first, first->first, 12) << f.who << ", " << pose.name << " frame " << pose.frame;
            EXPECT_NEAR(at.second, first->second, 6) << f.who << ", " << pose.name << " frame " << pose.frame;
        }
    }
}

}  // namespace

namespace {

// The grandfather's eyes while he calls lie over his pupils: they must leave the pupils showing.
TEST(Chain, TheCallingGrandfathersPupilsShow) {
    const auto pupils = place({"babu_gugebi_r"}), eyes = place({"babu_tvalebi_r"});
    ASSERT_TRUE(pupils && eyes) << "a picture is missing; are the assets built?";
    int x0, y0, x1, y1, drawn = 0, covered = 0;
    pupils->bounds(&x0, &y0, &x1, &y1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (pupils->opaque(x + .5, y + .5)) {
                ++drawn;
                if (eyes->opaque(x + .5, y + .5)) ++covered;
            }
    ASSERT_GT(drawn, 20);
    EXPECT_LT(covered, drawn / 5) << covered << " of the pupils' " << drawn << " pixels lie under the eyes";
}

}  // namespace
