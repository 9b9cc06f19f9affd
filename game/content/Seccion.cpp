/*
 * Ties each section number to its counts, thresholds, pictures, subtitles and menu data through
 * one table. Fila finds a section's row, and the getters follow the pointers in it, either to
 * class-wide tables or to members of the Seccion object at hand. The totals and opening threshold
 * are computed from those getters on demand. An unknown section is not an error: it leads to
 * shared empty lists and from there to sums and thresholds of 0.
 */
#include "game/content/Seccion.h"

#include <numeric>

#include "engine/core/Utf8.h"
#include "game/storage/PrefKeys.h"

namespace crossbar {
namespace {

// The getters return references, so an unknown section needs an empty list that outlives the call.
const std::vector<std::int32_t> kNoCounts;
const std::vector<engine::PictureRef> kNoPictures;
const std::vector<std::string> kNoSubtitles;

}  // namespace

// Built on the first call and kept for the rest of the run, so row pointers from Fila stay valid.
// Counts and thresholds follow the level table by themselves, but the pictures and subtitles are
// written out here. A level added there therefore needs an entry in both lists of its section.
const std::vector<SeccionRow>& Seccion::Tabla() {
    // Section, counts, thresholds, pictures, subtitles, menu entry, preference, scores, name;
    // then the menu card's name key and picture, and each level's picture and subtitle.
    static const std::vector<SeccionRow> kTabla{
        {1,
         &aciertosEnLogos,
         &LockaciertosEnLogos,
         &Seccion::imagenesLogos,
         &Seccion::subtitulosLogos,
         0,
         PrefKeys::secLogos,
         "logosScore",
         "Logos",
         "SECTION_CRESTS",
         "crest-arsenal",
         {"crest-arsenal", "crest-manchester-united", "crest-barcelona", "crest-juventus",
          "crest-bayern", "crest-milan", "crest-ajax", "crest-psg", "crest-inter"},
         {"LEVEL_1", "LEVEL_2", "LEVEL_3", "LEVEL_4", "LEVEL_5", "LEVEL_6", "LEVEL_7", "LEVEL_8",
          "LEVEL_9"}},
        {2,
         &aciertosEnJugadores,
         &LockaciertosEnJugadores,
         &Seccion::imagenesJugadores,
         &Seccion::subtitulosJugadores,
         1,
         PrefKeys::secJug,
         "jugadoresScore",
         "Jugadores",
         "SECTION_PLAYERS",
         "ui-players",
         {"Transfers", "4fotos", "card-legends", "card-strikers", "card-midfielders",
          "card-defenders", "card-keepers", "card-stars"},
         {"SUB_CAREERS", "SUB_FOUR_PICTURES", "LEVEL_3", "LEVEL_4", "LEVEL_5", "LEVEL_6", "LEVEL_7",
          "LEVEL_8"}},
        {3,
         &aciertosEnPreguntas,
         &LockaciertosEnPreguntas,
         &Seccion::imagenesPreguntas,
         &Seccion::subtitulosPreguntas,
         2,
         PrefKeys::secPreg,
         "preguntasScore",
         "Preguntas",
         "SECTION_QUESTIONS",
         "ui-quiz",
         {"ui-quiz", "ui-bulb"},
         {"LEVEL_1", "LEVEL_2"}},
        {4,
         &aciertosEnSelecciones,
         &LockaciertosEnSelecciones,
         &Seccion::imagenesSelecciones,
         &Seccion::subtitulosSelecciones,
         3,
         PrefKeys::secSele,
         "seleccionesScore",
         "Selecciones",
         "SECTION_NATIONAL_TEAMS",
         "pantalon",
         {"flag-es", "pantalon", "flag-br", "shirt", "copaAmerica", "flag-ar"},
         {"SUB_FLAGS", "SUB_KITS", "SUB_WORLD_CUP", "SUB_KITS", "SUB_COPA_AMERICA", "SUB_KITS"}},
        {5,
         &aciertosEnMix,
         &LockaciertosEnMix,
         &Seccion::imagenesMix,
         &Seccion::subtitulosMix,
         4,
         PrefKeys::secMix,
         "mixScore",
         "Mix",
         "SECTION_MANAGERS_MIX",
         "fichajes",
         {"Transfers", "fichajes"},
         {"SUB_MANAGERS", "SUB_MIX"}},
        {6,
         &aciertosEnEquipos,
         &LockaciertosEnEquipos,
         &Seccion::imagenesEquipos,
         &Seccion::subtitulosEquipos,
         5,
         PrefKeys::secEquipos,
         "equiposScore",
         "Equipos",
         "SECTION_TEAMS",
         "Equipo",
         {"Equipo"},
         {"SUB_LINEUPS"}},
    };
    return kTabla;
}

const SeccionRow* Seccion::Fila(std::int32_t seccion) {
    for (const SeccionRow& row : Tabla())
        if (row.seccion == seccion) return &row;
    return nullptr;
}

// For section 3 this is 10 + 10 = 20.
std::int32_t Seccion::Maximo(std::int32_t seccion) {
    const std::vector<std::int32_t>& counts = GetAciertos(seccion);
    return std::accumulate(counts.begin(), counts.end(), std::int32_t{0});
}

// Walks the section table, so the emoji level is not counted. The sections give 252 + 233 + 20 +
// 108 + 54 + 28 = 695, which must stay at or above the highest threshold, 525, for the last level
// to be reachable.
std::int32_t Seccion::GranMaximo() {
    std::int32_t total = 0;
    for (const SeccionRow& row : Tabla())
        total += Maximo(row.seccion);
    return total;
}

// Umbral(2) is 15 and Umbral(6) is 462. Section 1 opens at 0, the same value an unknown section
// gives, so use Fila to tell whether a section exists.
std::int32_t Seccion::Umbral(std::int32_t seccion) {
    const std::vector<std::int32_t>& thresholds = GetAciertosLock(seccion);
    return thresholds.empty() ? 0 : thresholds.front();
}

const std::vector<std::int32_t>& Seccion::GetAciertos(std::int32_t seccion) {
    const SeccionRow* row = Fila(seccion);
    // Both arms are lvalues of the same const type, so the result refers to the table itself and
    // nothing is copied.
    return row ? *row->aciertos : kNoCounts;
}

const std::vector<std::int32_t>& Seccion::GetAciertosLock(std::int32_t seccion) {
    const SeccionRow* row = Fila(seccion);
    return row ? *row->umbrales : kNoCounts;
}

// The row says which member to read and `this` supplies the object, so the reference lasts no
// longer than this Seccion, unless it is the shared empty list.
const std::vector<engine::PictureRef>& Seccion::GetImagenes(std::int32_t seccion) const {
    const SeccionRow* row = Fila(seccion);
    return row ? this->*row->imagenes : kNoPictures;
}

const std::vector<std::string>& Seccion::GetSubtitulos(std::int32_t seccion) const {
    const SeccionRow* row = Fila(seccion);
    return row ? this->*row->subtitulos : kNoSubtitles;
}

std::string Seccion::SubtitleText(std::string_view subtitulo, const LocalizedLookup& lookup) {
    // The dot may stand anywhere, unlike in AnswerOf, where it must come first. Language keys used
    // as subtitles must therefore contain no dot, or they would be shown as text.
    if (subtitulo.find('.') != std::string_view::npos)
        return std::string(engine::DropFirstLetter(subtitulo));
    std::string value = lookup(std::string(subtitulo));
    // The lookup reports a missing key as ordinary text, so it is compared here to keep that
    // message off the screen.
    if (value == kMissingText) return {};
    return value;
}

}  // namespace crossbar
