// The dog, the cat and the mouse on the story page (the seated dog's parts serve the title page too).
#include <cmath>

#include "art.h"

namespace art {

namespace {

const Pt kSeatedSkull{868, 232};
const Pt kUprightSkull{824, 236};
// In the chain: the dog's teeth in the girl's dress, the cat risen behind the dog with its paws on
// the dog's back, the mouse at the cat's tail, each standing where its run to the root ends.
const Pt kChainSkull{612, 391}, kChainCat{768, 395}, kChainMouse{826, 507};

// A picture the page shows turned by TURN degrees about its anchor (X, Y), drawn in page units.
void turnedOnPage(Pen& p, double w, double h, double ax, double ay, double x, double y, double turn) {
    cairo_translate(p.cr, ax * w, ay * h);
    cairo_rotate(p.cr, -turn * M_PI / 180);
    cairo_translate(p.cr, -x, -y);
}

void dogPiece(const std::string& file, const std::string& place, int w, int h, DogPose d, unsigned parts) {
    add({file, w, h, 1, place, [d, parts](Pen& p, int) { drawDog(p, d, parts); }});
}

DogPose dogAt(Pt skull, Stance s, int face = -1) {
    DogPose d;
    d.skull = skull;
    d.stance = s;
    d.face = face;
    return d;
}

void dog() {
    using namespace dogpart;
    add({"images/s0/zagli_kuri.png", 22, 38, 1, "", [](Pen& p, int) {
             p.blob({{4, 2}, {18, 1}, {20, 22}, {12, 36}, {2, 28}}, hex(0x7a4a26));
         }});
    DogPose seated = dogAt(kSeatedSkull, Stance::Sit);
    dogPiece("images/s0/zagli.png", "scene1/zagli", 184, 144, seated, Body);
    dogPiece("images/s0/zagli_kba.png", "scene1/zagli_kba", 46, 14, seated, Jaw);
    dogPiece("images/s0/zagli_kbilebi.png", "scene1/zagli_kbilebi", 40, 8, seated, Teeth);
    dogPiece("images/s0/zagli_tvali.png", "scene1/zagli_tvali", 18, 20, seated, Lid);
    add({"images/s0/zagli_ena.png", 31, 19, 4, "", [](Pen& p, int f) {
             p.line = 1.5;
             drawDogTongue(p, 31, 19, 0.55 + 0.15 * f);
         }});
    DogPose upright = dogAt(kUprightSkull, Stance::Stand);
    upright.separateTail = true;
    dogPiece("images/s1/zagli1.png", "scene1/zagli1", 230, 130, upright, Body);
    dogPiece("images/s1/zagli1_kba.png", "scene1/zagli1_kba", 46, 14, upright, Jaw);
    add({"images/s1/zagli1_kudi.png", 35, 43, 1, "", [](Pen& p, int) {
             p.limb({{9, 34}, {21, 24}, {27, 6}}, 8, hex(0xc98a4b));
             p.dot(27, 6, 4, hex(0xf1d3a6));
         }});
    add({"images/s1/zagli_midis.png", 287, 145, 6, "", [](Pen& p, int f) {
             DogPose d = dogAt({78, 54}, Stance::Run);
             d.phase = f / 5.0;
             d.tongue = 0.8;
             drawDog(p, d, All);
         }});
    DogPose chain = dogAt(kChainSkull, Stance::Pull);
    chain.tailUp = -70;  // straight back into the cat's paws, clear of its face
    chain.tailLength = 0.6;
    DogPose body = chain;
    body.noHead = true;
    dogPiece("images/s1/zagli_tani2.png", "scene1/zagli_tani2", 240, 140, body, Body | EarBack);
    add({"images/s1/zagli_tavi2.png", 123, 76, 2, "", [](Pen& p, int f) {
             DogPose d = dogAt({61, 38}, Stance::Pull, f == 0 ? -1 : 1);
             d.headOnly = true;
             drawDog(p, d, f == 0 ? (Body | EarFront | Jaw) : (Body | EarFront));
         }});
    DogPose calling = dogAt(kChainSkull, Stance::Pull, 1);
    calling.headOnly = true;
    dogPiece("images/s1/zagli_kba2.png", "scene1/zagli_kba2", 50, 16, calling, Jaw);
    dogPiece("images/s1/zagli_kbilebi2.png", "scene1/zagli_kbilebi2", 40, 8, calling, Teeth);
    add({"images/s1/zagli_ena2.png", 38, 17, 3, "", [](Pen& p, int f) {
             p.line = 1.5;
             p.blob({{4, 2}, {20, 1}, {26.0 + 3 * f, 7}, {20, 14}, {6, 12}}, hex(0xf06a7c));
         }});
    // Tugging: the head draws back a little and the body tips back over the hind legs.
    auto pull = [chain](int f) {
        DogPose d = chain;
        d.lean = f == 0 ? 2 : 4;
        d.skull.x += f == 0 ? 1 : 2;
        d.skull.y -= f == 0 ? 4 : 6;
        return d;
    };
    add({"images/s1/zagli_qachavs.png", 194, 175, 2, "scene1/zagli_qachavs",
         [pull](Pen& p, int f) { drawDog(p, pull(f), All); }});
    add({"images/s1/zagli_e1.png", 330, 180, 1, "", [pull](Pen& p, int) {
             turnedOnPage(p, 330, 180, 0.5, 1, 686.7, 522,
                          15);  // its layout place, low enough to hold the feet
             drawDog(p, pull(1), All);
         }});
    for (int n = 2; n <= 3; ++n) {
        add({"images/s1/zagli_e" + std::to_string(n) + ".png", 242, 159, 1, "", [n](Pen& p, int) {
                 DogPose d = dogAt({67, 62}, n == 2 ? Stance::Lie : Stance::Stand);
                 d.lean = -15;
                 d.open = n != 2;
                 d.tailUp = n == 3 ? 30 : 0;
                 if (n == 2) d.skull = {77, 80};
                 drawDog(p, d, All);
             }});
    }
}

void cat() {
    const Pt head{148, 227};
    CatPose seated;
    seated.head = head;
    auto catPiece = [](const std::string& name, int w, int h, CatPose c) {
        add({"images/s1/" + name + ".png", w, h, 1, "scene1/" + name, [c](Pen& p, int) { drawCat(p, c); }});
    };
    add({"images/s1/kata_kudi.png", 58, 53, 6, "scene1/kata_kudi", [head](Pen& p, int f) {
             CatPose c;
             c.head = {head.x + 34, head.y + 58};
             c.tailOnly = true;
             c.tail = 40 + 14 * f;
             drawCat(p, c);
         }});
    CatPose body = seated;
    body.noHead = body.noTail = true;
    catPiece("kata_tani", 80, 80, body);
    CatPose face = seated;
    face.headOnly = true;
    face.noPupils = true;
    catPiece("kata_tavi", 60, 56, face);
    add({"images/s1/kata_gugebi.png", 60, 56, 1, "scene1/kata_gugebi", [head](Pen& p, int) {
             drawCatEyes(p, head, 1, -1, false, {-0.5, 0});
         }});
    add({"images/s1/kata1.png", 299, 149, 8, "", [](Pen& p, int f) {
             CatPose c;
             c.head = {76, 66};
             c.kind = f < 2 ? CatPose::Stand : CatPose::Run;
             c.mouth = f == 0 ? 1 : 0;
             c.phase = (f - 2) / 6.0;
             if (f == 0) c.head.y -= 6;
             drawCat(p, c);
         }});
    // Risen behind the dog, paws on its back; the pull frames lean back from the hind feet.
    auto hold = [](int f) {
        CatPose c;
        c.head = kChainCat;
        c.kind = CatPose::Hold;
        c.lean = f == 0 ? 0 : (f == 1 ? 6 : 10);
        c.closed = f == 2;
        return c;
    };
    add({"images/s1/kata_qachavs.png", 167, 157, 4, "scene1/kata_qachavs",
         [hold](Pen& p, int f) { drawCat(p, hold(std::min(f, 2))); }});
    CatPose calling = hold(0);
    calling.noHead = true;
    catPiece("kata_tani2", 140, 118, calling);
    add({"images/s1/kata_tavi2.png", 65, 58, 2, "", [](Pen& p, int f) {
             CatPose c;
             c.head = {32, 34};
             c.headOnly = true;
             c.face = f == 0 ? -1 : 1;
             c.mouth = f == 1 ? 0.6 : 0;
             drawCat(p, c);
         }});
    add({"images/s1/kata_e1.png", 170, 166, 1, "scene1/kata_e1",
         [hold](Pen& p, int) { drawCat(p, hold(2)); }});
    for (int n = 2; n <= 3; ++n) {
        add({"images/s1/kata_e" + std::to_string(n) + ".png", 170, 166, 1, "", [n](Pen& p, int) {
                 CatPose c;
                 c.head = {44, 64};
                 c.kind = n == 2 ? CatPose::Run : CatPose::Rise;
                 if (n == 3) c.head = {80, 36};
                 c.lean = n == 2 ? 40 : 0;
                 c.mouth = 0.8;
                 c.closed = n == 3;
                 drawCat(p, c);
             }});
    }
}

void mouse() {
    add({"images/s1/tagvi_tani.png", 87, 56, 4, "", [](Pen& p, int f) {
             MousePose m;
             m.at = {46, 50};
             m.k = 1.2;
             if (f == 3) {
                 m.noHead = true;
             } else {  // running into the hole below
                 m.face = 1;
                 m.at = {46.0 + 4 * f, 50.0 + 10 * f};
                 m.lean = 25.0 + 15 * f;
             }
             drawMouse(p, m);
         }});
    add({"images/s1/tagvi_tavi.png", 87, 56, 2, "", [](Pen& p, int f) {
             MousePose m;
             m.at = {46, 50};
             m.k = 1.2;
             m.headOnly = true;
             m.face = f == 0 ? 1 : -1;
             drawMouse(p, m);
         }});
    add({"images/s1/tagvi_tavi2.png", 49, 40, 1, "", [](Pen& p, int) {
             MousePose m;
             m.at = {35, 44};
             m.headOnly = true;
             drawMouse(p, m);
         }});
    // Running in, drawn where its run ends beside the cat's tail, so it stands up there in place.
    add({"images/s1/tagvi_midis.png", 250, 116, 1, "", [](Pen& p, int) {
             MousePose m;
             const Pt runEnd{755, 530};  // where the tale's run leaves the picture's centre
             m.at = {kChainMouse.x - runEnd.x + 250 / 2.0, kChainMouse.y - runEnd.y + 116 / 2.0};
             m.phase = 0.25;
             drawMouse(p, m);
         }});
    // Up on its hind legs, both paws on the cat's tail; leaning back from its feet as it pulls.
    auto pull = [](int f) {
        MousePose m;
        m.at = kChainMouse;
        m.up = true;
        m.arms = true;
        m.curl = true;
        m.lean = 5.0 * std::min(f, 2);
        return m;
    };
    add({"images/s1/tagvi_qachavs.png", 70, 97, 4, "scene1/tagvi_qachavs",
         [pull](Pen& p, int f) { drawMouse(p, pull(f)); }});
    add({"images/s1/tagvi_e1.png", 101, 130, 1, "scene1/tagvi_e1",
         [pull](Pen& p, int) { drawMouse(p, pull(2)); }});
    for (int n = 2; n <= 3; ++n) {
        add({"images/s1/tagvi_e" + std::to_string(n) + ".png", 101, 130, 1, "", [n](Pen& p, int) {
                 MousePose m;
                 m.at = {44, 86};
                 m.up = n != 2;
                 m.arms = true;
                 m.lean = n == 2 ? 60 : 0;
                 drawMouse(p, m);
             }});
    }
}

}  // namespace

void addStoryAnimals() {
    dog();
    cat();
    mouse();
}

}  // namespace art
