// The pictures set from the tale's text: narration cards, the title and the credits.
#include <pango/pangocairo.h>

#include <cctype>
#include <cmath>
#include <memory>

#include "art.h"
#include "tale.h"
#include "words.h"

namespace art {

namespace {

using LayoutPtr = std::unique_ptr<PangoLayout, void (*)(gpointer)>;

// Measuring, drawing and word lookup all set their text here, so one font and width wrap alike in
// each. wrapWidth is in pixels, which Pango wants multiplied by PANGO_SCALE; the layout copies the
// font description, so it is freed at once.
LayoutPtr textLayout(cairo_t* cr, const std::string& text, const char* font, int wrapWidth, bool centred) {
    LayoutPtr layout(pango_cairo_create_layout(cr), g_object_unref);
    PangoFontDescription* desc = pango_font_description_from_string(font);
    pango_layout_set_font_description(layout.get(), desc);
    pango_font_description_free(desc);
    pango_layout_set_width(layout.get(), wrapWidth * PANGO_SCALE);
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD);
    pango_layout_set_alignment(layout.get(), centred ? PANGO_ALIGN_CENTER : PANGO_ALIGN_LEFT);
    pango_layout_set_spacing(layout.get(), 2 * PANGO_SCALE);
    pango_layout_set_text(layout.get(), text.c_str(), -1);
    return layout;
}

// Measures text without drawing it, to size its card.
int measureHeight(const std::string& text, const char* font, int wrapWidth) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    cairo_t* cr = cairo_create(s);
    int w = 0, h = 0;
    {
        // The block ends the layout's life before the context it was made from is destroyed.
        LayoutPtr layout = textLayout(cr, text, font, wrapWidth, false);
        pango_layout_get_pixel_size(layout.get(), &w, &h);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return h;
}

const char* kCardFont = "DejaVu Sans Bold 17px";
constexpr int kCardWidth = 470, kCardPad = 14;

void narrationCard(const std::string& path, const std::string& text) {
    // The text wraps at 470 - 28 = 442 pixels, and a text 60 pixels high makes a card of 60 + 28 =
    // 88.
    int h = measureHeight(text, kCardFont, kCardWidth - 2 * kCardPad) + 2 * kCardPad;
    add({path, kCardWidth, h, 1, "", [text, h](Pen& p, int) {
             p.line = 3;
             p.rrect(2, 2, kCardWidth - 4, h - 4, 16, hex(0xfff6dc, 0.93));
             cairo_t* cr = p.cr;
             // Font and width have to stay those that h was measured with and that printedWords
             // uses, or the text could outgrow its card and the word boxes miss their words.
             LayoutPtr layout = textLayout(cr, text, kCardFont, kCardWidth - 2 * kCardPad, false);
             cairo_move_to(cr, kCardPad, kCardPad);
             setColor(cr, hex(0x4a2d17));
             pango_cairo_show_layout(cr, layout.get());
         }});
}

// Centres the title as a whole, then paints it byte by byte, so its characters have to be single
// bytes. Bob and tilt come from the letter's index, so a title is drawn alike each time.
void titleLetters(Pen& p, const std::string& title, double w, double h) {
    const Color colours[] = {hex(0xe8443a), hex(0xf59a23), hex(0x3e9b4f), hex(0x8a4fc4), hex(0x2f7fd1)};
    cairo_t* cr = p.cr;
    // The whole title on one line, only to learn its size: at 400 pixels wide in a picture of 600
    // the first letter starts at x = 100.
    LayoutPtr probe = textLayout(cr, title, "DejaVu Sans Bold 64px", 2000, false);
    int tw = 0, th = 0;
    pango_layout_get_pixel_size(probe.get(), &tw, &th);
    double x = (w - tw) / 2;
    int index = 0;
    for (size_t i = 0; i < title.size(); ++i) {
        std::string letter(1, title[i]);
        LayoutPtr one = textLayout(cr, letter, "DejaVu Sans Bold 64px", 500, false);
        int lw = 0, lh = 0;
        pango_layout_get_pixel_size(one.get(), &lw, &lh);
        // A space moves x on but takes no colour, so letters drawn one after the other differ in
        // colour.
        if (letter != " ") {
            cairo_save(cr);
            double bob = std::sin(static_cast<double>(i) * 1.3) * 5;
            // The origin goes to the letter's middle for the turn and then back by half its size,
            // so the letter turns about its own centre.
            cairo_translate(cr, x + lw / 2.0, (h - th) / 2.0 + bob + lh / 2.0);
            cairo_rotate(cr, std::sin(static_cast<double>(i) * 2.1) * 0.08);
            cairo_translate(cr, -lw / 2.0, -lh / 2.0);
            // One path serves three passes: the dark outline, the fill, which covers the inner
            // half of that 9 pixel line, and a thin pale edge. The last stroke drops the path
            // before the next letter.
            pango_cairo_layout_path(cr, one.get());
            setColor(cr, hex(0x3b2412));
            cairo_set_line_width(cr, 9);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(cr);
            setColor(cr, colours[index % 5]);
            cairo_fill_preserve(cr);
            setColor(cr, hex(0xffffff, 0.35));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            cairo_restore(cr);
            ++index;
        }
        x += lw;
    }
}

void credits(const std::string& text) {
    add({"images/s0/titrebi.png", 1024, 768, 1, "", [text](Pen& p, int) {
             cairo_t* cr = p.cr;
             p.line = 5;
             p.rrect(212, 180, 600, 400, 30, hex(0xfff3d2));
             // A border of little leaves just inside the card's edge, lying along it.
             auto leaf = [&p](double x, double y, double degrees) {
                 p.save();
                 p.move(x, y);
                 p.turn(degrees);
                 p.ellipse(0, 0, 14, 8, hex(0x6dbb4a));
                 p.restore();
             };
             for (int i = 0; i <= 6; ++i)
                 for (double y : {200.0, 560.0}) {
                     // Top left (i = 0, y = 200) and bottom right compare equal and lean -45; the
                     // other two corners lean 45.
                     double corner = (i == 0) == (y < 380) ? -45 : 45;  // along the rounded corner
                     leaf(232 + i * 560 / 6.0, y, i == 0 || i == 6 ? corner : 0);
                 }
             // The sides get y = 290, 380 and 470 only, as the rows above have already filled the
             // corners.
             for (int i = 1; i <= 3; ++i)
                 for (double x : {232.0, 792.0}) leaf(x, 200 + i * 90, 90);
             LayoutPtr layout = textLayout(cr, text, "DejaVu Sans Bold 24px", 520, true);
             int tw = 0, th = 0;
             pango_layout_get_pixel_size(layout.get(), &tw, &th);
             // The card's middle is (512, 380). The 520 wide layout centres its own lines, so it
             // starts 260 left of that; a text 200 pixels high starts at y = 280.
             cairo_move_to(cr, 512 - 260, 380 - th / 2.0);
             setColor(cr, hex(0x4a2d17));
             pango_cairo_show_layout(cr, layout.get());
         }});
}

}  // namespace

