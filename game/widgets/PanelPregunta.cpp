/*
 * Picks the language key that fits a number, puts the number into the looked-up text and then
 * switches the panel's object on; closing only switches it off again.
 */
#include "game/widgets/PanelPregunta.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "game/localization/LocalizationManager.h"

namespace crossbar {

void PanelPregunta::Preguntar(std::int32_t numero) {
    // With all three keys set, 0 takes claveNinguno, 1 takes claveUno and 12 takes clave; negative
    // numbers take clave too.
    const std::string& key = numero == 0 && !claveNinguno.empty() ? claveNinguno
                             : numero == 1 && !claveUno.empty()   ? claveUno
                                                                  : clave;
    std::string text = LocalizationManager::Lookup(key);
    // Only the first "{0}" is replaced, and a text without one is shown unchanged.
    if (std::size_t at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, std::to_string(numero));
    if (texto) texto->text = text;
    gameObject().SetActive(true);
}

void PanelPregunta::Cerrar() {
    gameObject().SetActive(false);
}

void PanelPregunta::Fields(engine::FieldList& f) {
    f("texto", texto);
    f("clave", clave);
    f("claveUno", claveUno);
    f("claveNinguno", claveNinguno);
}

}  // namespace crossbar
