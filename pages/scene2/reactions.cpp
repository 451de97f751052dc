/*
 * Answers taps on the page's characters with short tweens, sprite animations and sounds. A busy
 * flag per character makes further taps do nothing until the reaction is over, and it is cleared
 * by whatever ends that reaction: a sprite's Ended event for gogo and bebo, a tween's completion
 * for babu, zagli and kuprevi. Each tap handler therefore checks first that the object which will
 * clear its flag exists. The handlers return true even when they ignore the tap.
 */
#include "pages/scene2/final.h"

namespace pages {

// `back` counts from the call, not from the end of the first turn: with ms 300 and back 1000 the
// turn runs from 0 to 300 and the return from 1000 to 1300. The starting angle is read before
// either tween is added. For a null object `done` is not called, so a caller that relies on it
// must check the object itself.
void Final::turnAndBack(const eng::ObjRef& o, double deg, double ms, double back,
                        std::function<void()> done) {
    if (!o) return;
    double r0 = o->rotation;
    engine.tweens.to(o, {.rotation = deg, .time = ms});
    engine.tweens.to(o, {.rotation = r0, .time = ms, .delay = back, .onComplete = std::move(done)});
}

bool Final::gogoTap() {
    auto& piri = gogo_piri;
    // gogo_piri is required because its Ended event resets gogoClicked; the two gogo_xeli parts
    // may be missing, as turnAndBack skips a null object.
    if (gogoClicked || s.hasSound("gogoPlay") || !piri) return true;
    turnAndBack(gogo_xeli1, -10, 300, 1000);
    turnAndBack(gogo_xeli2, -2, 300, 1000);
    piri->visible = true;
    piri->play();
    gogoClicked = true;
    functions.sound("gogo", s);
    return true;
}

bool Final::gogo_piriSpriteListener(const eng::Event& e) {
    if (e.spritePhase != eng::SpritePhase::Ended) return false;
    if (gogo_piri) gogo_piri->visible = false;
    gogoClicked = false;
    return false;
}

bool Final::beboTap() {
    if (beboClicked || s.hasSound("beboPlay") || !bebo_piri) return true;
    beboClicked = true;
    // kuprevi has its own click flag, so this does nothing if the bob is still running from an
    // earlier tap.
    kupreviTap();
    bebo_piri->play();
    turnAndBack(bebo_xeli2, -5, 300, 900);
    turnAndBack(bebo_xeli1, 5, 100, 300);
    // turnAndBack covers the first swing, out from 0 to 100 ms and back from 300 to 400; these two
    // tweens add a second at 600 and 900.
    if (bebo_xeli1) {
        double r0 = bebo_xeli1->rotation;
        engine.tweens.to(bebo_xeli1, {.rotation = 5, .time = 100, .delay = 600});
        engine.tweens.to(bebo_xeli1, {.rotation = r0, .time = 100, .delay = 900});
    }
    // The stick stirs twice, from and to where it stood at the tap.
    if (bebo_joxi) {
        double y0 = bebo_joxi->y;
        // Up 7 units at 0 ms and down at 300, then again at 600 and 900, in step with bebo_xeli1.
        for (double from : {0.0, 600.0}) {
            engine.tweens.to(bebo_joxi, {.y = y0 - 7, .time = 100, .delay = from});
            engine.tweens.to(bebo_joxi, {.y = y0, .time = 100, .delay = from + 300});
        }
    }
    functions.sound("bebo", s);
    return true;
}

bool Final::bebo_piriSpriteListener(const eng::Event& e) {
    if (e.spritePhase == eng::SpritePhase::Ended) beboClicked = false;
    return false;
}

bool Final::babuTap() {
    if (babuClicked || s.hasSound("babuPlay")) return true;
    if (!babu_xeli2) return true;
    turnAndBack(babu_xeli1, 10, 300, 1000);
    // This return ends at 1300 ms and frees babu for the next tap, which is why babu_xeli2 is
    // required above while babu_xeli1 and babu_piri are optional.
    turnAndBack(babu_xeli2, 5, 300, 1000, [this] { babuClicked = false; });
    babuClicked = true;
    if (babu_piri) babu_piri->play();
    functions.sound("babu", s);
    return true;
}

// Keeps the sprite on screen just for the length of a run; the runs themselves are started through
// the timer set in startTimers.
bool Final::babu_tvalebiSpriteListener(const eng::Event& e) {
    auto& eyes = babu_tvalebi;
    if (!eyes) return false;
    if (e.spritePhase == eng::SpritePhase::Began) eyes->visible = true;
    if (e.spritePhase == eng::SpritePhase::Ended) eyes->visible = false;
    return false;
}

bool Final::zagliTap() {
    // The ears' return clears the flag, so without them the dog would stay busy for good.
    if (zagliClicked || s.hasSound("zagliPlay") || !zagli_kuri1 || !zagli_kuri2) return true;
    zagliClicked = true;
    auto& ena = zagli_ena;
    if (ena) {
        ena->pause();
        ena->setFrame(1);
    }
    // Everything moves for 100 ms and comes back from 700 ms to where it was at the tap.
    auto move = [this](const eng::ObjRef& o, eng::TweenProps to, std::function<void()> done = {}) {
        if (!o) return;
        eng::TweenProps back{.x = o->x,
                             .y = o->y,
                             .xScale = o->xScale,
                             .yScale = o->yScale,
                             .rotation = o->rotation,
                             .time = 100,
                             .delay = 700,
                             .onComplete = std::move(done)};
        to.time = 100;
        engine.tweens.to(o, to);
        engine.tweens.to(o, back);
    };
    move(zagli_kba, {.rotation = 5});
    move(zagli_kbilebi, {.rotation = 5});
    // The check is needed here as well as in move, because the target is computed from ena->y
    // before move is called.
    if (ena) move(ena, {.y = ena->y - 1, .rotation = 5});
    // Both ears call this when they are back. The first call clears the flag and restarts
    // zagli_ena; the second finds the flag cleared and leaves.
    auto ready = [this] {
        if (!zagliClicked) return;
        zagliClicked = false;
        if (zagli_ena) zagli_ena->play();
    };
    for (const Image& ear : {zagli_kuri1, zagli_kuri2})
        if (ear) move(ear, {.y = ear->y - 3, .yScale = ear->yScale * 0.9, .rotation = 5}, ready);
    functions.sound("zagli", s);
    return true;
}

bool Final::kupreviTap() {
    if (!kuprevi || !kupreviCont || kuprevi.click) return true;
    kuprevi.click = true;
    // "ortqli2" is created idle by ortqliCreate and runs from here until the last bob ends.
    particles.start("ortqli2");
    kupreviBob(kupreviCont->y, 10);
    return true;
}

// Down a little less each time, and back: 9, 8, ... 1 units, 200 ms each way.
void Final::kupreviBob(double y0, int amplitude) {
    if (!kupreviCont) return;
    --amplitude;
    auto back = [this, y0, amplitude] {
        if (!kupreviCont) return;
        engine.tweens.to(
            kupreviCont,
            {.y = y0, .time = 200, .easing = eng::Easing::InQuad, .onComplete = [this, y0, amplitude] {
                 if (amplitude > 1) return kupreviBob(y0, amplitude);
                 kuprevi.click = false;
                 // A bob that ends as the page is left finds its steam already cleaned up.
                 if (particles.has("ortqli2")) particles.stop("ortqli2");
             }});
    };
    engine.tweens.to(kupreviCont,
                     {.y = y0 + amplitude, .time = 200, .easing = eng::Easing::InQuad, .onComplete = back});
}

// The 10 units are taken from the current y, so a second call would lift the text further;
// startTimers schedules it once.
bool Final::textAnim() {
    if (!text) return true;
    engine.tweens.to(text, {.y = text->y - 10, .alpha = 1, .time = 1000, .easing = eng::Easing::InQuad});
    return true;
}

}  // namespace pages
