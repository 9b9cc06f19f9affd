#pragma once
// Builders of the six clue panels, shared by the puzzle screen (large panels)
// and the level screen's tiles (small ones). Each builder creates the panel as
// a child of `parent`, centred in it, with exactly the image and label order
// its loader in game/clues reads, and returns the panel object. Panels start
// hidden (scale 0); their loader shows them. The tag is the caller's: the
// level screen finds its tiles' panels by their kinds' `tileTag`.
#include <span>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "game/content/QuizKinds.h"

namespace crossbar::scenes {

// Large panels fit the puzzle screen's 1000 x 800 clue area; small ones a
// level-screen tile of about 300 x 300. Both have the same structure.
enum class PanelVariant { Large, Small };

// The variant's usual size, used when a builder is given a zero size.
engine::Vec2 DefaultPanelSize(PanelVariant variant);

struct PanelOptions {
    PanelVariant variant = PanelVariant::Large;
    engine::Vec2 size{0, 0};  // zero: the variant's usual size
    std::string tag;
};

// Line-up: backdrop and pitch (images 0 and 1), then the 24 position slots
// (images 2 to 25) placed on the pitch, goalkeeper at the bottom; slots hidden.
engine::GameObject* BuildLineUpPanel(engine::GameObject& parent, const PanelOptions& options);
// Career: backdrop (image 0), then ten clubs in two rows read as a snake, each
// club after its connector (19 images); clubs and connectors hidden.
engine::GameObject* BuildCareerPanel(engine::GameObject& parent, const PanelOptions& options);
// Transfer card: backdrop, club left, club joined (images 0 to 2), an arrow;
// the season (label 0) above and the fee (label 1) below.
engine::GameObject* BuildTransferPanel(engine::GameObject& parent, const PanelOptions& options);
// Four pictures: no image of its own; first club, nationality, current club and
// the shirt (images 0 to 3) in a 2 x 2 grid, the number (label 0) on the shirt,
// and the twelve hidden decoration badges at the shirt's corner.
engine::GameObject* BuildFourPicturesPanel(engine::GameObject& parent, const PanelOptions& options);
// National kit: backdrop, shirt and shorts (images 0 to 2); the number (the
// first label) on the shirt.
engine::GameObject* BuildNationalKitPanel(engine::GameObject& parent, const PanelOptions& options);
// Emojis: no image of its own; six hidden slots (images 0 to 5) in two rows.
engine::GameObject* BuildEmojiPanel(engine::GameObject& parent, const PanelOptions& options);
// A question's topic on a level tile: one hidden image, half the size given,
// that the level screen fills and shows.
engine::GameObject* BuildTopicCard(engine::GameObject& parent, const PanelOptions& options);

using PanelBuilder = engine::GameObject* (*)(engine::GameObject& parent,
                                             const PanelOptions& options);

// Each quiz kind's panel: the builder of the panel its loader fills (and of
// its tiles' preview), and on the puzzle screen what stands under it, as
// large as the clue area.
struct KindPanel {
    QuizKind kind;
    PanelBuilder build = nullptr;  // null: the kind is shown without a panel
    const char* backdrop = nullptr;
    const char* backdropPicture = nullptr;
};
// Every kind once, in the order a level tile stacks its previews.
std::span<const KindPanel> KindPanels();
// The builder of the kind's panel, or null.
PanelBuilder PanelOf(QuizKind kind);

}  // namespace crossbar::scenes
