// The section menu's progress totals: every level's progress file read and
// counted at each start of the menu, per level (the score tables), per
// section (the section buttons' labels and bars) and over all sections
// (`scoreTotal`, which opens levels and sections).
#include "engine/core/Log.h"
#include "engine/services/Preferences.h"
#include "engine/services/Services.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/screens/Funciones.h"
#include "game/screens/LabelNumber.h"
#include "game/screens/SeccionesManager.h"
#include "game/storage/PrefKeys.h"
#include "game/storage/SaveSystem.h"
#include "game/widgets/ProgressBar.h"

namespace crossbar {
namespace {

// A solved entry ends with the solved marker. The game never writes an empty
// entry; one read from a damaged file counts as unsolved.
bool Resuelta(const std::string& entry) {
    return !entry.empty() && entry.back() == '*';
}

template <class T>
T* At(const std::vector<T*>& list, std::size_t i, const char* name) {
    if (i < list.size() && list[i]) return list[i];
    engine::Log::Error(std::string("SeccionesManager: ") + name + " has no entry " +
                       std::to_string(i));
    return nullptr;
}

// The label's complete mark: its first image that is active below the label.
// Whether the label's own button is shown yet (the emoji level's is shown
// later in the same start) does not matter.
engine::Image* MarcaCompleta(engine::Label* label) {
    engine::GameObject* top = &label->gameObject();
    for (engine::Image* img : top->GetComponentsInChildren<engine::Image>(true)) {
        bool activa = true;
        for (engine::GameObject* o = &img->gameObject(); o && activa; o = o->Parent()) {
            activa = o->ActiveSelf();
            if (o == top) break;
        }
        if (activa) return img;
    }
    return nullptr;
}

}  // namespace

void SeccionesManager::CargarAciertos() {
    CargarAciertosLogos();
    CargarAciertosJugadores();
    CargarAciertosPreguntas();
    CargarAciertosSelecciones();
    CargarAciertosMix();
    CargarAciertosEquipos();
    CargarAciertosEmojis();

    std::int32_t maximo = 0;
    if (ReadLabelNumber(txtPuntosTotales, "txtPuntosTotales", maximo) && maximo == scoreTotal) {
        // The nearest image at or above the label.
        for (engine::GameObject* o = &txtPuntosTotales->gameObject(); o; o = o->Parent())
            if (auto* img = o->GetComponent<engine::Image>()) {
                img->color = Funciones::HexColor("#FFD200");
                break;
            }
    }
    Funciones::CargarPanelSuperior(txtPuntosTotales, std::to_string(scoreTotal), txtPistas, false);
}

void SeccionesManager::CargarAciertosSeccion(std::vector<std::int32_t>& score, std::size_t label,
                                             const std::vector<Nivel>& niveles,
                                             const char* preferencia) {
    // Step 1: counts never carry over from an earlier start.
    score.assign(niveles.size(), 0);
    const bool esSeccion = preferencia != nullptr;
    for (const Nivel& nivel : niveles)
        *nivel.campo = SaveSystem::LoadAciertos(nivel.archivo);

    std::int32_t cuenta = 0;
    for (std::size_t k = 0; k < niveles.size(); ++k) {
        const Progreso& lista = *niveles[k].campo;
        if (!lista) continue;
        // Empty entries (nulls in the file) are told once per file.
        std::size_t vacias = 0, primera = 0;
        for (std::size_t i = 0; i < lista->size(); ++i) {
            const std::string& entry = (*lista)[i];
            if (entry.empty() && vacias++ == 0) primera = i;
            if (!Resuelta(entry)) continue;
            ++cuenta;
            ++score[k];
        }
        if (vacias == 1)
            engine::Log::Warning(std::string(niveles[k].archivo) + ": entry " +
                                 std::to_string(primera) + " is empty; counted as unsolved");
        else if (vacias > 1)
            engine::Log::Warning(std::string(niveles[k].archivo) + ": " + std::to_string(vacias) +
                                 " entries are empty, the first at " + std::to_string(primera) +
                                 "; counted as unsolved");
    }

    engine::Label* txt = esSeccion ? At(txtPuntos, label, "txtPuntos") : txtpuntosEmoji;
    ProgressBar* barra = esSeccion ? At(BarrasProgreso, label, "BarrasProgreso") : barraEmojis;
    std::int32_t maximo = 0;
    if (txt && ReadLabelNumber(txt, esSeccion ? "txtPuntos" : "txtpuntosEmoji", maximo) &&
        maximo == cuenta) {
        if (engine::Image* mark = MarcaCompleta(txt)) mark->color.a = 1;
        auto& prefs = engine::Services::Prefs();
        if (esSeccion && prefs.GetInt(PrefKeys::jugador2020) != 1 &&
            prefs.GetInt(preferencia) == 0) {
            if (pSeccionCompleta) pSeccionCompleta->SetActive(true);
            prefs.SetInt(preferencia, 1);
        }
    }
    if (txt) txt->text = Funciones::ConstruirString(txt->text, "/", std::to_string(cuenta));
    if (barra) barra->GetCurrentFill(cuenta);
    if (esSeccion) scoreTotal += cuenta;
}

void SeccionesManager::CargarAciertosLogos() {
    CargarAciertosSeccion(logosScore, 0,
                          {{"Logos1.kvd", &logos1},
                           {"Logos2.kvd", &logos2},
                           {"Logos3.kvd", &logos3},
                           {"Logos4.kvd", &logos4},
                           {"Logos5.kvd", &logos5},
                           {"Logos6.kvd", &logos6},
                           {"Logos8.kvd", &logos8},
                           {"Logos9.kvd", &logos9},
                           {"Logos10.kvd", &logos10}},
                          PrefKeys::secLogos);
}

void SeccionesManager::CargarAciertosJugadores() {
    CargarAciertosSeccion(jugadoresScore, 1,
                          {{"Jugadores1.kvd", &jugadores1},
                           {"Jugadores2.kvd", &jugadores2},
                           {"Jugadores3.kvd", &jugadores3},
                           {"Jugadores4.kvd", &jugadores4},
                           {"Jugadores5.kvd", &jugadores5},
                           {"Jugadores6.kvd", &jugadores6},
                           {"Jugadores9.kvd", &jugadores9},
                           {"Jugadores10.kvd", &jugadores10}},
                          PrefKeys::secJug);
}

void SeccionesManager::CargarAciertosPreguntas() {
    CargarAciertosSeccion(preguntasScore, 2,
                          {{"Preguntas1.kvd", &preguntas1}, {"Preguntas2.kvd", &preguntas2}},
                          PrefKeys::secPreg);
}

void SeccionesManager::CargarAciertosSelecciones() {
    CargarAciertosSeccion(seleccionesScore, 3,
                          {{"Selecciones1.kvd", &selecciones1},
                           {"Jugadores7.kvd", &selecciones2},
                           {"Logos7.kvd", &selecciones3},
                           {"Jugadores8.kvd", &selecciones4},
                           {"CopaAmerica.kvd", &selecciones5},
                           {"Jugadores11.kvd", &selecciones6}},
                          PrefKeys::secSele);
}

void SeccionesManager::CargarAciertosMix() {
    CargarAciertosSeccion(mixScore, 4, {{"Managers.kvd", &mix1}, {"Mix1.kvd", &mix2}},
                          PrefKeys::secMix);
}

void SeccionesManager::CargarAciertosEquipos() {
    CargarAciertosSeccion(equiposScore, 5, {{"Equipos1.kvd", &equipos1}}, PrefKeys::secEquipos);
}

void SeccionesManager::CargarAciertosEmojis() {
    std::vector<std::int32_t> ninguna;
    CargarAciertosSeccion(ninguna, 0, {{"Emojis.kvd", &emojis}}, nullptr);
}

std::int32_t SeccionesManager::GetAciertosNivelEspecifico(std::int32_t npagina) {
    const std::vector<std::int32_t>* score = nullptr;
    switch (seccionActual) {
        case 1:
            score = &logosScore;
            break;
        case 2:
            score = &jugadoresScore;
            break;
        case 3:
            score = &preguntasScore;
            break;
        case 4:
            score = &seleccionesScore;
            break;
        case 5:
            score = &mixScore;
            break;
        case 6:
            score = &equiposScore;
            break;
        default:
            return 0;
    }
    if (npagina < 0 || static_cast<std::size_t>(npagina) >= score->size()) {
        engine::Log::Error("SeccionesManager: section " + std::to_string(seccionActual) +
                           " has no level page " + std::to_string(npagina));
        return 0;
    }
    return (*score)[static_cast<std::size_t>(npagina)];
}

}  // namespace crossbar
