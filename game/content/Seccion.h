#pragma once
// The per-level data of the six sections behind the section menu's pages:
// class-wide tables of quiz counts and unlock thresholds (entry k is level
// k+1), and the authored picture and subtitle of each level. Sections are
// numbered 1 Logos, 2 Jugadores, 3 Preguntas, 4 Selecciones, 5 Mix, 6 Equipos.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/pictures/Picture.h"
#include "game/content/Lookup.h"

namespace crossbar {

class Seccion {
public:
    // Quizzes per level: a level is complete when its solved count reaches this.
    static inline const std::vector<std::int32_t> aciertosEnLogos{28, 28, 28, 28, 28,
                                                                  30, 28, 26, 28};
    static inline const std::vector<std::int32_t> aciertosEnJugadores{27, 30, 30, 30,
                                                                      30, 30, 26, 30};
    static inline const std::vector<std::int32_t> aciertosEnPreguntas{10, 10};
    static inline const std::vector<std::int32_t> aciertosEnSelecciones{15, 11, 30, 11, 30, 11};
    static inline const std::vector<std::int32_t> aciertosEnMix{27, 27};
    static inline const std::vector<std::int32_t> aciertosEnEquipos{28};

    // Total solved quizzes over all sections from which a level opens.
    static inline const std::vector<std::int32_t> LockaciertosEnLogos{0,   37,  72,  117, 186,
                                                                      235, 346, 405, 500};
    static inline const std::vector<std::int32_t> LockaciertosEnJugadores{15,  52,  99,  149,
                                                                          211, 261, 372, 432};
    static inline const std::vector<std::int32_t> LockaciertosEnPreguntas{29, 137};
    static inline const std::vector<std::int32_t> LockaciertosEnSelecciones{89,  301, 311,
                                                                            330, 477, 525};
    static inline const std::vector<std::int32_t> LockaciertosEnMix{166, 286};
    static inline const std::vector<std::int32_t> LockaciertosEnEquipos{462};

    // Authored with the section menu, one entry per level in level order.
    std::vector<engine::PictureRef> imagenesLogos, imagenesJugadores, imagenesPreguntas,
        imagenesSelecciones, imagenesMix, imagenesEquipos;
    std::vector<std::string> subtitulosLogos, subtitulosJugadores, subtitulosPreguntas,
        subtitulosSelecciones, subtitulosMix, subtitulosEquipos;

    // The section's table itself; an empty list for any number but 1 to 6.
    static const std::vector<std::int32_t>& GetAciertos(std::int32_t seccion);
    static const std::vector<std::int32_t>& GetAciertosLock(std::int32_t seccion);

    // The section's level pictures; an empty list for any number but 1 to 6.
    const std::vector<engine::PictureRef>& GetImagenes(std::int32_t seccion) const;

    // What a subtitle shows. One with a "." anywhere is literal text authored
    // behind a leading character, which is dropped; any other is a language
    // key, and a key the table lacks shows nothing.
    static std::string SubtitleText(std::string_view subtitulo, const LocalizedLookup& lookup);
};

}  // namespace crossbar
