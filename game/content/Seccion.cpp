#include "game/content/Seccion.h"

#include "engine/core/Utf8.h"
#include "game/storage/PrefKeys.h"

namespace crossbar {
namespace {

const std::vector<std::int32_t> kNoCounts;
const std::vector<engine::PictureRef> kNoPictures;
const std::vector<std::string> kNoSubtitles;

}  // namespace

const std::vector<SeccionRow>& Seccion::Tabla() {
    // Section, counts, thresholds, pictures, subtitles, menu entry, preference, scores, name.
    static const std::vector<SeccionRow> kTabla{
        {1, &aciertosEnLogos, &LockaciertosEnLogos, &Seccion::imagenesLogos,
         &Seccion::subtitulosLogos, 0, PrefKeys::secLogos, "logosScore", "Logos"},
        {2, &aciertosEnJugadores, &LockaciertosEnJugadores, &Seccion::imagenesJugadores,
         &Seccion::subtitulosJugadores, 1, PrefKeys::secJug, "jugadoresScore", "Jugadores"},
        {3, &aciertosEnPreguntas, &LockaciertosEnPreguntas, &Seccion::imagenesPreguntas,
         &Seccion::subtitulosPreguntas, 2, PrefKeys::secPreg, "preguntasScore", "Preguntas"},
        {4, &aciertosEnSelecciones, &LockaciertosEnSelecciones, &Seccion::imagenesSelecciones,
         &Seccion::subtitulosSelecciones, 3, PrefKeys::secSele, "seleccionesScore", "Selecciones"},
        {5, &aciertosEnMix, &LockaciertosEnMix, &Seccion::imagenesMix, &Seccion::subtitulosMix, 4,
         PrefKeys::secMix, "mixScore", "Mix"},
        {6, &aciertosEnEquipos, &LockaciertosEnEquipos, &Seccion::imagenesEquipos,
         &Seccion::subtitulosEquipos, 5, PrefKeys::secEquipos, "equiposScore", "Equipos"},
    };
    return kTabla;
}

const SeccionRow* Seccion::Fila(std::int32_t seccion) {
    for (const SeccionRow& row : Tabla())
        if (row.seccion == seccion) return &row;
    return nullptr;
}

const std::vector<std::int32_t>& Seccion::GetAciertos(std::int32_t seccion) {
    const SeccionRow* row = Fila(seccion);
    return row ? *row->aciertos : kNoCounts;
}

const std::vector<std::int32_t>& Seccion::GetAciertosLock(std::int32_t seccion) {
    const SeccionRow* row = Fila(seccion);
    return row ? *row->umbrales : kNoCounts;
}

const std::vector<engine::PictureRef>& Seccion::GetImagenes(std::int32_t seccion) const {
    const SeccionRow* row = Fila(seccion);
    return row ? this->*row->imagenes : kNoPictures;
}

const std::vector<std::string>& Seccion::GetSubtitulos(std::int32_t seccion) const {
    const SeccionRow* row = Fila(seccion);
    return row ? this->*row->subtitulos : kNoSubtitles;
}

std::string Seccion::SubtitleText(std::string_view subtitulo, const LocalizedLookup& lookup) {
    if (subtitulo.find('.') != std::string_view::npos)
        return std::string(engine::DropFirstLetter(subtitulo));
    std::string value = lookup(std::string(subtitulo));
    if (value == kMissingText) return {};
    return value;
}

}  // namespace crossbar
