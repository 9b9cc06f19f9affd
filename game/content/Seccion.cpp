#include "game/content/Seccion.h"

#include "engine/core/Utf8.h"

namespace crossbar {
namespace {

const std::vector<std::int32_t> kNoCounts;
const std::vector<engine::PictureRef> kNoPictures;

}  // namespace

const std::vector<std::int32_t>& Seccion::GetAciertos(std::int32_t seccion) {
    switch (seccion) {
        case 1:
            return aciertosEnLogos;
        case 2:
            return aciertosEnJugadores;
        case 3:
            return aciertosEnPreguntas;
        case 4:
            return aciertosEnSelecciones;
        case 5:
            return aciertosEnMix;
        case 6:
            return aciertosEnEquipos;
        default:
            return kNoCounts;
    }
}

const std::vector<std::int32_t>& Seccion::GetAciertosLock(std::int32_t seccion) {
    switch (seccion) {
        case 1:
            return LockaciertosEnLogos;
        case 2:
            return LockaciertosEnJugadores;
        case 3:
            return LockaciertosEnPreguntas;
        case 4:
            return LockaciertosEnSelecciones;
        case 5:
            return LockaciertosEnMix;
        case 6:
            return LockaciertosEnEquipos;
        default:
            return kNoCounts;
    }
}

const std::vector<engine::PictureRef>& Seccion::GetImagenes(std::int32_t seccion) const {
    switch (seccion) {
        case 1:
            return imagenesLogos;
        case 2:
            return imagenesJugadores;
        case 3:
            return imagenesPreguntas;
        case 4:
            return imagenesSelecciones;
        case 5:
            return imagenesMix;
        case 6:
            return imagenesEquipos;
        default:
            return kNoPictures;
    }
}

std::string Seccion::SubtitleText(std::string_view subtitulo, const LocalizedLookup& lookup) {
    if (subtitulo.find('.') != std::string_view::npos)
        return std::string(engine::DropFirstLetter(subtitulo));
    std::string value = lookup(std::string(subtitulo));
    if (value == kMissingText) return {};
    return value;
}

}  // namespace crossbar
