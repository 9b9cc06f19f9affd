/*
 * Describes each quiz kind as one row of constant data and decides which kind a quiz is. The small
 * arrays at the top name the Quiz members that matter to a kind, and the rows refer to them along
 * with the kind's loader, drawing function and screen names. KindOf goes from a quiz to its kind
 * by the name of its main picture, and RowOf goes from the kind to its row by using the enum value
 * as an index. That index is right only while the rows follow the enum, which a compile-time check
 * enforces.
 */
#include "game/content/QuizKinds.h"

#include <string>

#include "engine/pictures/Picture.h"
#include "game/art/ArtRecipes.h"
#include "game/clues/ClueLoaders.h"
#include "game/content/Quiz.h"

namespace crossbar {
namespace {

using Names = std::string_view[];

// Here numero helps tell two quizzes apart but is missing from the required fields below, so a
// quiz whose numero is 0 still meets them.
constexpr Names kFourPicturesClue{"primerEquipo", "nacionalidad",     "EquipoActual",
                                  "numero",       "hexColorCamiseta", "colorNumeroHex"};
constexpr RequiredField kFourPicturesNeeds[]{
    {"primerEquipo"}, {"nacionalidad"}, {"EquipoActual"}, {"hexColorCamiseta"}, {"colorNumeroHex"}};
constexpr Names kFourPicturesColours{"hexColorCamiseta", "colorNumeroHex"};

// The price and the season belong to the clue, so two moves between the same clubs in different
// seasons count as different clues.
constexpr Names kTransferClue{"fichEquipoViejo", "fichEquipoNuevo", "fichPrecio", "fichTemporada"};
constexpr RequiredField kTransferNeeds[]{
    {"fichEquipoViejo"}, {"fichEquipoNuevo"}, {"fichPrecio"}, {"fichTemporada"}};

constexpr Names kCareerClue{"trEquipo1", "trEquipo2", "trEquipo3", "trEquipo4", "trEquipo5",
                            "trEquipo6", "trEquipo7", "trEquipo8", "trEquipo9", "trEquipo10"};
// Only the first club is required; the other nine may stay unset, for careers with fewer clubs.
constexpr RequiredField kCareerNeeds[]{{"trEquipo1"}};

// Leaves out pos although it is required below: two quizzes with the same colours and number count
// as the same clue even when their pos differs.
constexpr Names kNationalKitClue{"colorCami", "colorPant", "colorNum", "num"};
constexpr RequiredField kNationalKitNeeds[]{
    {"pos"}, {"num"}, {"colorCami"}, {"colorPant"}, {"colorNum"}};
constexpr Names kNationalKitColours{"colorCami", "colorPant", "colorNum"};

constexpr Names kLineUpClue{"por", "ld",  "cad", "dfd", "dfc", "dfi", "li", "cai",
                            "mdc", "mdd", "mdi", "mc",  "mcd", "mci", "md", "mi",
                            "mpc", "mpd", "mpi", "ed",  "ei",  "dc",  "dd", "di"};
// Of the 24 positions only por is required, since a formation fills just some of the others.
constexpr RequiredField kLineUpNeeds[]{{"por"}};

// Serves twice: as the clue's fields and as the anyOf list of the requirement below, where a quiz
// with only emojis3 set passes and one with none is reported under emojis1.
constexpr Names kEmojiClue{"emojis1", "emojis2", "emojis3", "emojis4", "emojis5", "emojis6"};
// One emoji of the six is enough.
constexpr RequiredField kEmojiNeeds[]{{"emojis1", kEmojiClue}};

constexpr Names kQuestionClue{"pregunta"};
constexpr Names kPlainClue{"img"};

// Designated initializers must follow the member order of QuizKindRow, and a member left out keeps
// its default there. So Plain and Question have no loader and show the main picture, while
// FourPictures and Emoji have a loader and still show it, because they do not set mainPicture to
// false. The spans view the arrays above, which must therefore keep static storage.
constexpr QuizKindRow kRows[] = {
    {.kind = QuizKind::Plain,
     .name = "Plain",
     .statsKey = "STATS_KIND_PLAIN",
     .word = "picture",
     .clueFields = kPlainClue},
    {.kind = QuizKind::Question,
     .name = "Question",
     .statsKey = "STATS_KIND_QUESTION",
     .word = "question",
     .tileTag = "pPregunta",
     .tilePanels = "panelPregunta",
     .clueFields = kQuestionClue},
    {.kind = QuizKind::FourPictures,
     .picture = "4fotos",
     .name = "FourPictures",
     .statsKey = "STATS_KIND_FOUR_PICTURES",
     .word = "four-picture",
     .loader = Cargar4Fotos,
     .puzzlePanel = "p4Fotos",
     .puzzleBackdrop = "fondo4Fotos",
     .tileTag = "p4Fotos",
     .tilePanels = "panel4Fotos",
     .art = art::DrawFourPictures,
     .clueFields = kFourPicturesClue,
     .requiredFields = kFourPicturesNeeds,
     .colourFields = kFourPicturesColours},
    {.kind = QuizKind::Transfer,
     .picture = "fichajes",
     .name = "Transfer",
     .statsKey = "STATS_KIND_TRANSFER",
     .word = "transfer",
     .loader = CargarFichajes,
     .mainPicture = false,
     .puzzlePanel = "pFichajes",
     .tileTag = "pFichaje",
     .tilePanels = "panelesFichajes",
     .art = art::DrawTransfer,
     .clueFields = kTransferClue,
     .requiredFields = kTransferNeeds},
    {.kind = QuizKind::Career,
     .picture = "Transfers",
     .name = "Career",
     .statsKey = "STATS_KIND_CAREER",
     .word = "career",
     .loader = CargarTransferencias,
     .mainPicture = false,
     .puzzlePanel = "pTranferencias",
     .tileTag = "pTransfers",
     .tilePanels = "panelesTransfers",
     .art = art::DrawCareer,
     .clueFields = kCareerClue,
     .requiredFields = kCareerNeeds},
    // National-team levels show a formation of kits instead of previews.
    {.kind = QuizKind::NationalKit,
     .picture = "pantalon",
     .name = "NationalKit",
     .statsKey = "STATS_KIND_NATIONAL_KIT",
     .word = "national-kit",
     .loader = CargarJugadorSeleccion,
     .mainPicture = false,
     .puzzlePanel = "pJugSele",
     .art = art::DrawNationalKit,
     .clueFields = kNationalKitClue,
     .requiredFields = kNationalKitNeeds,
     .colourFields = kNationalKitColours},
    {.kind = QuizKind::LineUp,
     .picture = "Equipo",
     .name = "LineUp",
     .statsKey = "STATS_KIND_LINE_UP",
     .word = "line-up",
     .loader = CargarEquipos,
     .mainPicture = false,
     .puzzlePanel = "pEquipos",
     .tileTag = "pEquipo",
     .tilePanels = "panelEquipo",
     .art = art::DrawLineUp,
     .clueFields = kLineUpClue,
     .requiredFields = kLineUpNeeds},
    {.kind = QuizKind::Emoji,
     .picture = "Emojis",
     .name = "Emoji",
     .statsKey = "STATS_KIND_EMOJI",
     .word = "emoji",
     .loader = CargarEmojis,
     .puzzlePanel = "pEmojis",
     .puzzleBackdrop = "fondoEmojis",
     .tileTag = "emojis",
     .tilePanels = "panelEmoji",
     .art = art::DrawEmoji,
     .clueFields = kEmojiClue,
     .requiredFields = kEmojiNeeds},
};

// Rows out of the enum's order, or a kind without its row, stop the build.
constexpr bool OneRowPerKindInOrder() {
    // Swapping Transfer and Career would put Career, value 4, at index 3 and fail here. The size
    // test after the loop catches a missing last row, which the loop alone would not notice.
    for (std::size_t i = 0; i < std::size(kRows); ++i)
        if (IndexOf(kRows[i].kind) != i) return false;
    return std::size(kRows) == kQuizKinds;
}
static_assert(OneRowPerKindInOrder());

}  // namespace

std::span<const QuizKindRow> QuizKinds() {
    return kRows;
}

// Indexes without a bounds check, so kind must be one of the enumerators and not a number cast
// from outside their range.
const QuizKindRow& RowOf(QuizKind kind) {
    return kRows[IndexOf(kind)];
}

// A special picture wins even when pregunta is set. Case counts: "Equipo" gives LineUp, while
// "equipo" matches no row and falls through to the pregunta test.
QuizKind KindOf(const Quiz& quiz) {
    const std::string& name = engine::PictureName(quiz.img);
    // Rows with an empty picture are skipped because an empty picture name would otherwise equal
    // that of Plain, the first row, and a question would be returned as Plain before its pregunta
    // was looked at.
    for (const QuizKindRow& row : kRows)
        if (!row.picture.empty() && name == row.picture) return row.kind;
    return quiz.pregunta.empty() ? QuizKind::Plain : QuizKind::Question;
}

}  // namespace crossbar
