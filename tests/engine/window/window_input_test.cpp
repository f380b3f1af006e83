/*
 * Feeds handmade SDL events to SdlInput and reads the touches and keys that come out of Input,
 * without opening a window. Events given to send() take effect at the next frame(), so the order
 * of the two calls decides which frame sees them.
 */
#include <gtest/gtest.h>

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include "engine/window/internal/sdl_input.h"

namespace bw::test {
namespace {

// The window is 540 x 960 points on a 1080 x 1920 pixel drawable.
constexpr glm::vec2 kDrawable{1080, 1920};
// Mouse events come in points and are scaled by this; finger events come as fractions of the
// window and are scaled by the drawable size.
constexpr glm::vec2 kScale{2, 2};

// SDL_Event is a union, so it is zeroed first and then only the member that matches its type is
// filled in.
SDL_Event mouseButton(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMove(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(bool down, SDL_Keycode code) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = code;
    return e;
}

class WindowInputTest : public ::testing::Test {
protected:
    void send(const SDL_Event& e) { source.handle(e, kDrawable, kScale); }
    void frame() {
        // The new frame must begin before the poll, so that what the poll reports belongs to it.
        input.beginFrame();
        source.poll(input, ++frameNumber);
    }
    SdlInput source;
    Input input;
    int frameNumber = 0;
};

TEST_F(WindowInputTest, TheMouseIsOneFingerInDrawablePixelsWithYUp) {
    send(mouseButton(true, 10, 20));
    frame();
    EXPECT_TRUE(input.pointerDown());
    // Point (10, 20) is pixel (20, 40) counted from the top, and y turns over to 1920 - 40 = 1880.
    EXPECT_EQ(input.pointerPosition(), glm::vec2(20, 1920 - 40));
    send(mouseMove(30, 20));
    frame();
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_EQ(input.touches()[0].deltaPosition, glm::vec2(40, 0));
    send(mouseButton(false, 30, 20));
    frame();
    EXPECT_TRUE(input.pointerUp());
    // A lifted touch stays for the one frame that reports it as up and is gone in the next.
    frame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(WindowInputTest, MovingWithoutAButtonIsNoTouch) {
    send(mouseMove(5, 5));
    frame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(WindowInputTest, AClickWithinOneFrameIsSeenDownThenUp) {
    // Both events arrive before the poll, yet the release is held back a frame so that the press
    // is not lost.
    send(mouseButton(true, 10, 10));
    send(mouseButton(false, 10, 10));
    frame();
    EXPECT_TRUE(input.pointerDown());
    EXPECT_FALSE(input.pointerUp());
    frame();
    EXPECT_TRUE(input.pointerUp());
}

TEST_F(WindowInputTest, TouchesAreFingersFromOneUpInTheOrderTheyCame) {
    send(finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f));
    send(finger(SDL_FINGERDOWN, 42, 0.1f, 0.1f));
    frame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touches()[0].fingerId, 1);
    // 0.5 * 1080 = 540, and (1 - 0.25) * 1920 = 1440.
    EXPECT_EQ(input.touches()[0].position, glm::vec2(540, 1440));
    EXPECT_EQ(input.touches()[1].fingerId, 2);
    send(finger(SDL_FINGERUP, 9001, 0.5f, 0.25f));
    // The first frame reports the lift; after the second, number 1 is free. The new touch then
    // takes that number but still comes after finger 2 in the list.
    frame();
    frame();
    send(finger(SDL_FINGERDOWN, 7, 0.2f, 0.2f));
    frame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touches()[1].fingerId, 1) << "the freed number is used again";
}

TEST_F(WindowInputTest, KeysMapByNameAndRepeatsAreIgnored) {
    send(key(true, SDLK_ESCAPE));
    SDL_Event repeat = key(true, SDLK_ESCAPE);
    // SDL sets this on the key-down events it repeats while a key is held.
    repeat.key.repeat = 1;
    send(repeat);
    send(key(true, SDLK_a));
    send(key(true, SDLK_7));
    send(key(true, SDLK_F12));  // not one of ours
    frame();
    EXPECT_TRUE(input.keyDown(Key::Escape));
    EXPECT_TRUE(input.keyDown(Key::A));
    EXPECT_TRUE(input.keyDown(Key::Num7));
    send(key(false, SDLK_ESCAPE));
    frame();
    EXPECT_FALSE(input.keyHeld(Key::Escape));
    EXPECT_TRUE(input.keyHeld(Key::A));
}

}  // namespace
}  // namespace bw::test
