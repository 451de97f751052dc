/*
 * Turns SDL mouse and finger events into touch phases and taps on the stage. Pointer::handle drops
 * events from sources it is not following, converts the rest to screen pixels and passes them to
 * press, move or release, which map them to content units. Mouse and finger share one press state,
 * so while one holds it the other is ignored.
 */
#include "engine/pointer.h"

#include <cmath>

#include "engine/engine.h"

namespace eng {

void pushScriptClick(SDL_Window* window, Sint32 x, Sint32 y) {
    SDL_Event ev{};
    ev.button.windowID = SDL_GetWindowID(window);
    ev.button.which = kScriptMouse;
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.clicks = 1;
    ev.button.x = x;
    ev.button.y = y;
    // Press and release reuse one event, since SDL_PushEvent copies it into the queue.
    ev.type = SDL_MOUSEBUTTONDOWN;
    ev.button.state = SDL_PRESSED;
    SDL_PushEvent(&ev);
    ev.type = SDL_MOUSEBUTTONUP;
    ev.button.state = SDL_RELEASED;
    SDL_PushEvent(&ev);
}

bool Pointer::handle(const SDL_Event& ev) {
    switch (ev.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: {
            const bool button = ev.type != SDL_MOUSEMOTION;
            const Uint32 which = button ? ev.button.which : ev.motion.which;
            // Fingers are followed as fingers; SDL's mouse copies of them are left out.
            if (which == SDL_TOUCH_MOUSEID || finger_) return true;
            // Ignored events still return true: the result tells whose event it is, not that it
            // had an effect.
            if (scriptOnly_ && which != kScriptMouse) return true;
            if (button && ev.button.button != SDL_BUTTON_LEFT) return true;
            const Point px =
                button ? toPixels_(ev.button.x, ev.button.y) : toPixels_(ev.motion.x, ev.motion.y);
            if (ev.type == SDL_MOUSEBUTTONDOWN) {
                press(px);
            } else if (down_ && ev.type == SDL_MOUSEMOTION) {
                move(px);
            } else if (down_ && ev.type == SDL_MOUSEBUTTONUP) {
                release(px, which != kScriptMouse);
            }
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (scriptOnly_) return true;
            // Finger coordinates run from 0 to 1, so x = 0.5 on a screen 1080 pixels wide gives
            // 540.
            const Point px{ev.tfinger.x * e_.screen.pixelW, ev.tfinger.y * e_.screen.pixelH};
            // One finger drives; a newer one takes over from a finger that only rests, never from a drag.
            if (ev.type == SDL_FINGERDOWN) {
                if (!finger_ && down_) return true;  // the mouse is pressed
                if (finger_ && (dragged_ || *finger_ == ev.tfinger.fingerId)) return true;
                // Must come before finger_ is set, because cancel clears it. The old finger's
                // later events then match no id and are dropped.
                if (finger_) cancel();
                finger_ = ev.tfinger.fingerId;
                press(px);
            } else if (finger_ && *finger_ == ev.tfinger.fingerId) {
                if (ev.type == SDL_FINGERMOTION) {
                    move(px);
                } else {
                    finger_.reset();
                    release(px, true);
                }
            }
            return true;
        }
        default:
            return false;
    }
}

void Pointer::press(Point px) {
    down_ = true;
    dragged_ = false;
    start_ = last_ = e_.screen.toContent(px.x, px.y);
    e_.stage.touch(start_, TouchPhase::Began);
}

void Pointer::move(Point px) {
    last_ = e_.screen.toContent(px.x, px.y);
    // Stays set until the next press, even if the pointer comes back.
    if (std::hypot(last_.x - start_.x, last_.y - start_.y) > kTapSlop) dragged_ = true;
    e_.stage.touch(last_, TouchPhase::Moved);
}

void Pointer::cancel() {
    down_ = false;
    finger_.reset();
    e_.stage.touch(last_, TouchPhase::Cancelled);
}

void Pointer::release(Point px, bool viewer) {
    down_ = false;
    const Point p = e_.screen.toContent(px.x, px.y);
    e_.stage.touch(p, TouchPhase::Ended);
    // Ended is sent before any tap. Pressed at (100, 100), a release at (106, 108) is 10 units
    // away and taps; one at (109, 112) is 15 away and does not.
    if (std::hypot(p.x - start_.x, p.y - start_.y) <= kTapSlop) e_.stage.tap(p);
    if (viewer && onViewerRelease) onViewerRelease();
}

}  // namespace eng
