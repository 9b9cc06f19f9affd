#pragma once
// The quiz kinds, one row each: everything the game knows of a kind, read by
// every place that treats the kinds differently (the puzzle screen and the
// level screen, the catalog checker, the statistics, the daily quiz, the
// kinds' pictures). A new kind is a row here, its clue loader (game/clues)
// and its panel (scenes/panels/CluePanels.cpp); the rows are checked against
// the enum when the game compiles, and against the loaders, panels and
// pictures by tests/content/QuizKindsTest.
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace engine {
class GameObject;
struct RecipeContext;
}  // namespace engine

namespace crossbar {

struct Quiz;

// In the order of the rows: the statistics count the kinds in this order and
// the daily quiz spreads them through its round in it.
enum class QuizKind {
    Plain,         // any other img, no pregunta
    Question,      // any other img, pregunta set
    FourPictures,  // img "4fotos"
    Transfer,      // img "fichajes"
    Career,        // img "Transfers"
    NationalKit,   // img "pantalon"
    LineUp,        // img "Equipo"
    Emoji,         // img "Emojis"
};
inline constexpr std::size_t kQuizKinds = 8;

constexpr std::size_t IndexOf(QuizKind kind) {
    return static_cast<std::size_t>(kind);
}

// Fills a kind's clue panel from a quiz and shows it (game/clues/ClueLoaders.h).
using ClueLoader = void (*)(engine::GameObject* panel, const Quiz& quiz);
// Draws a kind's own picture.
using KindArt = void (*)(engine::RecipeContext& context);

// A field a kind cannot be shown without; with `anyOf`, any one of those
// fields will do, and the fault is reported under `name`.
struct RequiredField {
    std::string_view name;
    std::span<const std::string_view> anyOf = {};
};

struct QuizKindRow {
    QuizKind kind;
    // The exact (case-sensitive) name of the main picture that selects the
    // kind; empty for the two kinds told apart by `pregunta`.
    std::string_view picture = {};
    // The kind's name in the statistics file and to the script driver.
    std::string_view name = {};
    // The language key of its line in the statistics panel.
    std::string_view statsKey = {};
    // What the catalog checker's messages call it ("the same career clue").
    std::string_view word = {};
    // Its clue panel's loader; null for the kinds shown by the main picture.
    ClueLoader loader = nullptr;
    // Whether the puzzle's main picture slot shows the quiz's own picture
    // (its `img`): every kind without a panel, and those whose panel sits
    // around that picture.
    bool mainPicture = true;
    // The puzzle screen's field (and object) holding its panel, and the
    // field of what stands under the panel (the emoji's stage, the four
    // pictures' frame), where the kind has one.
    std::string_view puzzlePanel = {};
    std::string_view puzzleBackdrop = {};
    // The tag of the level tiles' previews (a question's topic card, the
    // small clue panels) and the level screen's field that lists them; empty
    // where tiles show no preview of the kind.
    std::string_view tileTag = {};
    std::string_view tilePanels = {};
    // The recipe of `picture` (256 x 256).
    KindArt art = nullptr;
    // The fields that make its clue: two quizzes of the kind with these equal
    // show the player the same clue.
    std::span<const std::string_view> clueFields = {};
    // The fields it cannot be shown without, and its HTML colour fields.
    std::span<const RequiredField> requiredFields = {};
    std::span<const std::string_view> colourFields = {};
};

// Every kind, in the order of QuizKind.
std::span<const QuizKindRow> QuizKinds();
const QuizKindRow& RowOf(QuizKind kind);

// The kind, from the exact (case-sensitive) name of `img`; `pregunta` counts
// only when the name selects no special kind.
QuizKind KindOf(const Quiz& quiz);

}  // namespace crossbar
