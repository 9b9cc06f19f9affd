/*
 * Holds the texts of the chosen language and answers lookups by key through a single instance.
 * LoadLocalizedText stores the choice and fills the table, at once in the editor and through a
 * sequence elsewhere; both routes clear the table, pass what they read to ReadTable and end in
 * BecomeReady, even when the file cannot be read. Update stands apart from this: it runs the
 * countdown to the rewarded advert offer, whose state is static.
 */
#include "game/localization/LocalizationManager.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Engine.h"
#include "engine/services/FileLimits.h"
#include "engine/services/Files.h"
#include "engine/services/Json.h"
#include "engine/services/Preferences.h"
#include "engine/services/Services.h"
#include "game/ads/Bonificado.h"
#include "game/storage/PrefKeys.h"

namespace crossbar {

LocalizationManager* LocalizationManager::instance = nullptr;
bool LocalizationManager::iniciarTiempo = true;
float LocalizationManager::contador = LocalizationManager::kFirstWait;
bool LocalizationManager::botonMas = false;

void LocalizationManager::ResetStatics() {
    instance = nullptr;
    iniciarTiempo = true;
    contador = kFirstWait;
    botonMas = false;
}

void LocalizationManager::Awake() {
    // The first to wake becomes the instance; a later one takes its own object down and leaves the
    // instance's texts in place.
    if (instance == nullptr) {
        instance = this;
    } else if (instance != this) {
        engine::Engine::Current().Destroy(&gameObject());
    }
    engine::Engine::Current().MakeLongLived(&gameObject());
}

void LocalizationManager::OnDestroy() {
    // A duplicate being destroyed must not clear the pointer to the one still in use.
    if (instance == this) instance = nullptr;
}

void LocalizationManager::Update() {
    // The countdown is static, so a second manager would make it run twice as fast.
    if (instance != this) return;
    // The advert offer countdown.
    if (!iniciarTiempo || botonMas) return;
    // The count goes on below zero while no rewarded advert is ready, and the offer then opens in
    // the first frame that has one. The two flags stop the count at that point.
    contador -= engine::Time::DeltaTime();
    if (contador <= 0 && Bonificado::rewardAdReady) {
        botonMas = true;
        iniciarTiempo = false;
        contador = 0;
    }
}

void LocalizationManager::LoadLocalizedText(const std::string& fileName) {
    // Stored before the file is read, so the choice stands even if the load fails.
    engine::Services::Prefs().SetString(PrefKeys::idioma, fileName);
    if (engine::Application::IsEditor())
        LoadLocalizedTextPC(fileName);
    else
        StartSequence(LoadLocalizedTextOnAndroid(fileName));
}

namespace {

// A language file that is there but is not read says why, before the
// game's own line about a file it did not find.
void ReportUnreadable(const std::string& fileName, engine::ReadFault fault) {
    const char* why = fault == engine::ReadFault::NotRegular ? "not a regular file"
                      : fault == engine::ReadFault::TooLarge ? "larger than a language file can be"
                      : fault == engine::ReadFault::Unreadable ? "it cannot be read"
                                                               : nullptr;
    if (why) engine::Log::Warning("Language file " + fileName + " cannot be read (" + why + ")");
}

}  // namespace

void LocalizationManager::ReadTable(const std::string& text, const std::string& fileName,
                                    std::map<std::string, std::string>& table) {
    // A malformed file still ends ready: the entries read so far, and an
    // error naming the file.
    nlohmann::json root;
    std::string error;
    if (!engine::ParseJson(text, root, error)) {
        engine::Log::Error("Language file " + fileName + " is not JSON: " + error);
        return;
    }
    // Only an object is searched; for anything else the iterator is the end, and the test below
    // asks is_object first so that it is not followed.
    auto items = root.is_object() ? root.find("items") : root.end();
    if (!root.is_object() || items == root.end() || !items->is_array()) {
        engine::Log::Error("Language file " + fileName + " has no items list");
        return;
    }
    for (std::size_t i = 0; i < items->size(); ++i) {
        const auto& item = (*items)[i];
        auto key = item.is_object() ? item.find("key") : item.end();
        auto value = item.is_object() ? item.find("value") : item.end();
        if (!item.is_object() || key == item.end() || value == item.end() || !key->is_string() ||
            !value->is_string()) {
            engine::Log::Error("Language file " + fileName + ": items[" + std::to_string(i) +
                               "] needs a key and a value, both texts");
            continue;
        }
        // emplace does not overwrite, so the callers must clear the table first: otherwise the old
        // language's texts would win over the new ones.
        auto [it, added] = table.emplace(key->get<std::string>(), value->get<std::string>());
        if (!added)
            engine::Log::Error("Language file " + fileName + ": items[" + std::to_string(i) +
                               "] repeats the key \"" + it->first + "\"; the first one is kept");
    }
}

void LocalizationManager::BecomeReady() {
    // Comes last in both loads, after the table is filled, so that whoever waits on isReady finds
    // as many entries as the file allowed.
    isReady = true;
    if (auto* l = loading.Get()) l->SetActive(true);
}

void LocalizationManager::LoadLocalizedTextPC(const std::string& fileName) {
    localizedText.clear();
    auto& files = engine::Services::FileSystem();
    std::string path = files.AssetsPath() + "/" + fileName;
    engine::ReadFault fault = engine::ReadFault::None;
    auto text = files.Read(path, engine::file_limits::kLanguage, &fault);
    ReportUnreadable(fileName, fault);
    if (text) {
        ReadTable(*text, fileName, localizedText);
        engine::Log::Info("Data loaded, dictionary contains: " +
                          std::to_string(localizedText.size()) + " entries");
    } else {
        engine::Log::Error("Cannot find file! named" + fileName);
    }
    BecomeReady();
}

// The name is taken by value because the sequence can go on after the caller has returned, when a
// reference might point at a string that is gone.
engine::Sequence LocalizationManager::LoadLocalizedTextOnAndroid(std::string fileName) {
    localizedText.clear();
    auto& files = engine::Services::FileSystem();
    std::string path = files.AssetsPath() + "/" + fileName;
    std::string text;
    if (path.find("://") != std::string::npos) {
        std::shared_ptr<engine::WebRequest> request = engine::Services::Web().Get(path);
        // The lambda holds its own share of the request, keeping it alive through the wait. Until
        // the text arrives the table is empty and lookups give missingTextString.
        auto fetched = engine::WaitUntilOwning([request] { return request->Done(); });
        co_await fetched;
        text = request->Text();
    } else {
        engine::ReadFault fault = engine::ReadFault::None;
        text = files.Read(path, engine::file_limits::kLanguage, &fault).value_or("");
        ReportUnreadable(fileName, fault);
    }
    ReadTable(text, fileName, localizedText);
    BecomeReady();
}

std::string LocalizationManager::GetLocalizedValue(const std::string& key) const {
    auto it = localizedText.find(key);
    return it == localizedText.end() ? missingTextString : it->second;
}

std::string LocalizationManager::Lookup(const std::string& key) {
    // Can be called while there is no manager, when this fixed text is the answer; being static,
    // it can also be handed on as a lookup, as TarjetaDiario does.
    return instance ? instance->GetLocalizedValue(key) : "Localized text not found";
}

std::string LocalizationManager::Format(const std::string& key, const std::string& value) {
    std::string text = Lookup(key);
    // Only the first "{0}" is filled: "{0} of {0}" with 5 gives "5 of {0}". Without one, the text
    // comes back as it is and the value is not shown.
    if (std::size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}

void LocalizationManager::StaticFields(engine::FieldList& f) {
    f("iniciarTiempo", iniciarTiempo);
    f("contador", contador);
    f("botonMas", botonMas);
    f.Object("instance", [] { return instance ? &instance->gameObject() : nullptr; });
}

void LocalizationManager::Fields(engine::FieldList& f) {
    f("localizedText", localizedText);
    f.Computed("missingTextString", [this] { return engine::ToFieldValue(missingTextString); });
    f("isReady", isReady);
    f.Object("loading", [this] { return loading.Get(); });
}

}  // namespace crossbar
