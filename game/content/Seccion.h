#pragma once
// The per-level data of the six sections behind the section menu's pages:
// class-wide tables of quiz counts and unlock thresholds (entry k is level
// k+1), and the authored picture and subtitle of each level; and the section
// table, which says where each section keeps them. Sections are
// numbered 1 Logos, 2 Jugadores, 3 Preguntas, 4 Selecciones, 5 Mix, 6 Equipos.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/pictures/Picture.h"
#include "game/content/LevelTable.h"
#include "game/content/Lookup.h"

namespace crossbar {

class Seccion;

// A row of the section table: what the game keeps per section besides its
// levels, which are the level table's rows of that section.
struct SeccionRow {
    std::int32_t seccion = 0;
    // Its quiz counts and unlock thresholds (Seccion's tables).
    const std::vector<std::int32_t>* aciertos = nullptr;
    const std::vector<std::int32_t>* umbrales = nullptr;
    // Its authored level pictures and subtitles, members of Seccion.
    std::vector<engine::PictureRef> Seccion::*imagenes = nullptr;
    std::vector<std::string> Seccion::*subtitulos = nullptr;
    // The section menu's entry of `txtPuntos` and `BarrasProgreso` for it.
    std::size_t etiqueta = 0;
    // The preference set once its completion panel has been shown.
    const char* preferencia = nullptr;
    // The name scripts read its per-level scores by (SeccionesManager).
    std::string_view puntuacion;
    // The suffix of its lists' names ("subtitulosLogos").
    std::string_view nombre;
    // The section menu's card: the language key of the section's name and
    // the picture on it.
    const char* clave = nullptr;
    const char* tarjeta = nullptr;
    // What the section menu authors for each level, in level order: its
    // picture's name and its subtitle (a language key, or literal text as
    // SubtitleText says). One entry per level of the section.
    std::vector<std::string_view> imagenesNiveles;
    std::vector<std::string> subtitulosNiveles;
};

class Seccion {
public:
    // Quizzes per level: a level is complete when its solved count reaches this.
    // Both tables are made from the level table's rows.
    static inline const std::vector<std::int32_t> aciertosEnLogos = LevelTable::Aciertos(1);
    static inline const std::vector<std::int32_t> aciertosEnJugadores = LevelTable::Aciertos(2);
    static inline const std::vector<std::int32_t> aciertosEnPreguntas = LevelTable::Aciertos(3);
    static inline const std::vector<std::int32_t> aciertosEnSelecciones = LevelTable::Aciertos(4);
    static inline const std::vector<std::int32_t> aciertosEnMix = LevelTable::Aciertos(5);
    static inline const std::vector<std::int32_t> aciertosEnEquipos = LevelTable::Aciertos(6);

    // Total solved quizzes over all sections from which a level opens.
    static inline const std::vector<std::int32_t> LockaciertosEnLogos = LevelTable::Umbrales(1);
    static inline const std::vector<std::int32_t> LockaciertosEnJugadores = LevelTable::Umbrales(2);
    static inline const std::vector<std::int32_t> LockaciertosEnPreguntas = LevelTable::Umbrales(3);
    static inline const std::vector<std::int32_t> LockaciertosEnSelecciones =
        LevelTable::Umbrales(4);
    static inline const std::vector<std::int32_t> LockaciertosEnMix = LevelTable::Umbrales(5);
    static inline const std::vector<std::int32_t> LockaciertosEnEquipos = LevelTable::Umbrales(6);

    // Authored with the section menu, one entry per level in level order.
    std::vector<engine::PictureRef> imagenesLogos, imagenesJugadores, imagenesPreguntas,
        imagenesSelecciones, imagenesMix, imagenesEquipos;
    std::vector<std::string> subtitulosLogos, subtitulosJugadores, subtitulosPreguntas,
        subtitulosSelecciones, subtitulosMix, subtitulosEquipos;

    // The section table: one row per section, in section order.
    static const std::vector<SeccionRow>& Tabla();
    // The row of that section; null for any number but 1 to 6.
    static const SeccionRow* Fila(std::int32_t seccion);

    // The most points the section can reach, the sum of its levels' quiz
    // counts; 0 for any number but 1 to 6.
    static std::int32_t Maximo(std::int32_t seccion);
    // The most points of all the sections together.
    static std::int32_t GranMaximo();
    // The total that opens the section, its first level's threshold; 0 for
    // any number but 1 to 6.
    static std::int32_t Umbral(std::int32_t seccion);

    // The section's table itself; an empty list for any number but 1 to 6.
    static const std::vector<std::int32_t>& GetAciertos(std::int32_t seccion);
    static const std::vector<std::int32_t>& GetAciertosLock(std::int32_t seccion);

    // The section's level pictures and subtitles; an empty list for any
    // number but 1 to 6.
    const std::vector<engine::PictureRef>& GetImagenes(std::int32_t seccion) const;
    const std::vector<std::string>& GetSubtitulos(std::int32_t seccion) const;

    // What a subtitle shows. One with a "." anywhere is literal text authored
    // behind a leading character, which is dropped; any other is a language
    // key, and a key the table lacks shows nothing.
    static std::string SubtitleText(std::string_view subtitulo, const LocalizedLookup& lookup);
};

}  // namespace crossbar
