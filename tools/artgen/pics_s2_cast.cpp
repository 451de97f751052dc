// The family round the pot on the final page: the girl, the grandmother, the grandfather, the cat,
// the dog and the mouse.
#include <cmath>

#include "art.h"

namespace art {

namespace {

// Name gives both the picture's file and its key under scene2. Parts picks which parts of the pose
// are drawn, so several calls with one pose cut a person into pictures which fit together again.
// The lambda keeps its own copy of the pose, so a change made to it after this call doesn't reach
// the picture.
void piece(const std::string& name, int w, int h, Who who, const Pose& pose, unsigned parts) {
    add({"images/s2/" + name + ".png", w, h, 1, "scene2/" + name,
         [who, pose, parts](Pen& p, int) { drawPerson(p, who, pose, parts); }});
}

// The feet are in page units. Those left of the pot, whose middle is at x 474, get face 1, and the
// grandfather right of it gets -1.
Pose at(Pt feet, int face) {
    Pose p;
    p.feet = feet;
    p.face = face;
    return p;
}

// The cat sits in front of the basket, its frame clear of the girl so that she can be tapped, its
// paws above the banner along the screen's bottom edge.
const Pt kRestHead{64.5, 417}, kRaisedHead{74.5, 351};
// The skull's place and the size below go into the one pose that the dog's keyed pieces share, so
// moving the dog means changing them here and not in a single piece.
const Pt kSkull{840, 410};  // clear of the grandfather's knee and hand
constexpr double kDog = 1.7;

// Each person has one pose, completed before their first piece is added, since each piece copies
// it. Changing an angle between two pieces would part an arm from its body. The mouths and the
// stirring stick are drawn in their own picture's units instead, with an empty key.
void people() {
    using namespace part;
    Pose gogo = at({210, 488}, 1);
    gogo.armFront = 12;
    gogo.armBack = 8;
    piece("gogo_xeli2", 40, 60, Who::Girl, gogo, ArmBack);
    piece("gogo_tani", 90, 110, Who::Girl, gogo, Legs | Body);
    piece("gogo_tavi", 100, 110, Who::Girl, gogo, Head | Eyes);
    piece("gogo_gugebi", 50, 24, Who::Girl, gogo, Pupils);
    piece("gogo_tvalebi", 50, 24, Who::Girl, gogo, Lids);
    // Frame 0 is the closed smile. The open mouths have radii 7 by 5.5, then 9 by 8.5: the larger
    // spans y 1.5 to 18.5, just inside the picture's height of 21, so a bigger step needs a bigger
    // frame.
    add({"images/s2/gogo_piri.png", 37, 21, 3, "", [](Pen& p, int f) {
             p.line = 1.5;
             if (f == 0) {
                 p.stroke({{11, 8}, {18.5, 12}, {26, 8}}, 2.2, hex(0x8a2b2b));
             } else {
                 p.ellipse(18.5, 10, 5.0 + 2 * f, 2.5 + 3 * f, hex(0xa8323a));
             }
         }});
    piece("gogo_xeli1", 40, 60, Who::Girl, gogo, ArmFront);
    Pose bebo = at({298, 478}, 1);
    bebo.armFront = 118;
    bebo.armBack = 112;
    bebo.elbowFront = bebo.elbowBack = -10;
    piece("bebo_xeli1", 100, 60, Who::Grandma, bebo, ArmBack);
    piece("bebo_tani", 130, 170, Who::Grandma, bebo, Legs | Body);
    add({"images/s2/bebo_joxi.png", 40, 130, 1, "", [](Pen& p, int) {  // her stirring stick
             p.limb({{14, 4}, {26, 126}}, 7, hex(0xb47a44));
         }});
    piece("bebo_xeli2", 100, 60, Who::Grandma, bebo, ArmFront);
    piece("bebo_tavi", 110, 110, Who::Grandma, bebo, Head | Eyes);
    piece("bebo_gugebi", 44, 20, Who::Grandma, bebo, Pupils);
    piece("bebo_tvalebi", 44, 20, Who::Grandma, bebo, Lids);
    // Three open mouths follow the smile, growing from 6 by 6 to 8 by 12. The last spans y 10 to
    // 34 of the 44.
    add({"images/s2/bebo_piri.png", 33, 44, 4, "", [](Pen& p, int f) {
             p.line = 1.5;
             if (f == 0)
                 p.stroke({{9, 20}, {16.5, 25}, {24, 20}}, 2.5, hex(0x8a2b2b));
             else
                 p.ellipse(16.5, 22, 5.0 + f, 3.0 + 3 * f, hex(0xa8323a));
         }});
    Pose babu = at({690, 478}, -1);
    babu.sit = true;
    babu.armFront = 40;
    babu.armBack = 30;
    piece("babu_xeli2", 70, 100, Who::Grandpa, babu, ArmBack);
    piece("babu_tani", 118, 144, Who::Grandpa, babu, Legs | Body);
    piece("babu_tavi", 104, 112, Who::Grandpa, babu, Head | Eyes);
    piece("babu_gugebi", 60, 24, Who::Grandpa, babu, Pupils);
    add({"images/s2/babu_tvalebi.png", 93, 35, 2, "scene2/babu_tvalebi", [babu](Pen& p, int f) {
             // What a lambda captures by value is const inside it, so the lid is set on a copy;
             // the other pieces keep babu's own lid.
             Pose b = babu;
             b.lid = f == 0 ? 0.55 : 1;
             drawPerson(p, Who::Grandpa, b, Lids);
         }});
    piece("babu_xeli1", 80, 90, Who::Grandpa, babu, ArmFront);
}

void cat() {
    // Frame 0 sits with its head at rest, frame 1 has the head halfway up at {69.5, 384} with its
    // eyes closed, and from frame 2 on it has risen with the head at {74.5, 351}. The size drops
    // from 1.5 to 1.4 after frame 0.
    add({"images/s2/kata.png", 183, 282, 4, "scene2/kata", [](Pen& p, int f) {
             CatPose c;
             c.k = f == 0 ? 1.5 : 1.4;
             c.noPupils = true;
             if (f == 0) {
                 c.head = kRestHead;
                 c.kind = CatPose::Sit;
                 // The resting cat's tail is the separate sheet kudi, which swings by itself; a
                 // tail drawn here as well would show twice.
                 c.noTail = true;
             } else {
                 double t = f == 1 ? 0.5 : 1.0;
                 c.head = {kRestHead.x + (kRaisedHead.x - kRestHead.x) * t,
                           kRestHead.y + (kRaisedHead.y - kRestHead.y) * t};
                 c.kind = f == 1 ? CatPose::Sit : CatPose::Rise;
                 c.closed = f == 1;
                 // Only the frame with closed eyes leaves this off. In the others the pupils are
                 // left out because they are pictures of their own, added below.
                 c.noPupils = f != 1;
                 c.tail = 10;
             }
             drawCat(p, c);
         }});
    // The first pair of eyes fits the resting head and the second the raised one. The heads and
    // the sizes 1.5 and 1.4 repeat those in the sheet above and must change together with them, or
    // the eyes slip off the face.
    for (int n = 1; n <= 2; ++n) {
        Pt head = n == 1 ? kRestHead : kRaisedHead;
        double k = n == 1 ? 1.5 : 1.4;
        std::string k1 = std::to_string(n);
        add({"images/s2/kata_gugebi" + k1 + ".png", 50, 24, 1, "scene2/kata_gugebi" + k1,
             [head, k](Pen& p, int) {
                 drawCatEyes(p, head, k, -1, false, {-0.4, 0});
             }});
        add({"images/s2/kata_tvalebi" + k1 + ".png", 50, 24, 1, "scene2/kata_tvalebi" + k1,
             [head, k](Pen& p, int) { drawCatEyes(p, head, k, -1, true, {}); }});
    }
    add({"images/s2/kata_piri.png", 20, 16, 1, "", [](Pen& p, int) {
             p.line = 1.5;
             p.ellipse(10, 8, 5, 5.5, hex(0x9a2a3a));
             p.ellipse(10, 11, 3, 2, hex(0xf59aae));
         }});
    add({"images/s2/kudi.png", 84, 85, 9, "scene2/kudi", [](Pen& p, int f) {
             CatPose c;
             // The resting head moved by 34 and 58 at the cat's size of 1.5, which gives {115.5,
             // 504}. It follows kRestHead, so the tail stays with the cat when the cat is moved.
             c.head = {kRestHead.x + 34 * 1.5, kRestHead.y + 58 * 1.5};
             c.k = 1.5;
             c.tailOnly = true;
             // The nine frames run from 10 to 58 in steps of 6.
             c.tail = 10 + 6 * f;  // the lowest swing still inside its frame
             drawCat(p, c);
         }});
}

void dog() {
    using namespace dogpart;
    DogPose d;
    d.skull = kSkull;
    d.k = kDog;
    d.stance = Stance::Lie;
    // Inside this function this hides the piece used for people; it needs no pose, as it holds a
    // copy of d, complete by now. The ear and the tongue don't go through it, being drawn in their
    // own picture's units.
    auto piece = [d](const std::string& name, int w, int h, unsigned parts) {
        add({"images/s2/" + name + ".png", w, h, 1, "scene2/" + name,
             [d, parts](Pen& p, int) { drawDog(p, d, parts); }});
    };
    add({"images/s2/zagli_kuri.png", 38, 64, 1, "", [](Pen& p, int) {
             p.line = 2.5;
             p.blob({{6, 3}, {31, 2}, {34, 38}, {21, 61}, {4, 48}}, hex(0x7a4a26));
         }});
    piece("zagli", 392, 190, Body);
    piece("zagli_kba", 80, 24, Jaw);
    piece("zagli_kbilebi", 70, 14, Teeth);
    piece("zagli_tvali", 30, 34, Lid);
    add({"images/s2/zagli_ena.png", 81, 38, 3, "", [](Pen& p, int f) {
             p.save();
             p.move(26, 0);
             // The last value grows from 0.6 through 0.75 to 0.9 over the three frames.
             drawDogTongue(p, 46, 38, 0.6 + 0.15 * f);
             p.restore();
         }});
}

void mouse() {
    add({"images/s2/tagvi.png", 193, 104, 6, "", [](Pen& p, int f) {
             // The frame stands on the screen's bottom edge, where the banner lies: the mouse walks
             // on the upper half of it, and at rest sits up no taller than that.
             MousePose m;
             m.at = {96, 48};
             m.k = 1.2;
             if (f < 3) {
                 // The walk's phases are 0, 1/3 and 2/3. Dividing by 3 instead of 3.0 would give 0
                 // for all three.
                 m.phase = f / 3.0;
             } else {
                 m.lean = f == 3 ? 4 : (f == 4 ? 8 : 12);  // the head comes up, the tail dips
                 // The lean also raises the whole mouse a little: 4, 8 and 12 lift it by 1.2, 2.4
                 // and 3.6.
                 m.at.y -= m.lean * 0.3;
                 m.arms = f == 5;
             }
             drawMouse(p, m);
         }});
}

}  // namespace

void addFinalCast() {
    people();
    cat();
    dog();
    mouse();
}

}  // namespace art
