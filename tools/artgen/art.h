#pragma once
// The book's figures and scenery, drawn with the kit; each page's pictures are registered from here.

#include <functional>
#include <string>
#include <vector>

#include "kit.h"

namespace art {

class Tale;

void addAllArt();
bool addTextPictures(const Tale& tale, std::string* error);

// Page pictures, one group per file.
void addSharedArt();
void addTitleArt();
void addTitleCast();
void addStoryScenery();
void addStoryRoot();
void addStoryPeople();
void addStoryAnimals();
void addFinalArt();
void addFinalCast();
// The desktop icon, in every size of iconSizes() and as a vector picture.
void addIcon();
const std::vector<int>& iconSizes();
std::string iconFile(int size);
std::string scalableIconFile();

// Palette of the whole book.
namespace ink {
inline const Color skin = hex(0xf6c9a4), cheek = hex(0xf08a7a, 0.55), white = hex(0xffffff),
                   pupil = hex(0x2b1d14);
inline const Color leaf = hex(0x5cae3f), leafDark = hex(0x3f8a2c), soil = hex(0x8a5a34),
                   soilDark = hex(0x6b4226);
inline const Color rootBody = hex(0xf4e3b0), rootTop = hex(0xb24fa8);
}  // namespace ink

// People: the grandfather, the grandmother and the girl, drawn in any pose, part by part.
enum class Who { Grandpa, Grandma, Girl };

namespace part {
constexpr unsigned LegBack = 1, LegFront = 2, Legs = 3, Body = 4, LowerBack = 8, LowerFront = 16, Head = 32,
                   Eyes = 64, Pupils = 128, Lids = 256, Mouth = 512, UpperBack = 1024, UpperFront = 2048,
                   EyeRims = 4096;  // the eyes' outlines alone, to lie over pupils drawn on their whites
constexpr unsigned ArmBack = LowerBack | UpperBack, ArmFront = LowerFront | UpperFront,
                   Arms = ArmBack | ArmFront;
constexpr unsigned Face = Eyes | Pupils | Mouth;
constexpr unsigned All = Legs | Body | Arms | Head | Face;
}  // namespace part

struct Pose {
    Pt feet;                // ground point between the feet, page units
    double s = 1;           // size
    int face = 0;           // -1 looks left, 0 at us, 1 right
    double lean = 0;        // degrees the upper body tilts about the hips (positive: top to the right)
    double step = 0;        // degrees the legs swing apart
    double armFront = 10;   // degrees from hanging down, forward (front view: outward on the right)
    double armBack = 10;    // (front view: outward on the left)
    double elbowFront = 0;  // extra bend at the elbow, degrees
    double elbowBack = 0;
    double mouth = 0;           // 0 a smile, up to 1 wide open
    Pt look;                    // pupils' offset in units of the eye size
    bool sit = false;           // sitting on a bench: thighs forward
    bool closed = false;        // eyes closed (a happy squint)
    double headTilt = 0;        // degrees
    double lift = 0;            // body raised (a hop), units
    double lid = 1;             // how far the lids come down: 1 shut, 0.5 half
    bool armUnderHead = false;  // the front arm goes under the head, so a raised hand does not hide the face
    double reach = 1;           // arm length: a holder in the chain stretches to the one in front
};

void drawPerson(Pen& p, Who who, const Pose& pose, unsigned parts = part::All);
// Where the head's centre lands for a pose, to place face pictures.
Pt headCentre(Who who, const Pose& pose);
// A pose whose head's centre is at the point, for head pictures.
Pose headAt(Who who, Pt centre, int face);

// A jug with a spout, tilted by the angle.
void drawJug(Pen& p, double x, double y, double s, double tilt);

}  // namespace art

