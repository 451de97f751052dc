// The three people of the tale. Figure space: origin at the feet, y down, looking to +x.
#include <cmath>

#include "art.h"

namespace art {

namespace {

// Proportions and colours of one person in figure units, before Pose::s scales them. The heights
// stack up from the feet: Grandpa's head centre stands 88 + 74 + 6 + 37 = 205 above the ground
// when he is upright.
struct Build {
    double leg, torso, neck, headR, shoulders, hips;
    // Chooses more than the garment: legs get thinner and lose the trouser colour, and the belt
    // and buttons give way to an apron or a collar.
    bool skirt;
    Color top, bottom, shoes, hair, sleeve;
};

Build build(Who who) {
    switch (who) {
        case Who::Grandpa:
            return {88,
                    74,
                    6,
                    37,
                    62,
                    52,
                    false,
                    hex(0x4f86c6),
                    hex(0x8a5b34),
                    hex(0x3b2a20),
                    hex(0xeeeeee),
                    hex(0x4f86c6)};
        // headR also tells the two skirted builds apart: drawTorso takes more than 34.5 as this
        // one, against the girl's 34, so new values must stay on their sides of that limit.
        case Who::Grandma:
            return {92,
                    70,
                    5,
                    35,
                    56,
                    70,
                    true,
                    hex(0x3f9a6a),
                    hex(0x2f7d57),
                    hex(0x7a4a2a),
                    hex(0xc9c9c9),
                    hex(0x3f9a6a)};
        case Who::Girl:
            // Leaves the switch for the return at the end, so that every path returns a build.
            break;
    }
    return {52,           44, 4, 34, 40, 44, true, hex(0xf28cb1), hex(0xf06a9a), hex(0xd33a3a), hex(0x8a4b24),
            hex(0xf28cb1)};
}

double rad(double d) { return d * M_PI / 180.0; }

// The figure's transform to the page, up to the hips.
cairo_matrix_t figureMatrix(const Pose& pose) {
    cairo_matrix_t m;
    // y grows downwards, so the lift is subtracted to raise the figure.
    cairo_matrix_init_translate(&m, pose.feet.x, pose.feet.y - pose.lift);
    // Looking left is a mirror image of looking right. The drawing code below therefore only
    // handles a front view (face 0) and a view towards +x.
    cairo_matrix_scale(&m, pose.s * (pose.face < 0 ? -1 : 1), pose.s);
    return m;
}

// Negative y is up. Sitting lowers the hips to 0.55 of the leg: Grandpa's go from -88 to -48.4.
Pt hipPoint(const Build& b, const Pose& pose) { return {0, pose.sit ? -b.leg * 0.55 : -b.leg}; }

// Transform of the upper body: about the hips, by the lean.
cairo_matrix_t upperMatrix(const Build& b, const Pose& pose) {
    cairo_matrix_t m = figureMatrix(pose);
    Pt hip = hipPoint(b, pose);
    cairo_matrix_translate(&m, hip.x, hip.y);
    // The mirror in figureMatrix also reverses turns. Negating the lean cancels that, so a
    // positive lean tips the body to the right of the page whichever way the figure looks.
    cairo_matrix_rotate(&m, rad(pose.face < 0 ? -pose.lean : pose.lean));
    return m;
}

Pt apply(const cairo_matrix_t& m, Pt p) {
    cairo_matrix_transform_point(&m, &p.x, &p.y);
    return p;
}

// Offset of a limb's end, with the angle measured from straight down: 0 hangs, 90 points to +x. 30
// degrees and length 10 give about {5, 8.66}, or {-5, 8.66} mirrored.
Pt down(double degrees, double length, bool mirror) {
    double x = length * std::sin(rad(degrees));
    return {mirror ? -x : x, length * std::cos(rad(degrees))};
}

struct Arm {
    Pt shoulder, elbow, hand;
};

// Joints of one arm in upper body space, where the origin is the hips. The back arm is mirrored
// only in the front view, so that equal angles spread both arms outwards; from the side both swing
// the same way.
Arm armOf(const Build& b, const Pose& pose, bool front) {
    bool sideways = pose.face != 0;
    // From the side both shoulders lie near the middle of the body; from the front they are half
    // the shoulder width out, 31 each way for Grandpa.
    double sx = sideways ? (front ? 0.08 : -0.04) * b.shoulders : (front ? 0.5 : -0.5) * b.shoulders;
    Pt shoulder{sx, -b.torso + 9};
    double angle = front ? pose.armFront : pose.armBack;
    double bend = front ? pose.elbowFront : pose.elbowBack;
    bool mirror = !sideways && !front;
    // Length of the upper arm and of the forearm alike, so reach stretches both: 74 * 0.52 = 38.48
    // for Grandpa at reach 1.
    double half = b.torso * 0.52 * pose.reach;
    Pt e = down(angle, half, mirror);
    Pt elbow{shoulder.x + e.x, shoulder.y + e.y};
    // The bend is added to the upper arm's angle, so 0 keeps the arm straight.
    Pt h = down(angle + bend, half, mirror);
    return {shoulder, elbow, {elbow.x + h.x, elbow.y + h.y}};
}

void drawArm(Pen& p, const Build& b, const Pose& pose, bool front, unsigned parts) {
    Arm a = armOf(b, pose, front);
    double w = b.shoulders * 0.27;
    Color sleeve = front ? b.sleeve : shade(b.sleeve, 0.85);
    bool upper = parts & (front ? part::UpperFront : part::UpperBack);
    bool lower = parts & (front ? part::LowerFront : part::LowerBack);
    // Either half can be drawn alone. Both use the same elbow from armOf, so halves drawn at
    // different times still meet, and the hand goes with the lower half.
    if (upper && lower) {
        p.limb({a.shoulder, a.elbow, a.hand}, w, sleeve);
    } else if (upper) {
        p.limb({a.shoulder, a.elbow}, w, sleeve);
    } else if (lower) {
        p.limb({a.elbow, a.hand}, w, sleeve);
    }
    if (lower) p.circle(a.hand.x, a.hand.y, w * 0.62, ink::skin);
}

void drawLeg(Pen& p, const Build& b, const Pose& pose, bool front) {
    Pt hip = hipPoint(b, pose);
    double w = b.hips * (b.skirt ? 0.24 : 0.34);
    // Feet and hips are spread only in the front view; from the side both legs start at the same
    // point and the step parts them.
    double x = pose.face == 0 ? (front ? 0.22 : -0.22) * b.hips : 0;
    Color trouser = b.skirt ? ink::skin : (front ? b.bottom : shade(b.bottom, 0.85));
    if (b.skirt && pose.face != 0) trouser = hex(0xffffff);  // stockings
    Pt knee, foot;
    if (pose.sit) {
        // The thigh lies level, half a leg forward, and the shin drops to just above the ground.
        knee = {b.leg * 0.5, hip.y};
        foot = {b.leg * 0.5 + (front ? 4 : -4), -4};
        p.limb({{x, hip.y}, knee, foot}, w, trouser);
    } else {
        // Each leg takes half of the step, in opposite directions: a step of 40 swings them to 20
        // and -20 degrees.
        double swing = (front ? 0.5 : -0.5) * pose.step;
        // Six units short of the ground, which leaves room for the shoe drawn round the foot.
        Pt d = down(swing, b.leg - 6, false);
        foot = {x + d.x, hip.y + d.y};
        // Halfway down the leg, pushed a little forward in the side view so that the knee shows.
        knee = {x + d.x * 0.5 + (pose.face != 0 ? 3 : 0), hip.y + d.y * 0.5};
        p.limb({{x, hip.y}, knee, foot}, w, trouser);
    }
    double toe = pose.face == 0 ? (front ? 4 : -4) : 9;
    p.ellipse(foot.x + toe, foot.y + 2, w * 0.85 + 3, w * 0.45 + 1, front ? b.shoes : shade(b.shoes, 0.85));
}

// Draws in upper body space: the hips are at y 0 and the shoulders at -t. The skirt goes down
// first, so the top covers its waist, and the belt, apron or collar lies over both.
void drawTorso(Pen& p, const Build& b, const Pose& pose) {
    double t = b.torso, w = b.shoulders, h = b.hips;
    bool side = pose.face != 0;
    if (b.skirt) {
        // Standing, the grandmother's skirt is 92 * 0.78, about 72 long, and the girl's 52 * 0.55,
        // about 29.
        double len = pose.sit ? b.leg * 0.5 : b.leg * (b.headR > 34.5 ? 0.78 : 0.55);
        double flare = h * (side ? 0.55 : 0.62);
        if (pose.sit) {
            p.blob({{-h * 0.45, -6}, {h * 0.1 + b.leg * 0.55, -10}, {b.leg * 0.6, 14}, {-h * 0.4, 12}},
                   b.bottom);
        } else {
            p.blob({{-h * 0.3, -t * 0.25}, {h * 0.3, -t * 0.25}, {flare, len}, {0, len + 4}, {-flare, len}},
                   b.bottom, 0.7);
        }
    }
    std::vector<Pt> body = side ? std::vector<Pt>{{-w * 0.42, 0}, {-w * 0.45, -t * 0.55}, {-w * 0.3, -t},
                                                  {w * 0.28, -t}, {w * 0.55, -t * 0.45},  {w * 0.42, 0}}
                                : std::vector<Pt>{{-h * 0.48, 0}, {-w * 0.52, -t * 0.8}, {-w * 0.3, -t},
                                                  {w * 0.3, -t},  {w * 0.52, -t * 0.8},  {h * 0.48, 0}};
    p.blob(body, b.top, 0.8);
    if (!b.skirt) {  // belt and buttons
        p.stroke({{-w * 0.44, -4}, {w * 0.46, -4}}, 5, shade(b.bottom, 0.6), false);
        for (int i = 0; i < 3; ++i) p.dot(side ? w * 0.3 : 0, -t * (0.3 + 0.22 * i), 2.5, hex(0xffffff));
    } else if (b.headR > 34.5) {  // the grandmother's apron
        double ax = side ? w * 0.18 : 0;
        p.blob({{ax - w * 0.3, -t * 0.3},
                {ax + w * 0.3, -t * 0.3},
                {ax + w * 0.4, b.leg * 0.6},
                {ax - w * 0.4, b.leg * 0.6}},
               hex(0xfdf6e8), 0.6);
    } else {  // the girl's collar
        p.ellipse(side ? w * 0.1 : 0, -t + 4, w * 0.3, 6, hex(0xffffff));
    }
}

// Centre of eye i, with the head's centre as origin and r its radius. Whites, rims, pupils, lids,
// cheeks and Grandpa's brows all start from here, so moving an eye moves them together. For the
// girl seen from the front it gives x of about -12 and 12.
Pt eyeAt(const Pose& pose, double r, int i) {
    if (pose.face == 0) return {(i == 0 ? -0.36 : 0.36) * r, -0.06 * r};
    return {(i == 0 ? 0.0 : 0.5) * r, -0.06 * r};
}

// The order of drawing decides what covers what: scarf or braids, then ears and skin, then hair,
// beard, cheeks and nose, and the eyes and mouth last. Without part::Head the eye and mouth layers
// are drawn alone, at the same places.
void drawHead(Pen& p, Who who, const Build& b, const Pose& pose, unsigned parts) {
    double r = b.headR;
    bool side = pose.face != 0;
    double fx = side ? 0.3 * r : 0;  // the face's centre line
    if (parts & part::Head) {
        if (who == Who::Grandma) {  // the scarf, behind and around the face
            p.blob({{-r * 1.15, 0},
                    {-r, -r * 1.05},
                    {0, -r * 1.3},
                    {r * 1.05, -r * 0.95},
                    {r * 1.15, r * 0.2},
                    {fx + r * 0.3, r * 1.2},
                    {fx - r * 0.3, r * 1.2}},
                   hex(0xd8413a));
            p.ellipse(fx, r * 1.12, r * 0.22, r * 0.16, hex(0xd8413a));
        }
        if (who == Who::Girl) {  // braids
            for (int s : {-1, 1}) {
                double bx = side ? (s < 0 ? -r * 0.85 : r * 0.55) : s * r * 0.95;
                p.limb({{bx, 0}, {bx + s * 4, r * 0.7}, {bx + s * 2, r * 1.1}}, r * 0.28, b.hair);
                p.ellipse(bx + s * 2, r * 1.1, r * 0.22, r * 0.14, hex(0xf45b8c));
            }
        }
        if (side)
            p.ellipse(-r * 0.15, r * 0.05, r * 0.22, r * 0.28, ink::skin);  // ear
        else
            for (int s : {-1, 1}) p.ellipse(s * r * 0.95, r * 0.05, r * 0.2, r * 0.26, ink::skin);
        p.ellipse(side ? r * 0.08 : 0, 0, r * (side ? 0.98 : 1), r, ink::skin);
        if (who == Who::Grandpa) {
            for (int s : {-1, 1}) {  // white tufts over the ears
                // From the side only the tuft behind the face is seen.
                if (side && s > 0) continue;
                double tx = side ? -r * 0.55 : s * r * 0.78;
                p.blob({{tx - 8, -r * 0.4}, {tx + 8, -r * 0.45}, {tx + 10, -r * 0.05}, {tx - 6, r * 0.05}},
                       b.hair);
            }
            p.blob({{fx - r * 0.75, r * 0.15},
                    {fx - r * 0.1, r * 0.1},
                    {fx + r * 0.8, r * 0.2},
                    {fx + r * 0.6, r * 1.0},
                    {fx, r * 1.45},
                    {fx - r * 0.55, r * 1.0}},
                   hex(0xf3f3f3));  // beard
            for (int i = 0; i < 2; ++i) {
                Pt e = eyeAt(pose, r, i);
                p.stroke({{e.x - r * 0.18, e.y - r * 0.28}, {e.x + r * 0.18, e.y - r * 0.33}}, 5,
                         hex(0xdddddd));
            }
        }
        if (who == Who::Grandma) {
            p.blob({{-r * 0.8, -r * 0.45}, {0, -r * 0.95}, {r * 0.85, -r * 0.45}, {r * 0.2, -r * 0.55}},
                   b.hair);
            // Small yellow dots scattered over the scarf: a pair of white ovals read as eyes.
            const Pt dots[] = {{-0.95, -0.7}, {-0.55, -1.05}, {0.05, -1.2},
                               {0.6, -1.05},  {0.98, -0.6},   {-1.05, -0.25}};
            for (const Pt& d : dots) p.dot(r * d.x + (side ? r * 0.1 : 0), r * d.y, r * 0.065, hex(0xffd75e));
        }
        if (who == Who::Girl) {
            p.blob({{-r * 1.02, -r * 0.05},
                    {-r * 0.8, -r * 0.9},
                    {0, -r * 1.12},
                    {r * 0.85, -r * 0.85},
                    {r * 1.05, -r * 0.1},
                    {r * 0.6, -r * 0.55},
                    {0, -r * 0.5},
                    {-r * 0.6, -r * 0.5}},
                   b.hair);  // hair and fringe
            p.ellipse(r * 0.3, -r * 1.02, r * 0.3, r * 0.16, hex(0xf45b8c));
        }
        for (int i = 0; i < 2; ++i) {  // cheeks
            Pt e = eyeAt(pose, r, i);
            if (side && i == 0) e.x -= r * 0.1;
            p.dot(e.x, e.y + r * 0.42, r * 0.16, ink::cheek);
        }
        // In the side view the nose sits on the rim of the head, so that it breaks the outline of
        // the profile.
        double nx = side ? r * 0.95 : 0;
        p.ellipse(nx, r * 0.2, r * (who == Who::Girl ? 0.1 : 0.17), r * (who == Who::Girl ? 0.09 : 0.15),
                  shade(ink::skin, 0.93));
        if (who == Who::Grandpa)
            p.blob({{nx - r * 0.5, r * 0.42}, {nx, r * 0.3}, {nx + r * 0.35, r * 0.45}, {nx, r * 0.52}},
                   hex(0xf3f3f3));
    }
    double big = who == Who::Girl ? 1.25 : 1;
    for (int i = 0; i < 2; ++i) {
        Pt e = eyeAt(pose, r, i);
        double rx = r * 0.14 * big, ry = r * 0.18 * big;
        // Closed eyes are a single curved stroke that stands in for the whites, and the rest of
        // the eye's layers are skipped.
        if (pose.closed && (parts & part::Eyes)) {
            p.stroke({{e.x - rx, e.y}, {e.x, e.y - ry * 0.6}, {e.x + rx, e.y}}, 2.5, ink::pupil);
            continue;
        }
        if (parts & part::Eyes) p.ellipse(e.x, e.y, rx, ry, ink::white);
        if (parts & part::EyeRims) {
            // An arc is joined to any point left in the current path, so the path is emptied
            // first.
            cairo_new_path(p.cr);
            cairo_save(p.cr);
            cairo_translate(p.cr, e.x, e.y);
            cairo_scale(p.cr, rx, ry);
            cairo_arc(p.cr, 0, 0, 1, 0, 2 * M_PI);
            // The scale turned the unit circle into an ellipse; it is undone before the stroke, or
            // the line's width would be stretched with it.
            cairo_restore(p.cr);
            setColor(p.cr, shade(ink::white, 0.45));  // the outline the whites have
            cairo_set_line_width(p.cr, p.line);
            cairo_stroke(p.cr);
        }
        if (parts & part::Pupils) {
            // look shifts the pupil by up to half the eye's width radius at 1, and less up and
            // down. From the side it also sits further forward.
            p.dot(e.x + pose.look.x * rx * 0.5 + (side ? rx * 0.3 : 0),
                  e.y + pose.look.y * ry * 0.4 + ry * 0.15, rx * 0.62, ink::pupil);
            p.dot(e.x + rx * 0.2, e.y - ry * 0.1, rx * 0.2, ink::white);
        }
        if (parts & part::Lids) {
            // Lower edge of the lid: lid 0 puts it 2 above the eye, 0.5 at the centre and 1 at 2
            // below it. The clip lets a skin coloured ellipse show only down to this edge.
            double bottom = e.y - ry - 2 + (2 * ry + 4) * pose.lid;
            cairo_save(p.cr);
            cairo_rectangle(p.cr, e.x - rx - 4, e.y - ry - 4, 2 * rx + 8, bottom - (e.y - ry - 4));
            cairo_clip(p.cr);
            p.ellipse(e.x, e.y, rx + 1.5, ry + 1.5, shade(ink::skin, 0.96));
            // Ends the clip, which would otherwise cut the lash line drawn along the edge.
            cairo_restore(p.cr);
            double y = bottom - ry * 0.3;
            p.stroke({{e.x - rx, y - ry * 0.2}, {e.x, y + ry * 0.15}, {e.x + rx, y - ry * 0.2}}, 2.2,
                     ink::pupil);
        }
    }
    if (parts & part::Mouth) {
        double mx = side ? r * 0.55 : 0, my = r * (who == Who::Grandpa ? 0.62 : 0.5);
        // Nearly shut mouths are drawn as a smile. An open one grows with the value, from a little
        // over 0.066 of the head's radius in height to 0.18 at 1.
        if (pose.mouth > 0.05)
            p.ellipse(mx, my, r * 0.16, r * 0.12 * (0.5 + pose.mouth), hex(0xa8323a));
        else
            p.stroke({{mx - r * 0.18, my - 2}, {mx, my + 3}, {mx + r * 0.18, my - 2}}, 2.5, hex(0x8a2b2b));
    }
}

}  // namespace

// Draws the chosen parts from back to front in two spaces: the legs in figure space, then body,
// arms and head in the space that leans about the hips. A lean thus leaves the feet in place.
void drawPerson(Pen& p, Who who, const Pose& pose, unsigned parts) {
    Build b = build(who);
    cairo_t* cr = p.cr;
    double oldLine = p.line;
    // The figure's scale also scales line widths, so dividing by it keeps outlines 2.5 wide at
    // every size.
    p.line = 2.5 / pose.s;
    cairo_save(cr);
    cairo_matrix_t m = figureMatrix(pose);
    cairo_transform(cr, &m);
    // A soft shadow on the ground under a figure that stands, so it stands on the ground rather
    // than lying pasted on it; it stays put when the figure hops.
    if ((parts & part::LegBack) && !pose.sit) drawContactShadow(p, 0, pose.lift - 0.5, b.hips * 0.9, 3);
    if (parts & part::LegBack) drawLeg(p, b, pose, false);
    if (parts & part::LegFront) drawLeg(p, b, pose, true);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_matrix_t u = upperMatrix(b, pose);
    cairo_transform(cr, &u);
    // From the side the back arm is hidden behind the body, so it goes first; from the front it
    // lies over the body like the other arm.
    if ((parts & part::ArmBack) && pose.face != 0) drawArm(p, b, pose, false, parts);
    if (parts & part::Body) drawTorso(p, b, pose);
    if ((parts & part::ArmBack) && pose.face == 0) drawArm(p, b, pose, false, parts);
    if ((parts & part::ArmFront) && pose.armUnderHead) drawArm(p, b, pose, true, parts);
    cairo_save(cr);
    // The origin moves to the head's centre before the turn, so a tilt leaves that centre in place
    // and headCentre can ignore it.
    cairo_translate(cr, 0, -(b.torso + b.neck + b.headR));
    cairo_rotate(cr, rad(pose.headTilt));
    drawHead(p, who, b, pose, parts & (part::Head | part::Face | part::Lids | part::EyeRims));
    cairo_restore(cr);
    if ((parts & part::ArmFront) && !pose.armUnderHead) drawArm(p, b, pose, true, parts);
    cairo_restore(cr);
    p.line = oldLine;
}

// Uses the same transform and offset as drawPerson; a change to either has to be made in both.
Pt headCentre(Who who, const Pose& pose) {
    Build b = build(who);
    return apply(upperMatrix(b, pose), {0, -(b.torso + b.neck + b.headR)});
}

// Finds where the head of a fresh pose falls and shifts the feet by the difference, which relies
// on a fresh pose having its feet at the origin. Changing the scale, lean, lift or sitting
// afterwards moves the head off the centre.
Pose headAt(Who who, Pt centre, int face) {
    Pose p;
    p.face = face;
    Pt h = headCentre(who, p);
    p.feet = {centre.x - h.x, centre.y - h.y};
    return p;
}

// The jug turns about (x, y), near the middle of its body. Handle and spout are drawn first, so
// the body covers their inner ends.
void drawJug(Pen& p, double x, double y, double s, double tilt) {
    p.save();
    p.move(x, y);
    p.turn(tilt);
    p.scale(s, s);
    double old = p.line;
    p.line = 2.5 / s;
    p.limb({{-14, -8}, {-22, 0}, {-14, 10}}, 4, hex(0x4d8fcc));        // handle
    p.poly({{14, -6}, {30, -14}, {31, -10}, {16, 2}}, hex(0x4d8fcc));  // spout
    p.blob({{-14, -16}, {14, -16}, {18, 6}, {10, 18}, {-10, 18}, {-18, 6}}, hex(0x5ba4e0));
    p.ellipse(0, -16, 13, 4, hex(0x2e5f8f));
    p.stroke({{-12, 4}, {12, 4}}, 3, hex(0xffffff, 0.7), false);
    p.line = old;
    p.restore();
}

}  // namespace art
