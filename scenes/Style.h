#pragma once
// The game's one look: the colours and sizes every screen builder uses, and
// the drifting ground laid under each screen. The interface pictures
// ("ui-button", "ui-panel", ...) are drawn white and pale grey, so these
// colours tint them.
#include <string>

#include "engine/core/Color.h"
#include "engine/scene/GameObject.h"

namespace crossbar::scenes::style {

using engine::Color;

// Grounds.
inline constexpr Color kGrass{0.05f, 0.30f, 0.17f, 1};    // flat ground, as the drawn one
inline constexpr Color kBar{0.02f, 0.15f, 0.09f, 0.92f};  // the top bars
inline constexpr Color kPlate{0.10f, 0.44f, 0.25f, 1};    // green plates on the ground
inline constexpr Color kLocked{0.05f, 0.08f, 0.07f, 0.94f};
// A lock cover: opaque, so that nothing of what it hides shows through.
inline constexpr Color kLockedCover{0.06f, 0.10f, 0.08f, 1};
inline constexpr Color kDim{0.0f, 0.03f, 0.02f, 0.72f};  // behind dialogs
// Behind a modal panel the player must answer: nothing below distracts.
inline constexpr Color kDimOpaque{0.0f, 0.03f, 0.02f, 0.9f};
inline constexpr Color kFadeStart{0, 0, 0, 0};  // the loading fade, before it runs

// Cards and text.
inline constexpr Color kCard{0.98f, 0.98f, 0.96f, 1};
inline constexpr Color kInk{0.07f, 0.10f, 0.17f, 1};
inline constexpr Color kInkSoft{0.30f, 0.35f, 0.44f, 1};
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kPale{0.85f, 0.93f, 0.87f, 1};
// The night-blue card behind a clue (four pictures, transfers, line-ups...).
inline constexpr Color kClueCard{0.13f, 0.19f, 0.33f, 0.94f};

// Accents.
inline constexpr Color kGold{1.0f, 0.80f, 0.12f, 1};
inline constexpr Color kAction{0.98f, 0.58f, 0.10f, 1};  // the button that goes on
// What cannot be undone (the reset): red, never the action colour.
inline constexpr Color kDanger{0.80f, 0.15f, 0.15f, 1};
// A switch that is off: a quiet grey beside the action colour of one that is on.
inline constexpr Color kSwitchOff{0.80f, 0.82f, 0.85f, 1};
inline constexpr Color kTrack{0, 0, 0, 0.35f};       // behind a bar's fill
inline constexpr Color kTrackLight{1, 1, 1, 0.25f};  // the loading bar's track
inline constexpr Color kFaint{1, 1, 1, 0.6f};        // a mark not earned yet

// The puzzle board.
inline constexpr Color kSlot{0.22f, 0.33f, 0.54f, 1};
inline constexpr Color kKey{0.20f, 0.40f, 0.72f, 1};

// Sizes, in layout units.
inline constexpr float kTopBarHeight = 160;
inline constexpr int kTitleSize = 64;
inline constexpr int kBodySize = 40;
inline constexpr int kButtonTextSize = 46;
inline constexpr int kCountSize = 50;

// The ground under a screen: the drawn grass over the flat colour, drifting
// slowly down (one object named `name` over the whole canvas, a little taller
// so that its drift never uncovers an edge).
engine::GameObject* AddGround(engine::GameObject* canvas, const std::string& name);

// Finishes a top bar of the bar colour whose top edge lies `gap` units below
// the screen's: the bar's colour carried up to the edge, and a soft shadow
// under it. Neither catches the pointer.
void FinishTopBar(engine::GameObject* bar, float gap);

}  // namespace crossbar::scenes::style