namespace art {

// The dog, placed by the centre of its skull; faces left unless face is 1.
namespace dogpart {
constexpr unsigned Body = 1, EarBack = 2, EarFront = 4, Jaw = 8, Teeth = 16, Tongue = 32, Lid = 64;
constexpr unsigned All = Body | EarBack | EarFront | Jaw | Teeth | Tongue;
}  // namespace dogpart
enum class Stance { Sit, Stand, Run, Lie, Pull };
struct DogPose {
    Pt skull;
    double k = 1;
    int face = -1;
    Stance stance = Stance::Sit;
    double phase = 0;     // 0..1 through a stride
    double lean = 0;      // degrees, the body tilts (pulling)
    double tongue = 0.5;  // how far the tongue hangs
    bool open = false;    // mouth wide open (calling, barking)
    bool separateTail = false;
    double tailUp = 0;  // degrees
    double tailLength = 1;
    bool noHead = false, headOnly = false;
};
void drawDog(Pen& p, const DogPose& pose, unsigned parts = dogpart::All);
// The dog's tongue alone, hanging from the top right of its picture.
void drawDogTongue(Pen& p, double w, double h, double length);

// The cat, placed by the centre of its head; faces left unless face is 1.
struct CatPose {
    Pt head;
    double k = 1;
    int face = -1;
    enum Kind { Sit, Stand, Run, Pull, Rise, Hold } kind = Sit;  // Hold: risen, paws on the one in front
    double phase = 0;
    double mouth = 0;  // open
    double lean = 0;
    double tail = 0;  // tail swing, degrees
    bool headOnly = false, noHead = false, noTail = false, noPupils = false, tailOnly = false, closed = false;
    Pt look;
};
void drawCat(Pen& p, const CatPose& pose);
void drawCatEyes(Pen& p, Pt head, double k, int face, bool closed, Pt look);

// The mouse, placed by its middle on the ground line.
struct MousePose {
    Pt at;
    double k = 1;
    int face = -1;
    double phase = 0;
    bool headOnly = false, noHead = false, up = false, arms = false;
    bool curl = false;  // the tail curls up behind it, in a picture too narrow for it stretched out
    double lean = 0;
};
void drawMouse(Pen& p, const MousePose& pose);

}  // namespace art

namespace art {

// The giant root: a turnip with a purple crown, placed by its body's centre.
struct RootLook {
    Pt c;
    double rx = 120, ry = 105;
    double tilt = 0;    // degrees, about the pivot
    Pt pivot;           // point the tilt turns about
    bool face = false;  // eyes and mouth drawn on the body
    double mouth = 0;   // 0 smile, 1 laughing wide
    bool eyesClosed = false;
    bool tail = true;          // the thin root at the bottom
    double leaves = 1;         // size of the crown of leaves, 0 for none
    double leafLean = 0;       // degrees the crown leans
    bool uprightFace = false;  // the face stays level however the body lies
    double crownLine = 0;  // how far up (a fraction of ry, negative) the purple crown ends: the face's top
};
void drawTurnip(Pen& p, const RootLook& r);
void drawLeaf(Pen& p, Pt base, Pt tip, double width);
// The same leaf with the stem's round end stopping at the base, where the leaf's picture ends.
void drawLeafUpTo(Pen& p, Pt base, Pt tip, double width);
// A little root: n picks its kind (carrot, radish, beet, turnip), drawn in a w x h picture.
void drawLittleRoot(Pen& p, int n, double w, double h, double hop);

}  // namespace art

namespace art {

// Scenery shared by the pages.
double chance(unsigned& seed);  // 0..1, the same sequence for the same seed
void drawSkyGradient(Pen& p, double w, double h, Color top, Color bottom);
// The gradient runs from yTop to yBottom and keeps its end colours beyond them, over the rectangle.
void drawSkyBetween(Pen& p, double yTop, double yBottom, Color top, Color bottom, double x, double y,
                    double w, double h);
void drawSun(Pen& p, double x, double y, double r);
void drawCloud(Pen& p, double cx, double cy, double s);
// With REACH, the hills run on that far past both ends, for the screen's side margins.
void drawHills(Pen& p, double w, double y, double height, Color c, unsigned seed, double bottom,
               double reach = 0);
// A wider screen than the content area's shows this much past each of its sides.
constexpr double kEdgeWidth = 128;
// The pictures LAYER_kide1 and LAYER_kide2 of PAGE's layout (images/DIR/), left and right of the layer
// of that name and H high, drawn by DRAW in page units as the layer itself is; each reaches OVERLAP
// units under the layer, which lies over it, so the two meet without a gap at any scale.
void addEdges(const std::string& dir, const std::string& page, const std::string& layer, int h,
              std::function<void(Pen&)> draw, double overlap = 4);
void drawTree(Pen& p, double x, double y, double s);
void drawHouse(Pen& p, double x, double y, double s);
void drawFence(Pen& p, double x0, double x1, double y, double h);
// A soft dark ellipse on the ground under a figure, centred at (x, y).
void drawContactShadow(Pen& p, double x, double y, double rx, double ry);
// With RAGGED, the blades' feet rise and fall along the band by up to that much, in clumps.
void drawGrass(Pen& p, double x0, double x1, double y, double h, unsigned seed, Color c, double density = 1,
               double ragged = 0);
void drawFlower(Pen& p, double x, double y, double s, Color petals);
// Soil below a contour running left to right, down to the bottom.
void drawSoil(Pen& p, const std::vector<Pt>& contour, double bottom, Color c, unsigned seed);
void drawHen(Pen& p, double x, double y, double s, Color body, bool legsOnly, bool bodyOnly);
void drawRooster(Pen& p, double x, double y, double s);

}  // namespace art
