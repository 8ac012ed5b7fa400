// Gamepads through SDL's game controller layer, driven by SDL's virtual joystick: plugging a pad in
// while the game runs, its buttons and stick as the engine's keys and stick, unplugging it as a
// loss of focus, and plugging it in again.
#include "backend/sdl/sdl_gamepad.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

class VirtualPad : public testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (!gamepad.start()) GTEST_SKIP() << "no game controller layer here";
    }
    void TearDown() override { unplug(); }

    // A pad with every button and axis of SDL's standard layout.
    void plug() {
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test pad";
        _index = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(_index, 0) << SDL_GetError();
        _joystick = SDL_JoystickOpen(_index);
        ASSERT_NE(_joystick, nullptr) << SDL_GetError();
    }
    void unplug() {
        if (!_joystick) return;
        SDL_JoystickClose(_joystick);
        _joystick = nullptr;
        SDL_JoystickDetachVirtual(_index);
    }
    void set(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(_joystick, button, down ? 1 : 0);
    }
    void setAxis(SDL_GameControllerAxis axis, Sint16 value) { SDL_JoystickSetVirtualAxis(_joystick, axis, value); }

    // One frame's worth of SDL's events and the pads' state, as the window reads them.
    engine::FrameInput frame() {
        engine::FrameInput f;
        SDL_JoystickUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e)) gamepad.handle(e, f);
        gamepad.read(f);
        return f;
    }
    static bool held(const engine::FrameInput& f, engine::Key k) { return f.keysHeld[static_cast<int>(k)]; }
    static bool down(const engine::FrameInput& f, engine::Key k) { return f.keysDown[static_cast<int>(k)]; }

    engine::SdlGamepad gamepad;
    int _index = -1;
    SDL_Joystick* _joystick = nullptr;
};

TEST_F(VirtualPad, ButtonsAndTheStickBecomeTheEnginesKeysAndStick) {
    plug();
    frame();
    ASSERT_EQ(gamepad.connected(), 1) << "a pad plugged in while running is taken";
    const struct {
        SDL_GameControllerButton button;
        engine::Key key;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, engine::Key::Left}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, engine::Key::Right},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, engine::Key::Up},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, engine::Key::Down},
        {SDL_CONTROLLER_BUTTON_A, engine::Key::Confirm},      {SDL_CONTROLLER_BUTTON_B, engine::Key::Cancel},
        {SDL_CONTROLLER_BUTTON_START, engine::Key::Pause},    {SDL_CONTROLLER_BUTTON_BACK, engine::Key::Back},
    };
    for (const auto& c : cases) {
        set(c.button, true);
        const engine::FrameInput pressed = frame();
        EXPECT_TRUE(held(pressed, c.key)) << SDL_GameControllerGetStringForButton(c.button);
        EXPECT_TRUE(down(pressed, c.key)) << SDL_GameControllerGetStringForButton(c.button);
        set(c.button, false);
        EXPECT_FALSE(held(frame(), c.key)) << SDL_GameControllerGetStringForButton(c.button);
    }
    set(SDL_CONTROLLER_BUTTON_A, true);
    SDL_JoystickUpdate();  // the press is noticed, and the button let go, before the frame reads the pad
    set(SDL_CONTROLLER_BUTTON_A, false);
    const engine::FrameInput quick = frame();
    EXPECT_TRUE(down(quick, engine::Key::Confirm)) << "a press let go before the frame still counts";
    EXPECT_FALSE(held(quick, engine::Key::Confirm));

    setAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    setAxis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
    const engine::FrameInput pushed = frame();
    EXPECT_FLOAT_EQ(pushed.stick.x, 1.0f);
    EXPECT_FLOAT_EQ(pushed.stick.y, 1.0f) << "pushed away from the player is up";
}

TEST_F(VirtualPad, UnpluggingIsALossOfFocusAndThePadMayComeBack) {
    plug();
    frame();
    ASSERT_EQ(gamepad.connected(), 1);
    EXPECT_FALSE(frame().focusLost);
    unplug();
    EXPECT_TRUE(frame().focusLost) << "a run pauses when its pad goes";
    EXPECT_EQ(gamepad.connected(), 0);
    EXPECT_FALSE(frame().focusLost);
    plug();
    frame();
    EXPECT_EQ(gamepad.connected(), 1);
    set(SDL_CONTROLLER_BUTTON_B, true);
    EXPECT_TRUE(held(frame(), engine::Key::Cancel)) << "the pad plugged in again plays";
}

}  // namespace