// Built once, on the first call, and handed out by reference. A key added here needs its text in
// the tale, or addTextPictures returns false.
const std::vector<NarrationCard>& narrationCards() {
    static const std::vector<NarrationCard> cards = {
        {"story1", "images/s1/s1text1.png"}, {"story2", "images/s1/s1text2.png"},
        {"story3", "images/s1/s1text3.png"}, {"story4", "images/s1/s1text4.png"},
        {"story5", "images/s1/s1text5.png"}, {"story6", "images/s1/s1text6.png"},
        {"final", "images/s2/text.png"}};
    return cards;
}

// Splits the text by bytes, then asks a layout like the card's where a word's first and last
// characters fall. cardWords pairs the result with the spoken words by position, so order and
// count matter.
std::vector<PrintedWord> printedWords(const std::string& text) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    cairo_t* cr = cairo_create(s);
    std::vector<PrintedWord> words;
    {
        // Set exactly as the card sets it.
        LayoutPtr layout = textLayout(cr, text, kCardFont, kCardWidth - 2 * kCardPad, false);
        auto space = [&](size_t i) { return text[i] == ' ' || text[i] == '\n' || text[i] == '\t'; };
        auto punctuation = [&](size_t i) { return std::ispunct(static_cast<unsigned char>(text[i])) != 0; };
        for (size_t i = 0; i < text.size();) {
            if (space(i)) {
                ++i;
                continue;
            }
            size_t end = i;
            while (end < text.size() && !space(end)) ++end;
            // For the seven bytes of (hello) the brackets fall away: a goes from 0 to 1 and b from
            // 7 to 6.
            size_t a = i, b = end;
            while (a < b && punctuation(a)) ++a;
            while (b > a && punctuation(b - 1)) --b;
            i = end;
            if (a == b) b = end;  // a word of punctuation alone is boxed whole
            PangoRectangle first, last;
            pango_layout_index_to_pos(layout.get(), static_cast<int>(a), &first);
            // The last character's start: back over UTF-8 continuation bytes.
            size_t lastChar = b - 1;
            while (lastChar > a && (static_cast<unsigned char>(text[lastChar]) & 0xc0) == 0x80) --lastChar;
            pango_layout_index_to_pos(layout.get(), static_cast<int>(lastChar), &last);
            // Edges are rounded outwards and shifted by the padding into the card's pixels: 10.6
            // to 50.2 becomes 24 to 65. Top and height come from the first character.
            double x0 = std::floor(static_cast<double>(first.x) / PANGO_SCALE) + kCardPad;
            double x1 = std::ceil(static_cast<double>(last.x + last.width) / PANGO_SCALE) + kCardPad;
            double y0 = std::floor(static_cast<double>(first.y) / PANGO_SCALE) + kCardPad;
            double y1 = std::ceil(static_cast<double>(first.y + first.height) / PANGO_SCALE) + kCardPad;
            words.push_back({text.substr(a, b - a), {x0, y0, x1 - x0, y1 - y0}});
        }
    }
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return words;
}

// A missing text does not stop the rest, and only the first missing key is named. error has to be
// non-null and empty on entry, since the result is read from it.
bool addTextPictures(const Tale& tale, std::string* error) {
    auto need = [&](const std::string& key) -> const std::string* {
        const std::string* t = tale.find(key);
        if (!t && error->empty()) *error = "the tale has no text [" + key + "]";
        return t;
    };
    for (const NarrationCard& card : narrationCards()) {
        if (const std::string* t = need(card.key)) narrationCard(card.picture, *t);
    }
    if (const std::string* t = need("title")) {
        std::string title = *t;
        add({"images/s0/satauri.png", 600, 130, 1, "",
             [title](Pen& p, int) { titleLetters(p, title, 600, 130); }});
    }
    if (const std::string* t = need("credits")) credits(*t);
    return error->empty();
}

}  // namespace art
