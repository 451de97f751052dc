// The placements the tale itself fixes (start places, walk targets, pivots, poses, sheet sizes)
// are in the layout files exactly.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "shell/layout.h"

namespace {

using kuprevi::Layout;
using kuprevi::Placement;

// Loads a page's layout on first use and hands out the same object from then on, so the many
// parameterised tests don't parse a file again for each row. The references stay good while other
// pages are added, because a std::map does not move its elements on insertion; a container that
// relocates them would leave callers with dangling references.
const Layout& page(const std::string& name) {
    static std::map<std::string, Layout> pages;
    auto it = pages.find(name);
    if (it == pages.end()) {
        std::string error;
        // The path starts at the source directory fixed when the test is built, so the tests find
        // the layouts whatever directory they are run from. For "scene1" it ends in
        // /assets/layout/scene1.json.
        auto layout =
            Layout::load(std::string(KUPREVI_SOURCE_DIR) + "/assets/layout/" + name + ".json", &error);
        // A reference can't stand for "no layout", so a failed load throws with the reader's own
        // line as its message. Nothing is stored in that case, and the next test that asks for the
        // page tries the file again and fails with the same reason.
        if (!layout) throw std::runtime_error(error);
        // The layout is moved into the map, and emplace returns the iterator to the new element as
        // the first of its pair, so both paths end at the same return.
        it = pages.emplace(name, std::move(*layout)).first;
    }
    return it->second;
}

// Translates the short keys of the tables below into members of Placement. Everything comes back
// as a double, whole-number members included, so that one comparison serves all numeric keys. A
// key added to a table needs a line here, unless it is a text key such as "file", which the test
// compares by itself.
double field(const Placement& p, const std::string& key) {
    if (key == "x") return p.x;
    if (key == "y") return p.y;
    if (key == "ax") return p.ax;
    if (key == "ay") return p.ay;
    if (key == "sx") return p.sx;
    if (key == "sy") return p.sy;
    if (key == "rotation") return p.rotation;
    // An absent width or height reads as -1, which no row expects. A row with width=1024 then
    // fails with a plain mismatch, -1 against 1024, when the layout gives no width.
    if (key == "width") return p.width.value_or(-1);
    if (key == "height") return p.height.value_or(-1);
    // The size of a single frame, not of the sheet: a row with fw=299 and frames=8 describes a
    // strip 2392 pixels wide.
    if (key == "fw") return p.frameW;
    if (key == "fh") return p.frameH;
    if (key == "frames") return p.frames;
    // Not to be confused with "width" and "height" above: these read the rectangle's own size, as
    // in cbKata's w=130 h=100. Using one pair for the other in a row compares a different member.
    if (key == "w") return p.rectW;
    if (key == "h") return p.rectH;
    // A misspelt key in a table stops its test with the key's name, instead of comparing some
    // default number and perhaps passing.
    throw std::runtime_error("no field " + key);
}

// One row of expectations about one object. An object may have several rows, such as one for its
// numbers and one for its picture; each row becomes a test of its own, so a failure in one doesn't
// hide the others. Members a row leaves out are not checked.
struct Fixed {
    // The layout file's name without its folder and extension, as page() takes it.
    const char* page;
    const char* name;
    // Pairs are split at white space, so neither a key nor a value can contain a space, and there
    // must be none around the equals sign.
    const char* values;  // "x=512 y=288 ..." or "file=images/..."
};

// Scene 0, the title page.
const Fixed kTitle[] = {
    {"scene0", "background", "x=512 y=288 width=1024 height=768"},
    {"scene0", "qatami1Cont", "w=200 h=100"},
    {"scene0", "qatami2Cont", "w=200 h=100"},
    {"scene0", "qatami1", "ax=0.5 ay=0.9"},
    {"scene0", "qatami2", "ax=0.5 ay=0.9"},
    {"scene0", "balaxi1", "x=512 y=596 ax=0.5 ay=1"},
    {"scene0", "balaxi2", "x=512 y=596 ax=0.5 ay=1"},
    {"scene0", "chiamaiaCont", "x=512 y=432 ay=1 w=100 h=40 sx=1"},
    {"scene0", "chiamaia2Cont", "x=550 y=432 ay=1 w=100 h=40 sx=0.5 sy=0.5"},
    {"scene0", "chiamaia3Cont", "x=100 y=432 ay=1 w=100 h=40 sx=0.6"},
    {"scene0", "chiamaia4Cont", "x=300 y=432 ay=1 w=100 h=40 sx=0.4"},
    {"scene0", "zoliani1Cont", "x=200 y=432 ay=1 w=100 h=80 sx=1"},
    {"scene0", "zoliani2Cont", "x=700 y=432 ay=1 w=100 h=80 sx=1"},
    {"scene0", "zoliani3Cont", "x=800 y=432 ay=1 w=100 h=80 sx=0.5"},
    {"scene0", "chia1Cont", "x=400 y=432 ay=1 w=100 h=100 sx=1"},
    {"scene0", "chia2Cont", "x=620 y=432 ay=1 w=100 h=100 sx=0.7"},
    {"scene0", "chia3Cont", "x=910 y=432 ay=1 w=100 h=100 sx=1"},
    {"scene0", "chia4Cont", "x=1035 y=432 ay=1 w=100 h=100 sx=1"},
    {"scene0", "chia5Cont", "x=0 y=432 ay=1 w=100 h=100 sx=0.7"},
    {"scene0", "mceri1_fexebi1", "x=0"},
    {"scene0", "mceri1_fexebi2", "x=6"},
    {"scene0", "mceri5_fexebi1", "x=20"},
    {"scene0", "mceri5_fexebi2", "x=12"},
    {"scene0", "mceri8_fexebi1", "x=8"},
    {"scene0", "mceri8_fexebi2", "x=0"},
    {"scene0", "mceri9_fexebi1", "x=-5"},
    {"scene0", "mceri9_fexebi2", "x=3"},
    {"scene0", "mceri12_fexebi1", "x=3"},
    {"scene0", "mceri12_fexebi2", "x=-5"},
    {"scene0", "mceri8_fexebi1", "file=images/s0/mceri_fexebi3.png"},
    {"scene0", "chia3", "file=images/s0/chia1.png"},
    {"scene0", "kuprevi_gugebi", "x=525 y=433"},
    {"scene0", "kuprevi2", "sx=1.242 sy=1.242 fw=512 fh=369 frames=4"},
    {"scene0", "ground", "x=512 y=576 width=1024"},
    {"scene0", "ground2", "x=512 y=576 width=1024"},
    {"scene0", "kata", "sheet=images/s1/kata1.png"},
    {"scene0", "kata", "fw=299 fh=149 frames=8 sx=-1.1 sy=1.1"},
    {"scene0", "cbKata", "w=130 h=100"},
    {"scene0", "babu_tvalebi", "fw=53 fh=20 frames=2"},
    {"scene0", "zagli_ena", "fw=31 fh=19 frames=4 ax=1 ay=1"},
    {"scene0", "qochori1", "ax=1 ay=0.5"},
    {"scene0", "qochori2", "ax=1 ay=1"},
    {"scene0", "qochori3", "ax=0 ay=1"},
    {"scene0", "qochori4", "ax=0 ay=0"},
    {"scene0", "bebo_xeli1", "ax=0 ay=0"},
    {"scene0", "bebo_xeli2", "ax=1 ay=0"},
    {"scene0", "babu_xeli1", "ax=0.75 ay=0.2"},
    {"scene0", "babu_xeli2", "ax=0.25 ay=0.2"},
    {"scene0", "zagli_kuri1", "ax=0.5 ay=0"},
    {"scene0", "zagli_kuri2", "ax=0.5 ay=0"},
    {"scene0", "zagli_kuri2", "file=images/s0/zagli_kuri.png"},
    {"scene0", "zagli_kba", "ax=1 ay=0.5"},
    {"scene0", "zagli_kbilebi", "ax=1 ay=0.5"},
    {"scene0", "nergebi", "ay=1"},
    {"scene0", "satauri", "x=512 sx=0.9 sy=0.9"},
    {"scene0", "satauri_balaxi", "x=512 sx=0.9 sy=0.9"},
    {"scene0", "info", "y=288 sx=1.5 sy=1.5"},
    {"scene0", "xma", "y=378 sx=1.5 sy=1.5"},
    {"scene0", "xma_xazi", "y=378 sx=0.6 sy=0.6"},
    {"scene0", "xma_xazi", "file=images/s0/redline.png"},
    {"scene0", "texsti", "y=478 width=73 height=62"},
    {"scene0", "texsti", "file=images/s0/teqsti.png"},
    {"scene0", "texsti_xazi", "y=478 sx=0.6 sy=0.6"},
    {"scene0", "like", "file=images/s0/facebook.png"},
    {"scene0", "titrebi", "x=512 y=288 width=1024 height=768"},
};

// Scene 1, the story page.
const Fixed kStory[] = {
    {"scene1", "ca", "x=512 width=1024 height=768"},
    {"scene1", "background", "x=512 width=1024 height=768"},
    {"scene1", "grubeli1", "x=1024"},
    {"scene1", "grubeli2", "x=300"},
    {"scene1", "grubeli2", "file=images/s1/grubeli.png"},
    {"scene1", "mamali", "ax=0.5 ay=1 rotation=15"},
    {"scene1", "text", "x=5 y=5 ax=0 ay=0"},
    {"scene1", "text", "file=images/s1/s1text1.png"},
    {"scene1", "s1text1", "x=5 y=15 ax=0 ay=0"},
    {"scene1", "s1text6", "x=5 y=15 ax=0 ay=0"},
    {"scene1", "s1text4", "file=images/s1/s1text4.png"},
    {"scene1", "ground2", "x=1024 y=576 ax=1 ay=0.5"},
    {"scene1", "ground", "x=512 y=576 width=1024"},
    {"scene1", "ground3", "width=1014 height=93"},
    {"scene1", "cbQachva", "x=664 y=447 w=200 h=160"},
    {"scene1", "kuprevi_gugebi", "ax=0.95 ay=1 rotation=-8"},
    {"scene1", "kuprevi_tvali1", "x=128 y=483 ax=0.95 ay=1 rotation=-8"},
    {"scene1", "kuprevi_tvali2", "x=233 y=495 ax=0.95 ay=1 rotation=-8"},
    {"scene1", "kuprevi_tvali1", "file=images/s1/kuprevi_tvali.png"},
    {"scene1", "kuprevi_xeli_k", "ax=0.9 ay=0.9 rotation=-45"},
    {"scene1", "kuprevi_xeli", "ax=0.9 ay=0.9 rotation=0"},
    {"scene1", "zagli_e1", "ax=0.5 ay=1 rotation=15"},
    {"scene1", "zagli_e2", "ax=0.5 ay=1 rotation=15"},
    {"scene1", "zagli_e3", "ax=0.5 ay=1 rotation=15"},
    {"scene1", "ta1", "x=125 y=522"},
    {"scene1", "ta2", "x=276 y=517"},
    {"scene1", "ta3", "x=432 y=513"},
    {"scene1", "ta4", "x=584 y=522"},
    {"scene1", "ta5", "x=697 y=516"},
    {"scene1", "ta6", "x=804 y=540"},
    {"scene1", "ta7", "x=911 y=468"},
    {"scene1", "babu_midis", "x=453 y=369"},
    {"scene1", "bebo_midis", "x=701 y=345"},
    {"scene1", "gogo_midis", "x=814 y=389"},
    {"scene1", "zagli_midis", "x=962 y=323 ax=1 ay=1"},
    {"scene1", "zagli1", "x=847 y=265"},
    {"scene1", "kata1", "x=159 y=243"},
    {"scene1", "tagvi_midis", "x=860 y=555"},
    {"scene1", "zagli_kuri1", "x=860 y=220 ax=0.5 ay=0"},
    {"scene1", "zagli_kuri2", "x=875 y=225 ax=0.5 ay=0"},
    {"scene1", "zagli_ena", "x=861 y=267 ax=1 ay=1"},
    {"scene1", "zagli_kbilebi", "x=860 y=257 ax=1 ay=0.5"},
    {"scene1", "zagli_tvali", "x=861 y=225"},
    {"scene1", "zagli_kuri1", "file=images/s0/zagli_kuri.png"},
    {"scene1", "zagli", "file=images/s0/zagli.png"},
    {"scene1", "zagli_kba", "file=images/s0/zagli_kba.png"},
    {"scene1", "zagli_ena", "sheet=images/s0/zagli_ena.png"},
    {"scene1", "zagli_kba", "ax=1 ay=0.5"},
    {"scene1", "zagli1_kba", "ax=1 ay=0.5"},
    {"scene1", "zagli1_kudi", "ax=0 ay=1"},
    {"scene1", "zagli_kba2", "ax=0 ay=0"},
    {"scene1", "zagli_ena2", "ax=0 ay=0"},
    {"scene1", "zagli_kbilebi2", "ax=0 ay=0"},
    {"scene1", "kata_tavi", "ax=0.3 ay=0.6"},
    {"scene1", "kata_gugebi", "ax=0.3 ay=0.6"},
    {"scene1", "babu_qachavs", "sheet=images/s1/babu_qachva.png"},
    {"scene1", "bebo_tavi2", "sheet=images/s1/bebo_tavi1.png"},
    {"scene1", "kuprevi1", "fw=400 fh=250 frames=6"},
    {"scene1", "kuprevi_xelebi", "fw=306 fh=103 frames=2"},
    {"scene1", "kuprevi2", "fw=500 fh=305 frames=4"},
    {"scene1", "kuprevi3", "fw=480 fh=225 frames=4"},
    {"scene1", "babu_t_xeli1", "fw=66 fh=59 frames=2"},
    {"scene1", "babu_t_xeli2", "fw=59 fh=84 frames=2"},
    {"scene1", "babu_piri", "fw=18 fh=14 frames=4"},
    {"scene1", "babu_qachavs", "fw=237 fh=252 frames=2"},
    {"scene1", "babu_midis", "fw=248 fh=260 frames=6"},
    {"scene1", "babu_xeli2", "fw=43 fh=122 frames=2"},
    {"scene1", "babu_xeli1", "fw=74 fh=99 frames=6"},
    {"scene1", "babu_tvalebi1", "fw=48 fh=18 frames=2"},
    {"scene1", "bebo_xeli11", "fw=78 fh=72 frames=4"},
    {"scene1", "bebo_maja", "fw=21 fh=27 frames=2"},
    {"scene1", "bebo_tavi1", "fw=120 fh=115 frames=2"},
    {"scene1", "bebo_midis", "fw=214 fh=262 frames=2"},
    {"scene1", "bebo_xeli21", "fw=151 fh=111 frames=3"},
    {"scene1", "bebo_tavi2", "fw=120 fh=115 frames=2"},
    {"scene1", "bebo_piri", "fw=21 fh=27 frames=4"},
    {"scene1", "gogo_midis", "fw=201 fh=176 frames=9"},
    {"scene1", "gogo_kuprevtan_xeli1", "fw=48 fh=55 frames=2"},
    {"scene1", "gogo_tavi2", "fw=93 fh=106 frames=2"},
    {"scene1", "gogo_piri", "fw=8 fh=7 frames=4"},
    {"scene1", "gogo_kuprevtan_xeli2", "fw=76 fh=58 frames=2"},
    {"scene1", "gogo_qachavs", "fw=134 fh=182 frames=2"},
    {"scene1", "wvetebi", "fw=174 fh=168 frames=4"},
    {"scene1", "zagli_ena", "fw=31 fh=19 frames=4"},
    {"scene1", "zagli_midis", "fw=287 fh=145 frames=6"},
    {"scene1", "zagli_tavi2", "fw=123 fh=76 frames=2"},
    {"scene1", "zagli_ena2", "fw=38 fh=17 frames=3"},
    {"scene1", "zagli_qachavs", "fw=194 fh=175 frames=2"},
    {"scene1", "kata_kudi", "fw=58 fh=53 frames=6"},
    {"scene1", "kata1", "fw=299 fh=149 frames=8"},
    {"scene1", "kata_qachavs", "fw=167 fh=157 frames=4"},
    {"scene1", "kata_tavi2", "fw=65 fh=58 frames=2"},
    {"scene1", "tagvi_qachavs", "fw=70 fh=97 frames=4"},
    {"scene1", "tagvi_tani", "fw=87 fh=56 frames=4"},
    {"scene1", "tagvi_tavi", "fw=87 fh=56 frames=2"},
};

// Scene 2, the final page, and the buttons and the steam of every page.
const Fixed kFinal[] = {
    {"scene2", "background3", "width=693 height=521"},
    {"scene2", "background", "width=1024 height=768"},
    {"scene2", "background2", "width=1024"},
    {"scene2", "text", "x=5 y=15 ax=0 ay=0"},
    {"scene2", "kupreviCont", "w=300 h=300"},
    {"scene2", "kalati", "x=0 ax=0"},
    {"scene2", "tagvi", "x=1120 y=576 ax=0.5 ay=1 fw=193 fh=104 frames=6"},
    {"scene2", "babu_piri", "sheet=images/s1/babu_piri.png"},
    {"scene2", "zagli_kuri1", "file=images/s2/zagli_kuri.png"},
    {"scene2", "zagli_kuri2", "file=images/s2/zagli_kuri.png"},
    {"scene2", "gogo_piri", "fw=37 fh=21 frames=3"},
    {"scene2", "bebo_piri", "fw=33 fh=44 frames=4"},
    {"scene2", "babu_piri", "fw=18 fh=14 frames=4"},
    {"scene2", "babu_tvalebi", "fw=93 fh=35 frames=2"},
    {"scene2", "cecxli", "fw=387 fh=195 frames=3"},
    {"scene2", "kata", "fw=183 fh=282 frames=4"},
    {"scene2", "kudi", "fw=84 fh=85 frames=9"},
    {"scene2", "zagli_ena", "fw=81 fh=38 frames=3"},
    {"shared", "prevb", "x=42 y=288"},
    {"shared", "nextb", "x=982 y=288"},
    {"shared", "prevb", "file=images/previous.png"},
    {"shared", "nextb", "file=images/next.png"},
    {"shared", "smoke", "width=256 height=256"},
    {"shared", "smoke", "file=images/smoke.png"},
};

// Names the row in failure messages, as in "scene0/cbKata w=130 h=100". GoogleTest looks it up
// through the type of its argument, so it has to stay in the same namespace as Fixed.
void PrintTo(const Fixed& f, std::ostream* os) { *os << f.page << "/" << f.name << " " << f.values; }

class FixedPlacement : public ::testing::TestWithParam<Fixed> {};

// Runs once per row of the three tables: finds the object on its page, then takes the row's pairs
// one at a time and compares each with the placement. The checks inside the loop are EXPECTs, so
// one run reports every pair that differs.
TEST_P(FixedPlacement, IsInTheLayout) {
    const Fixed& f = GetParam();
    const Placement* p = page(f.page).find(f.name);
    // Has to be an ASSERT, which leaves the test at once, because the loop below dereferences the
    // pointer.
    ASSERT_TRUE(p) << f.page << " has no " << f.name;
    std::istringstream values(f.values);
    std::string pair;
    // Reading stops at the end of the text. A row with an empty text would therefore check only
    // that the object exists.
    while (values >> pair) {
        // Splits at the first equals sign: "sx=-1.1" gives the key "sx" and the value "-1.1".
        // Without the sign, find returns npos, and npos + 1 wraps to 0, so the whole token becomes
        // both key and value; a lone "x" then throws in std::stod rather than passing.
        std::string key = pair.substr(0, pair.find('=')), value = pair.substr(pair.find('=') + 1);
        // These two hold paths, which field() can't return as a number, so they are compared as
        // text and must match to the letter.
        if (key == "file" || key == "sheet") {
            EXPECT_EQ(key == "file" ? p->file : p->sheet, value) << f.name;
        } else {
            // Allows the few last-place units of difference that GoogleTest accepts for doubles,
            // so a fraction such as 1.242 may be rounded slightly differently by the two readers.
            // Whole numbers such as frame counts convert to double exactly.
            EXPECT_DOUBLE_EQ(field(*p, key), std::stod(value)) << f.name << " " << key;
        }
    }
}

// Builds the readable last part of each test's name. The index keeps names unique when an object
// has several rows: mceri8_fexebi1 becomes scene0_mceri8_fexebi1_23 for its place and
// scene0_mceri8_fexebi1_29 for its picture. Inserting a row shifts the numbers of those after it,
// so a saved test filter may need updating.
std::string testName(const ::testing::TestParamInfo<Fixed>& info) {
    std::string n = std::string(info.param.page) + "_" + info.param.name + "_" + std::to_string(info.index);
    // GoogleTest takes only letters, digits and underscores in these names. The cast matters
    // because isalnum is undefined for a negative char, which a byte beyond ASCII can be. Two
    // names that become alike here still differ by their index.
    for (char& c : n)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(Title, FixedPlacement, ::testing::ValuesIn(kTitle), testName);
INSTANTIATE_TEST_SUITE_P(Story, FixedPlacement, ::testing::ValuesIn(kStory), testName);
// The index starts again at 0 for each table. This one draws on two layouts, "scene2" and
// "shared", so running it alone loads both.
INSTANTIATE_TEST_SUITE_P(Final, FixedPlacement, ::testing::ValuesIn(kFinal), testName);

// Every object the pages create has its placement, under the page's own name for it.
const std::map<std::string, const char*> kEveryObject = {
    {"scene0",
     "background qatami1Cont qatami1_fexi qatami1 qatami2Cont qatami2_fexi qatami2 balaxi1 chiamaiaCont "
     "chiamaia2Cont "
     "chiamaia3Cont chiamaia4Cont zoliani1Cont zoliani2Cont zoliani3Cont chia1Cont chia2Cont chia3Cont "
     "chia4Cont chia5Cont "
     "chia1_load chia2_load chia3_load chia4_load chia5_load kuprevi kuprevi_tvalebi1 kuprevi_gugebi "
     "kuprevi_piri qochori1 "
     "qochori2 qochori3 qochori4 kuprevi2 ground ground2 balaxi2 bebo_xeli1 bebo_tani kata kata_tvalebi "
     "cbKata bebo_xeli2 "
     "bebo_tavi bebo_gugebi bebo_tvalebi bebo_piri tagvi_tani tagvi_tavi1 tagvi_tavi2 babu_fexebi babu_tani "
     "babu_xeli1 "
     "babu_xeli2 babu_tavi babu_gugebi babu_tvalebi gogo gogo_tvalebi zagli_kuri1 zagli zagli_kba zagli_ena "
     "zagli_kbilebi "
     "zagli_tvali zagli_kuri2 nergebi satauri satauri_balaxi info xma xma_xazi texsti texsti_xazi like "
     "titrebi"},
    {"scene1",
     "ca grubeli1 grubeli2 background mamali text s1text1 s1text2 s1text3 s1text4 s1text5 s1text6 tagvi_e1 "
     "kata_e1 zagli_e1 gogo_e1 bebo_e1 babu_e1 tagvi_e2 "
     "kata_e2 "
     "zagli_e2 gogo_e2 bebo_e2 babu_e2 tagvi_e3 kata_e3 zagli_e3 gogo_e3 bebo_e3 babu_e3 kuprevi2 kuprevi_k "
     "kuprevi3 "
     "kuprevi_xeli_k kuprevi_xeli kata_kudi kata_tani kata_tavi kata_gugebi kata1 tagvi_qachavs kata_qachavs "
     "kata_tani2 "
     "kata_tavi2 zagli_kuri1 zagli zagli1 zagli_kba zagli1_kba zagli_ena zagli_kbilebi zagli_tvali "
     "zagli_kuri2 zagli1_kudi "
     "zagli_midis zagli_tani2 zagli_tavi2 zagli_kba2 zagli_ena2 zagli_kbilebi2 zagli_qachavs gogo_xeli2 "
     "gogo_xeli22 "
     "gogo_tani gogo_tavi gogo_gugebi gogo_tvalebi sura1 sura2 gogo_xeli1 gogo_xeli21 gogo_midis "
     "gogo_kuprevtan_xeli1 "
     "gogo_tani2 gogo_tavi2 gogo_piri gogo_kuprevtan_xeli2 gogo_qachavs bebo_xeli11 bebo_maja bebo_tani1 "
     "bebo_ornamenti "
     "bebo_xeli12 bebo_tavi1 bebo_tvalebi bebo_midis bebo_xeli22 bebo_tani2 bebo_xeli21 bebo_tavi2 bebo_piri "
     "bebo_xeli32 "
     "bebo_tani3 bebo_xeli31 bebo_tavi3 bebo_tani4 bebo_xeli4 bebo_tavi4 babu_t_xeli1 babu_t babu_t_xeli2 "
     "babu_tavi_l "
     "babu_tavi_r babu_gugebi_r babu_tvalebi_r babu_piri babu_qachavs babu_midis kuprevi1 kuprevi_xelebi "
     "kuprevi_gugebi "
     "kuprevi_tvali1 kuprevi_tvali2 babu_fexebi1 babu_tani1 babu_xeli2 babu_xeli1 babu_tavi1 babu_gugebi1 "
     "babu_tvalebi1 "
     "cbQachva ta1 ta2 ta3 ta4 ta5 ta6 ta7 ground2 ground tagvi_tani tagvi_tavi tagvi_tavi2 tagvi_midis "
     "ground3 wvetebi"},
    {"scene2",
     "background3 background background4 background2 text cocxi gogo_xeli2 gogo_tani gogo_tavi gogo_gugebi "
     "gogo_tvalebi "
     "gogo_piri gogo_xeli1 shesha bebo_xeli1 bebo_tani bebo_joxi bebo_xeli2 bebo_tavi bebo_gugebi "
     "bebo_tvalebi bebo_piri "
     "skami babu_xeli2 babu_tani babu_tavi babu_piri babu_gugebi babu_tvalebi babu_xeli1 qvabi_ukana "
     "kupreviCont kuprevi "
     "qochori1 qochori2 qochori3 qochori4 qochori5 qvabi_wina cecxli kalati kata kata_gugebi1 kata_gugebi2 "
     "kata_tvalebi1 "
     "kata_tvalebi2 kata_piri kudi zagli_kuri1 zagli zagli_kba zagli_ena zagli_kbilebi zagli_tvali "
     "zagli_kuri2 tagvi"},
};

// Checks presence alone, leaving values to the tables above, and in one direction: a placement
// that the lists don't name goes unnoticed. Names in the lists are checked first, then 24 names
// put together from numbers, mceri1_fexebi1 to mceri12_fexebi2. The "shared" layout has no list
// here, so its objects are covered only by their rows in kFinal.
TEST(EveryObject, HasAPlacement) {
    for (const auto& [name, objects] : kEveryObject) {
        // The adjacent literals of a list form one string, so each piece but the last must end in
        // a space; otherwise the names on either side of the break would run together and be
        // looked up as one. Extra spaces do no harm.
        std::istringstream names(objects);
        std::string n;
        while (names >> n) EXPECT_TRUE(page(name).find(n)) << name << " has no " << n;
    }
    // The title page's insects: their legs and bodies in their containers.
    for (int n = 1; n <= 12; ++n)
        for (int leg = 1; leg <= 2; ++leg)
            EXPECT_TRUE(page("scene0").find("mceri" + std::to_string(n) + "_fexebi" + std::to_string(leg)))
                << n;
}

}  // namespace
