// The section menu's progress totals: every level's progress file read and
// counted at each start of the menu, per level (the score tables), per
// section (the section buttons' labels and bars) and over all sections
// (`scoreTotal`, which opens levels and sections).
#include "engine/core/Log.h"
#include "engine/pictures/PictureLibrary.h"
#include "engine/services/Preferences.h"
#include "engine/services/Services.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/content/LevelTable.h"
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
    for (const SeccionRow& row : Seccion::Tabla())
        CargarAciertosSeccion(&row);
    CargarAciertosSeccion(nullptr);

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

void SeccionesManager::CargarAciertosSeccion(const SeccionRow* sectionRow) {
    // The section's levels, or the emoji level, as indexes of the level table.
    const auto& rows = LevelTable::Rows();
    std::vector<std::size_t> niveles;
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (rows[r].seccion == (sectionRow ? sectionRow->seccion : 0)) niveles.push_back(r);

    // Step 1: counts never carry over from an earlier start.
    std::vector<std::int32_t> ninguna;
    std::vector<std::int32_t>& score =
        sectionRow ? puntuaciones[static_cast<std::size_t>(sectionRow->seccion - 1)] : ninguna;
    score.assign(niveles.size(), 0);
    const bool esSeccion = sectionRow != nullptr;
    for (std::size_t r : niveles)
        progreso[r] = SaveSystem::LoadAciertos(std::string(rows[r].archivo));

    std::int32_t cuenta = 0;
    for (std::size_t k = 0; k < niveles.size(); ++k) {
        const LevelRow& nivel = rows[niveles[k]];
        const Progreso& lista = progreso[niveles[k]];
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
            engine::Log::Warning(std::string(nivel.archivo) + ": entry " + std::to_string(primera) +
                                 " is empty; counted as unsolved");
        else if (vacias > 1)
            engine::Log::Warning(std::string(nivel.archivo) + ": " + std::to_string(vacias) +
                                 " entries are empty, the first at " + std::to_string(primera) +
                                 "; counted as unsolved");
    }

    engine::Label* txt =
        esSeccion ? At(txtPuntos, sectionRow->etiqueta, "txtPuntos") : txtpuntosEmoji;
    ProgressBar* barra =
        esSeccion ? At(BarrasProgreso, sectionRow->etiqueta, "BarrasProgreso") : barraEmojis;
    std::int32_t maximo = 0;
    if (txt && ReadLabelNumber(txt, esSeccion ? "txtPuntos" : "txtpuntosEmoji", maximo) &&
        maximo == cuenta) {
        if (engine::Image* mark = MarcaCompleta(txt)) {
            mark->color.a = 1;
            mark->picture = engine::PictureLibrary::Get("ui-star");
        }
        auto& prefs = engine::Services::Prefs();
        if (esSeccion && prefs.GetInt(PrefKeys::jugador2020) != 1 &&
            prefs.GetInt(sectionRow->preferencia) == 0) {
            if (pSeccionCompleta) pSeccionCompleta->SetActive(true);
            prefs.SetInt(sectionRow->preferencia, 1);
        }
    }
    if (txt) txt->text = Funciones::ConstruirString(txt->text, "/", std::to_string(cuenta));
    if (barra) barra->GetCurrentFill(cuenta);
    if (esSeccion) scoreTotal += cuenta;
}

std::int32_t SeccionesManager::GetAciertosNivelEspecifico(std::int32_t npagina) {
    if (!Seccion::Fila(seccionActual)) return 0;
    const std::vector<std::int32_t>& score =
        puntuaciones[static_cast<std::size_t>(seccionActual - 1)];
    if (npagina < 0 || static_cast<std::size_t>(npagina) >= score.size()) {
        engine::Log::Error("SeccionesManager: section " + std::to_string(seccionActual) +
                           " has no level page " + std::to_string(npagina));
        return 0;
    }
    return score[static_cast<std::size_t>(npagina)];
}

}  // namespace crossbar
