// The title page's people and the mouse; the dog's parts are the story page's seated dog.
#include "art.h"

namespace art {

namespace {

// The name gives both the file and the place under scene0, so the two can't drift apart. The
// lambda holds its own copies of the pose and parts, so a caller may change its pose afterwards
// without altering pictures already added.
void piece(const std::string& name, int w, int h, Who who, const Pose& pose, unsigned parts) {
    add({"images/s0/" + name + ".png", w, h, 1, "scene0/" + name,
         [who, pose, parts](Pen& p, int) { drawPerson(p, who, pose, parts); }});
}

Pose facingUs(Pt feet) {
    Pose p;
    p.feet = feet;
    p.armFront = p.armBack = 16;
    return p;
}

}  // namespace

void addTitleCast() {
    using namespace part;
    // All her pieces share this one pose; changing it for a single piece would pull that part out
    // of line with the rest.
    Pose bebo = facingUs({290, 472});
    piece("bebo_xeli1", 44, 96, Who::Grandma, bebo, ArmFront);
    piece("bebo_tani", 130, 170, Who::Grandma, bebo, Legs | Body);
    piece("bebo_xeli2", 44, 96, Who::Grandma, bebo, ArmBack);
    piece("bebo_tavi", 110, 110, Who::Grandma, bebo, Head | Eyes);
    piece("bebo_gugebi", 50, 20, Who::Grandma, bebo, Pupils);
    piece("bebo_tvalebi", 50, 20, Who::Grandma, bebo, Lids);
    piece("bebo_piri", 26, 16, Who::Grandma, bebo, Mouth);
    add({"images/s0/kata_tvalebi.png", 40, 20, 1, "", [](Pen& p, int) {
             drawCatEyes(p, {18.9, 12.2}, 1.1, 1, true, {});
         }});
    add({"images/s0/tagvi_tani.png", 120, 50, 1, "", [](Pen& p, int) {  // room for the tail
             MousePose m;
             m.at = {86, 46};
             m.k = 1.5;
             m.face = 1;
             m.noHead = true;
             drawMouse(p, m);
         }});
    for (int n = 1; n <= 2; ++n) {
        add({"images/s0/tagvi_tavi" + std::to_string(n) + ".png", 76, 60, 1, "", [n](Pen& p, int) {
                 MousePose m;
                 // The anchor stays the whole mouse's even when only the head is drawn, so here it
                 // lies 8 units below the 60-high picture.
                 m.at = {22, 68};
                 m.k = 1.5;
                 m.face = 1;
                 m.headOnly = true;
                 drawMouse(p, m);
                 if (n == 2) {  // the second head: a wide-eyed squeak, its one eye open wide, its mouth at
                                // the snout
                     p.line = 1.5;
                     // White, pupil and glint overlap, so their order matters. They are set in
                     // picture coordinates and won't follow a change to the mouse's anchor or
                     // scale.
                     p.ellipse(43, 39, 5, 5.5, ink::white);
                     p.dot(44.5, 39.5, 3, ink::pupil);
                     p.dot(45.5, 38, 1, ink::white);
                     p.ellipse(53, 48.5, 4, 3.5, hex(0x9a2a3a));
                 }
             }});
    }
    Pose babu = facingUs({700, 482});
    babu.armFront = babu.armBack = 12;
    piece("babu_fexebi", 100, 100, Who::Grandpa, babu, Legs);
    piece("babu_tani", 120, 110, Who::Grandpa, babu, Body);
    piece("babu_xeli1", 50, 110, Who::Grandpa, babu, ArmBack);
    piece("babu_xeli2", 50, 110, Who::Grandpa, babu, ArmFront);
    piece("babu_tavi", 104, 112, Who::Grandpa, babu, Head | Eyes | Mouth);
    piece("babu_gugebi", 60, 24, Who::Grandpa, babu, Pupils);
    // This picture bypasses piece, which draws one frame only: here frame 0 has the lid at 0.55
    // and frame 1 at 1. The captured pose is const inside the lambda, hence the copy.
    add({"images/s0/babu_tvalebi.png", 53, 20, 2, "scene0/babu_tvalebi", [babu](Pen& p, int f) {
             Pose b = babu;
             b.lid = f == 0 ? 0.55 : 1;
             drawPerson(p, Who::Grandpa, b, Lids);
         }});
    Pose gogo = facingUs({808, 508});
    gogo.armFront = gogo.armBack = 20;
    piece("gogo", 110, 180, Who::Girl, gogo, All);
    piece("gogo_tvalebi", 50, 24, Who::Girl, gogo, Lids);
}

}  // namespace art
