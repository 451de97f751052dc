// The grandfather, the grandmother and the girl on the story page, in every pose.
#include <cmath>
#include <functional>

#include "art.h"

namespace art {

namespace {

using PoseAt = std::function<Pose(int)>;

// Where the grandmother and the girl stand in the chain, and how far they bend to the one in front.
const Pt kBeboFeet{441, 507}, kGogoFeet{558, 508};
constexpr double kBeboLean = -16, kGogoLean = -12;
constexpr double kGogoWalkEnd = 565;  // her feet where her walk to the root leaves her

// A part picture placed at its object in the story page's coordinates.
void piece(const std::string& name, int w, int h, Who who, const PoseAt& pose, unsigned parts, int frames = 1,
           const std::string& file = "") {
    add({"images/s1/" + (file.empty() ? name : file) + ".png", w, h, frames, "scene1/" + name,
         [who, pose, parts](Pen& p, int f) { drawPerson(p, who, pose(f), parts); }});
}

// A whole figure or part drawn in its own picture, feet given in the picture's coordinates.
void local(const std::string& file, int w, int h, Who who, const PoseAt& pose, int frames = 1,
           unsigned parts = part::All) {
    add({"images/s1/" + file + ".png", w, h, frames, "",
         [who, pose, parts](Pen& p, int f) { drawPerson(p, who, pose(f), parts); }});
}

Pose at(Pt feet, int face, double lean = 0) {
    Pose p;
    p.feet = feet;
    p.face = face;
    p.lean = lean;
    return p;
}

PoseAt still(Pose p) {
    return [p](int) { return p; };
}

// Walking: legs and arms swing through the frames.
Pose walking(Pose p, int f, int frames) {
    const double swing[] = {0, 22, 32, 0, -22, -32, 10, -10, 0};
    double s = swing[f % 9] * (frames > 2 ? 1 : (f == 0 ? 0.6 : -0.6));
    p.step = s;
    p.armFront = 10 - s * 0.8;
    p.armBack = 10 + s * 0.8;
    p.lift = (f % 3 == 0) ? 0 : 3;
    return p;
}

// Pulling: leaning away from the root, arms reaching to the one in front.
Pose pulling(Pose p, double lean, double reach) {
    p.lean = lean;
    p.armFront = reach;
    p.armBack = reach - 8;
    p.step = 28;
    return p;
}

// All together, in the pose of the last pull: eyes shut tight, mouths open with the effort.
Pose heaving(Pose p) {
    p.closed = true;
    p.mouth = 0.4;
    return p;
}

Pose cheering(Pose p) {
    p.armFront = p.armBack = 105;  // waving ahead of the face, from under the chin
    p.elbowFront = p.elbowBack = 30;
    p.armUnderHead = true;
    p.mouth = 0.7;
    p.closed = true;
    p.lift = 6;
    p.step = 16;
    return p;
}

Pose fallen(Pose p, double tilt) {
    p.lean = tilt;
    p.armFront = 120;
    p.armBack = 150;
    p.step = 50;
    p.mouth = 0.8;
    return p;
}

void grandpa() {
    using namespace part;
    // Resting at his start place, one hand behind his head, until he waves.
    auto rest = [](int f) {
        Pose p = at({453, 497}, 0);
        const double up[] = {160, 165, 170, 165, 170, 170}, bend[] = {70, 45, 0, -10, 25, 0};
        p.armFront = up[f];
        p.elbowFront = bend[f];
        p.armBack = f == 1 ? 14 : 8;
        return p;
    };
    piece("babu_fexebi1", 100, 111, Who::Grandpa, rest, Legs);
    piece("babu_tani1", 120, 110, Who::Grandpa, rest, Body);
    piece("babu_xeli2", 43, 122, Who::Grandpa, rest, ArmBack, 2);
    piece("babu_xeli1", 74, 99, Who::Grandpa, rest, ArmFront, 6);
    piece("babu_tavi1", 104, 112, Who::Grandpa, rest, Head | Eyes | Mouth);
    piece("babu_gugebi1", 60, 24, Who::Grandpa, rest, Pupils);
    piece(
        "babu_tvalebi1", 48, 18, Who::Grandpa,
        [rest](int f) {
            Pose p = rest(0);
            p.lid = f == 0 ? 0.55 : 1;
            return p;
        },
        Lids, 2);
    local(
        "babu_midis", 248, 260, Who::Grandpa,
        [](int f) {
            return walking(at({124, 256}, -1), f, 6);
        },
        6);
    // At the root: leaning back a little, gripping the leaves; the forearms are sprites of their own.
    Pose grip = at({285, 501}, -1, 8);
    grip.armFront = grip.armBack = 82;
    grip.step = 20;
    auto tug = [grip](int f) {
        Pose p = grip;
        p.elbowFront = p.elbowBack = f == 0 ? 14 : 0;
        return p;
    };
    piece("babu_t", 130, 190, Who::Grandpa, still(grip), Legs | Body | UpperBack | UpperFront);
    piece("babu_t_xeli1", 66, 59, Who::Grandpa, tug, LowerBack, 2);
    piece("babu_t_xeli2", 59, 84, Who::Grandpa, tug, LowerFront, 2);
    piece("babu_tavi_l", 104, 112, Who::Grandpa, still(grip), Head | Face);
    Pose turned = grip;
    turned.face = 1;
    // The turned head's eyes lie over its pupils, so the whites are the head's and the eyes their rims.
    piece("babu_tavi_r", 104, 112, Who::Grandpa, still(turned), Head | Eyes);
    piece("babu_gugebi_r", 60, 24, Who::Grandpa, still(turned), Pupils);
    piece("babu_tvalebi_r", 60, 24, Who::Grandpa, still(turned), EyeRims);
    add({"images/s1/babu_piri.png", 18, 14, 4, "", [](Pen& p, int f) {
             p.line = 1.5;
             if (f == 0)
                 p.stroke({{4, 6}, {9, 9}, {14, 6}}, 2, hex(0x8a2b2b));
             else
                 p.ellipse(9, 7, 3.0 + f, 1.5 + 1.6 * f, hex(0xa8323a));
         }});
    // Pulling, feet where they stand at the root, so the pose changes and nothing moves.
    auto pull = [grip](int f) {
        Pose p = pulling(grip, f == 0 ? 18 : 24, 86);
        p.closed = f == 1;
        return p;
    };
    piece("babu_qachavs", 237, 252, Who::Grandpa, pull, All, 2, "babu_qachva");
    piece(
        "babu_e1", 240, 300, Who::Grandpa, [pull](int) { return heaving(pull(1)); }, All);
    for (int n = 2; n <= 3; ++n) {
        Pose base = at({120, 292}, -1);
        Pose p = n == 2 ? fallen(at({70, 288}, -1), 55) : cheering(base);
        if (n == 2) p.s = 0.9;
        local("babu_e" + std::to_string(n), 240, 300, Who::Grandpa, still(p));
    }
}

void grandma() {
    using namespace part;
    auto start = [](int f) {
        Pose p = at({701, 476}, 1);
        const double up[] = {20, 60, 88, 20}, bend[] = {100, 70, 42, 100};
        p.armFront = up[f];
        p.elbowFront = bend[f];
        p.armBack = -10;
        return p;
    };
    piece("bebo_xeli11", 78, 72, Who::Grandma, start, ArmFront, 4);
    add({"images/s1/bebo_maja.png", 21, 27, 2, "", [](Pen& p, int f) {
             double s = f == 0 ? 0.8 : 1.0;  // a little heart that beats
             p.line = 1.5;
             p.save();
             p.move(10.5, 14);
             p.scale(s, s);
             p.blob({{0, -4}, {6, -10}, {10, -4}, {0, 9}, {-10, -4}, {-6, -10}}, hex(0xf0506e), 0.8);
             p.restore();
         }});
    piece("bebo_tani1", 130, 177, Who::Grandma, start, Legs | Body);
    add({"images/s1/bebo_ornamenti.png", 50, 60, 1, "", [](Pen& p, int) {
             p.line = 1.5;  // embroidery on the apron
             for (int i = 0; i < 3; ++i)
                 drawFlower(p, 25, 12.0 + i * 17, 0.55, i == 1 ? hex(0x2f7fd1) : hex(0xe8443a));
         }});
    piece("bebo_xeli12", 50, 101, Who::Grandma, start, ArmBack);
    auto head = [](Pen& p, int f) {
        drawPerson(p, Who::Grandma, headAt(Who::Grandma, {60, 63.5}, f == 0 ? -1 : 1), Head | Face);
    };
    add({"images/s1/bebo_tavi1.png", 120, 115, 2, "", head});
    piece(
        "bebo_tvalebi", 44, 20, Who::Grandma,
        [start](int) {
            Pose p = start(0);
            p.armFront = 10;
            return p;
        },
        Lids);
    local(
        "bebo_midis", 214, 262, Who::Grandma,
        [](int f) {
            return walking(at({107, 258}, -1), f, 2);
        },
        2);
    // In the chain she bends to the grandfather, her hands on his back in every frame of her reach.
    Pose chain = at(kBeboFeet, -1, kBeboLean);
    chain.armFront = 80;
    chain.armBack = 74;
    chain.reach = 1.3;
    auto reach = [chain](int f) {
        Pose p = chain;
        const double angle[] = {72, 78, 84}, length[] = {1.56, 1.42, 1.36};
        p.armFront = angle[f];
        p.reach = length[f];
        return p;
    };
    piece("bebo_xeli22", 118, 110, Who::Grandma, still(chain), ArmBack);
    piece("bebo_tani2", 130, 190, Who::Grandma, still(chain), Legs | Body);
    piece("bebo_xeli21", 151, 111, Who::Grandma, reach, ArmFront, 3);
    add({"images/s1/bebo_piri.png", 21, 27, 4, "", [](Pen& p, int f) {
             p.line = 1.5;
             p.ellipse(10.5, 13.5, 4 + f, 2.5 + 2.8 * f, hex(0xa8323a));
             if (f > 1) p.ellipse(10.5, 17.0 + f, 3, 2, hex(0xf06a7c));
         }});
    // Her two pull poses, 3 and 4 as the pictures are numbered.
    auto pull = [chain](int n) {
        Pose p = pulling(chain, n == 3 ? kBeboLean + 6 : kBeboLean + 12, 80);
        p.reach = 1.3;
        return p;
    };
    piece("bebo_xeli32", 118, 110, Who::Grandma, still(pull(3)), ArmBack);
    piece("bebo_xeli31", 140, 110, Who::Grandma, still(pull(3)), ArmFront);
    piece("bebo_xeli4", 140, 120, Who::Grandma, still(pull(4)), Arms);
    for (int n = 3; n <= 4; ++n) {
        std::string k = std::to_string(n);
        piece("bebo_tani" + k, 145, 190, Who::Grandma, still(pull(n)), Legs | Body);
        piece("bebo_tavi" + k, 126, 110, Who::Grandma, still(pull(n)), Head | Face);
    }
    piece(
        "bebo_e1", 236, 300, Who::Grandma, [pull](int) { return heaving(pull(4)); }, All);
    for (int n = 2; n <= 3; ++n) {
        Pose base = at({126, 292}, -1);
        Pose p = n == 2 ? fallen(at({76, 288}, -1), 55) : cheering(base);
        if (n == 2) p.s = 0.88;
        local("bebo_e" + std::to_string(n), 236, 300, Who::Grandma, still(p));
    }
}

void girl() {
    using namespace part;
    Pose rest = at({814, 477}, 1);
    rest.armFront = 15;
    Pose water = rest;
    water.armFront = 72;
    water.armBack = 62;
    water.elbowBack = 20;
    piece("gogo_xeli2", 90, 70, Who::Girl, still(water), ArmBack);
    piece("gogo_xeli22", 56, 70, Who::Girl, still(rest), ArmBack);
    piece("gogo_tani", 90, 110, Who::Girl, still(rest), Legs | Body);
    piece("gogo_tavi", 100, 110, Who::Girl, still(rest), Head | Eyes | Mouth);
    piece("gogo_gugebi", 50, 24, Who::Girl, still(rest), Pupils);
    piece("gogo_tvalebi", 50, 24, Who::Girl, still(rest), Lids);
    add({"images/s1/sura1.png", 70, 60, 1, "", [](Pen& p, int) { drawJug(p, 32, 30, 1, 38); }});
    add({"images/s1/sura2.png", 74, 50, 1, "", [](Pen& p, int) { drawJug(p, 40, 28, 1, 0); }});
    piece("gogo_xeli1", 70, 70, Who::Girl, still(water), ArmFront);
    piece("gogo_xeli21", 50, 75, Who::Girl, still(rest), ArmFront);
    add({"images/s1/gogo_midis.png", 201, 176, 9, "", [](Pen& p, int f) {
             Pose g = at({100, 173}, f == 0 ? 1 : -1);
             g.s = 0.96;  // the frame the tale gives her walk is just too short for her bow
             if (f >= 3) g = walking(g, f, 9);
             if (f == 2) g.lean = -14, g.armFront = 50;  // bending to set the jug down
             if (f >= 5) {                               // stepping in to take hold of the grandmother
                 g.armFront = g.armBack = 60 + 10 * (f - 5);
                 g.feet.x -= (kGogoWalkEnd - kGogoFeet.x) * (f - 4) / 2.0;
             }
             drawPerson(p, Who::Girl, g);
             if (f < 2) drawJug(p, f == 0 ? 130 : 72, 150, 0.9, 0);
         }});
    Pose chain = at(kGogoFeet, -1, kGogoLean);
    chain.armFront = chain.armBack = 70;
    chain.reach = 1.3;
    auto reach = [chain](int f) {
        Pose p = chain;
        p.armFront = p.armBack = 64.0 + 4 * f;
        return p;
    };
    piece("gogo_kuprevtan_xeli1", 48, 55, Who::Girl, reach, ArmBack, 2);
    piece("gogo_tani2", 100, 120, Who::Girl, still(chain), Legs | Body);
    add({"images/s1/gogo_tavi2.png", 93, 106, 2, "", [](Pen& p, int f) {
             drawPerson(p, Who::Girl, headAt(Who::Girl, {46.5, 58}, f == 0 ? -1 : 1), Head | Face);
         }});
    add({"images/s1/gogo_piri.png", 8, 7, 4, "", [](Pen& p, int f) {
             p.line = 1;
             p.ellipse(4, 3.5, 1.5 + 0.6 * f, 0.8 + 0.8 * f, hex(0xa8323a));
         }});
    piece("gogo_kuprevtan_xeli2", 76, 58, Who::Girl, reach, ArmFront, 2);
    auto pull = [chain](int f) {
        Pose p = pulling(chain, kGogoLean + 4, 76);
        p.reach = 1.4;
        p.closed = f == 1;
        return p;
    };
    piece("gogo_qachavs", 134, 182, Who::Girl, pull, All, 2);
    piece(
        "gogo_e1", 170, 230, Who::Girl, [pull](int) { return heaving(pull(1)); }, All);
    for (int n = 2; n <= 3; ++n) {
        Pose base = at({85, 222}, -1);
        Pose p = n == 2 ? fallen(at({50, 218}, -1), 58) : cheering(base);
        local("gogo_e" + std::to_string(n), 170, 230, Who::Girl, still(p));
    }
    add({"images/s1/wvetebi.png", 174, 168, 4, "scene1/wvetebi", [](Pen& p, int f) {
             // From the spout down to the bed the little root grows in, not through the soil below it.
             unsigned seed = 17;
             for (int i = 0; i < 16; ++i) {
                 double x = 896 + 24 * (chance(seed) - 0.5), y0 = 418 + 52 * chance(seed);
                 double y = 418 + std::fmod(y0 - 418 + f * 13, 54);
                 p.line = 1.2;
                 p.blob({{x, y - 6}, {x + 3.5, y + 1}, {x, y + 4}, {x - 3.5, y + 1}}, hex(0x6cc3f0));
             }
         }});
}

}  // namespace

void addStoryPeople() {
    grandpa();
    grandma();
    girl();
}

}  // namespace art
