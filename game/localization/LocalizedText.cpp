/*
 * Fills the label on its own object, preferring the table's text, then the fallback, then the
 * missing text that Lookup returns.
 */
#include "game/localization/LocalizedText.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "game/localization/LocalizationManager.h"

namespace crossbar {

void LocalizedText::Aplicar() {
    auto* label = gameObject().GetComponent<engine::Label>();
    if (!label) {
        engine::Log::Error("LocalizedText on " + gameObject().name + " has no label to fill");
        return;
    }
    const LocalizationManager* table = LocalizationManager::instance;
    // A loaded table can still lack the key, so readiness alone is not enough.
    bool known = table && table->GetIsReady() && table->localizedText.count(key) > 0;
    label->text = known || fallback.empty() ? LocalizationManager::Lookup(key) : fallback;
}

}  // namespace crossbar
