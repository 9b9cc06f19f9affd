// Keys from the window to the game: SDL's text and key events become the
// key presses of exactly one frame, and a key's tap respects what covers it.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>

#include "engine/platform/EventMapper.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

class KeyInput : public ::testing::Test {
protected:
    // The cover is added after the key, is far larger than it and starts inactive, so the button
    // can be tapped until a test turns the cover on.
    void SetUp() override {
        engine.RegisterScreen(0, [this](GameObject& canvas) {
            GameObject* o = canvas.AddChild("key");
            o->sizeDelta = {200, 200};
            o->AddComponent<Image>();
            button = o->AddComponent<Button>();
            button->AddListener([this] { ++clicks; });
            cover = canvas.AddChild("cover");
            cover->sizeDelta = {1080, 1920};
            cover->AddComponent<Image>();
            cover->SetActive(false);
        });
        engine.Start(0);
        engine.Frame(1 / 60.0f);
    }
    void Text(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // strncpy stops one byte short of the buffer and fills what a short text leaves with
        // zeros, so the strings used here arrive terminated.
        std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
        mapper.Handle(e, engine::Input::Of(engine));
    }
    void Key(SDL_Scancode code, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = code;
        e.key.repeat = repeat;
        mapper.Handle(e, engine::Input::Of(engine));
    }
    // Ends the mapper's frame after the engine's and reads the keys last, so what was handled
    // before the call shows in this result and is gone from the next. The result is a reference,
    // so compare it before calling again.
    const std::vector<KeyPress>& Frame() {
        engine.Frame(1 / 60.0f);
        mapper.EndFrame(engine::Input::Of(engine));
        return engine::Input::Of(engine).KeysThisFrame();
    }

    Engine engine;
    EventMapper mapper;
    Button* button = nullptr;
    GameObject* cover = nullptr;
    int clicks = 0;
};

TEST_F(KeyInput, TextAndBackspaceLastOneFrameInTheOrderTyped) {
    using K = KeyPress::Kind;
    Text("añ");
    Key(SDL_SCANCODE_BACKSPACE);
    Key(SDL_SCANCODE_BACKSPACE, true);  // held down, it repeats
    Text("Ç");
    Key(SDL_SCANCODE_A);  // the letter itself comes as text
    // One text event of three bytes gives two letters, the repeated Backspace counts as a second
    // press, and the A key adds nothing.
    std::vector<KeyPress> expected = {{K::Letter, U'a'},
                                      {K::Letter, U'ñ'},
                                      {K::Backspace, 0},
                                      {K::Backspace, 0},
                                      {K::Letter, U'Ç'}};
    EXPECT_EQ(Frame(), expected);
    EXPECT_TRUE(Frame().empty());
    // Backspace erases letters and must not read as Back being held.
    EXPECT_FALSE(engine::Input::Of(engine).BackHeld());
}

TEST_F(KeyInput, AKeyTapsAButtonOnlyWhereATapWould) {
    // The listener runs within the call: the count is checked with no frame between.
    EXPECT_TRUE(Input::ClickAsTap(*button));
    EXPECT_EQ(clicks, 1);
    cover->SetActive(true);
    EXPECT_FALSE(Input::ClickAsTap(*button));
    // The last obstacle is lifted before the next is set, so each refusal has one cause.
    cover->SetActive(false);
    button->interactable = false;
    EXPECT_FALSE(Input::ClickAsTap(*button));
    button->interactable = true;
    button->gameObject().localScale = {0, 0, 0};
    EXPECT_FALSE(Input::ClickAsTap(*button));
    // Still 1: the three refusals did not run the listener.
    EXPECT_EQ(clicks, 1);
}

}  // namespace
