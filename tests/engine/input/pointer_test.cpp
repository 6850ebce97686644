/*
 * Checks how fingers, the left mouse button and injected pointers become one list of pointers with
 * ids, positions, deltas and phases. Tests queue SDL events or inject pointers, step the world,
 * then compare the list or the summary drawn from it. A pointer begins, moves or stays still, and
 * is reported as ended for one frame before it leaves the list. Expected pixels assume a window of
 * 1280 by 720.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/screen.h"
#include "tests/engine/input/input_fixture.h"

namespace {

using namespace engine;
using namespace input_testing;

// Copies the entries out of the span, so the result does not depend on the input system's own
// storage.
std::vector<Pointer> pointers() {
    auto span = Input::pointers();
    return {span.begin(), span.end()};
}

// Returns the address of the live entry, not of a copy, so use it before the next step. The result
// is null when no pointer has that id.
const Pointer* pointerWithId(int id) {
    for (const Pointer& p : Input::pointers())
        if (p.id == id) return &p;
    return nullptr;
}

// Phases by pointer id, in the order the pointers first went down.
std::vector<std::pair<int, PointerPhase>> phases() {
    std::vector<std::pair<int, PointerPhase>> out;
    for (const Pointer& p : Input::pointers()) out.emplace_back(p.id, p.phase);
    return out;
}

using P = PointerPhase;
using Phases = std::vector<std::pair<int, PointerPhase>>;

TEST(Pointers, AFingerKeepsItsPointerForItsWholeTouch) {
    SdlEvents sdl;
    InputWorld w;
    pushFinger(SDL_FINGERDOWN, 100, 0.5f, 0.25f);
    w.step();
    ASSERT_EQ(phases(), (Phases{{0, P::Began}}));
    EXPECT_EQ(pointers()[0].position, Vector2(640, 180)) << "normalised touch coordinates become window pixels";

    // The second finger takes the next id, 1. The first moves from 0.25 to 0.5 of the height, and
    // 0.25 * 720 gives the delta of 180.
    pushFinger(SDL_FINGERDOWN, 200, 0.1f, 0.1f);
    pushFinger(SDL_FINGERMOTION, 100, 0.5f, 0.5f);
    w.step();
    EXPECT_EQ(phases(), (Phases{{0, P::Moved}, {1, P::Began}}));
    EXPECT_EQ(pointerWithId(0)->delta, Vector2(0, 180));

    // Pointer 0 is still listed as Ended in this frame, so the new finger has to get 2. Reusing 0
    // at once would put two entries with the same id in the list.
    pushFinger(SDL_FINGERUP, 100, 0.5f, 0.5f);
    pushFinger(SDL_FINGERDOWN, 300, 0.9f, 0.9f);
    w.step();
    EXPECT_EQ(phases(), (Phases{{0, P::Ended}, {1, P::Stationary}, {2, P::Began}}))
        << "an id is not handed out again in the frame its finger lifts";

    // Id 0 is free by now and goes to finger 400, but the entry joins at the end: the list follows
    // the order of touching, not of ids. Finger 200 moves 0.1 of the width, which is 128 pixels.
    pushFinger(SDL_FINGERDOWN, 400, 0.2f, 0.2f);
    pushFinger(SDL_FINGERMOTION, 200, 0.2f, 0.1f);
    w.step();
    EXPECT_EQ(phases(), (Phases{{1, P::Moved}, {2, P::Stationary}, {0, P::Began}})) << "freed ids are reused";
    EXPECT_FLOAT_EQ(pointerWithId(1)->delta.x, 128);

    // Fingers 200 and 300 lift away from where they last were, and the phase is still Ended, not
    // Moved.
    for (SDL_FingerID f : {200, 300, 400}) pushFinger(SDL_FINGERUP, f, 0.2f, 0.2f);
    w.step();
    EXPECT_EQ(phases(), (Phases{{1, P::Ended}, {2, P::Ended}, {0, P::Ended}}));
    w.step();
    EXPECT_TRUE(pointers().empty());
}

TEST(Pointers, ATapWithinOneFrameBeginsThenEndsNextFrame) {
    SdlEvents sdl;
    InputWorld w;
    pushFinger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
    // Both events arrive in one frame. The end is held back until the next one, so code that looks
    // once a frame sees Began and Ended in turn.
    pushFinger(SDL_FINGERUP, 5, 0.5f, 0.5f);
    w.step();
    EXPECT_EQ(phases(), (Phases{{0, P::Began}}));
    EXPECT_TRUE(Input::pointerSummary().down);
    w.step();
    EXPECT_EQ(phases(), (Phases{{0, P::Ended}}));
    EXPECT_TRUE(Input::pointerSummary().up);
    w.step();
    EXPECT_TRUE(pointers().empty());
}

TEST(Pointers, TheMouseLeftButtonIsOnePointer) {
    SdlEvents sdl;
    InputWorld w;
    pushMouseButton(SDL_BUTTON_LEFT, true, 300, 200);
    w.step();
    ASSERT_EQ(pointers().size(), 1u);
    EXPECT_EQ(pointers()[0].position, Vector2(300, 200));
    pushMouseMotion(310, 195, 10, -5, SDL_BUTTON_LMASK);
    w.step();
    EXPECT_EQ(phases(), (Phases{{0, P::Moved}}));
    EXPECT_EQ(pointers()[0].delta, Vector2(10, -5));
    pushMouseMotion(400, 195, 90, 0);  // the button is up in this motion: not a drag
    pushMouseButton(SDL_BUTTON_LEFT, false, 400, 195);
    w.step();
    EXPECT_EQ(phases(), (Phases{{0, P::Ended}}));
    pushMouseButton(SDL_BUTTON_RIGHT, true, 400, 195);
    // The first frame drops the pointer that ended; if the right button made a pointer, it would
    // still be listed after the second.
    w.step(2);
    EXPECT_TRUE(pointers().empty()) << "only the left button points";
}

// SDL turns touches into mouse events and, when asked, mouse clicks into
// touches; each input must arrive exactly once.
TEST(Pointers, SynthesisedEventsDoNotCountTwice) {
    SdlEvents sdl;
    InputWorld w;
    pushFinger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    // SDL_TOUCH_MOUSEID marks mouse events made from a touch. They repeat the finger at 0.5, 0.5,
    // which is pixel 640, 360, and must add no pointer, no Fire and no mouse motion.
    pushMouseButton(SDL_BUTTON_LEFT, true, 640, 360, SDL_TOUCH_MOUSEID);
    pushMouseMotion(650, 360, 10, 0, SDL_BUTTON_LMASK, SDL_TOUCH_MOUSEID);
    w.step();
    EXPECT_EQ(pointers().size(), 1u);
    EXPECT_FALSE(Input::getButton("Fire")) << "a touch is not a left click";
    EXPECT_EQ(Input::getAxis("Mouse X"), 0.0f);
    pushFinger(SDL_FINGERUP, 1, 0.5f, 0.5f);
    pushMouseButton(SDL_BUTTON_LEFT, false, 640, 360, SDL_TOUCH_MOUSEID);
    // One frame reports the finger as Ended and the second removes it, so the next half starts
    // with an empty list.
    w.step(2);
    ASSERT_TRUE(pointers().empty());

    pushMouseButton(SDL_BUTTON_LEFT, true, 100, 100);
    // The opposite case: a touch made from the mouse, marked SDL_MOUSE_TOUCHID, at the very pixel
    // of the click. The real click is the one that counts, so Fire is held and there is a single
    // pointer.
    pushFinger(SDL_FINGERDOWN, 0, 100.0f / 1280, 100.0f / 720, SDL_MOUSE_TOUCHID);
    w.step();
    EXPECT_EQ(pointers().size(), 1u);
    EXPECT_TRUE(Input::getButton("Fire"));
}

TEST(Pointers, ALockedMouseAimsAndPointsAtNothing) {
    SdlEvents sdl;
    InputWorld w;
    // Locking affects pointers alone: the same click still holds Fire, and 12 pixels of motion
    // still read 1.2 on the axis.
    Input::setPointerLocked(true);
    EXPECT_TRUE(Input::pointerLocked());
    pushMouseButton(SDL_BUTTON_LEFT, true, 640, 360);
    pushMouseMotion(640, 360, 12, 0, SDL_BUTTON_LMASK);
    w.step();
    EXPECT_TRUE(pointers().empty());
    EXPECT_TRUE(Input::getButton("Fire"));
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 1.2f);
}

TEST(Pointers, InjectedPointersMoveAsAFingerWould) {
    InputWorld w;
    // Injection needs no SDL, and the pointer keeps the caller's id 7 instead of being given the
    // lowest free one.
    Input::injectPointer(7, {10, 10}, P::Began);
    w.step();
    EXPECT_EQ(phases(), (Phases{{7, P::Began}}));
    w.step();
    EXPECT_EQ(phases(), (Phases{{7, P::Stationary}})) << "a held pointer stays without new events";
    Input::injectPointer(7, {30, 15}, P::Moved);
    w.step();
    // The delta is measured from the previous position: (30, 15) minus (10, 10).
    EXPECT_EQ(pointerWithId(7)->delta, Vector2(20, 5));
    Input::injectPointer(7, {30, 15}, P::Ended);
    w.step();
    EXPECT_EQ(phases(), (Phases{{7, P::Ended}}));
}

struct DragCase {
    float dpi;
    float pixels;
    float dragX;
};

TEST(Pointers, TheSummaryDragIsInDensityIndependentUnits) {
    // One unit is a pixel at 160 dpi, so drag is pixels * 160 / dpi: 40 * 160 / 320 is 20, and -60
    // * 160 / 480 is -20.
    const DragCase kCases[] = {{160, 40, 40}, {320, 40, 20}, {480, -60, -20}};
    for (const DragCase& c : kCases) {
        SCOPED_TRACE(c.dpi);
        InputWorld w;
        Screen::setDpi(c.dpi);
        Input::injectPointer(1, {500, 300}, P::Began);
        w.step();
        PointerSummary s = Input::pointerSummary();
        EXPECT_TRUE(s.down && s.held && !s.up);
        Input::injectPointer(1, {500 + c.pixels, 320}, P::Moved);
        w.step();
        s = Input::pointerSummary();
        EXPECT_FALSE(s.down);
        EXPECT_FLOAT_EQ(s.dragX, c.dragX);
        Input::injectPointer(1, {500 + c.pixels, 320}, P::Ended);
        w.step();
        s = Input::pointerSummary();
        // In the frame a pointer ends, up is set and held is already false; one frame later both
        // are clear.
        EXPECT_TRUE(s.up && !s.held);
        w.step();
        s = Input::pointerSummary();
        EXPECT_FALSE(s.up || s.held || s.down);
        // The density is set through a static call and not on this world, so it is put back for
        // whatever runs next.
        Screen::setDpi(160);
    }
}

}  // namespace
