#pragma once
// The language manager: loads one language file into the language table,
// answers lookups, and tells the start-up screen when the table is ready.
// A long-lived object; the single registered one is `instance`. It also runs
// the advert offer countdown on every frame, whatever screen is shown.
#include <map>
#include <memory>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/services/WebGet.h"

namespace crossbar {

class LocalizationManager : public engine::Behaviour {
public:
    static LocalizationManager* instance;

    // Offer timer: the wait is running; seconds left (may fall below 0 while
    // no advert is loaded); an advert is offered now.
    static bool iniciarTiempo;
    static float contador;
    static bool botonMas;
    static constexpr float kFirstWait = 120;
    static constexpr float kLaterWait = 250;

    std::map<std::string, std::string> localizedText;
    const std::string missingTextString = "Localized text not found";
    bool isReady = false;
    // Shown when the table becomes ready.
    engine::Weak<engine::GameObject> loading;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void LoadLocalizedText(const std::string& fileName);
    void LoadLocalizedTextPC(const std::string& fileName);
    engine::Sequence LoadLocalizedTextOnAndroid(std::string fileName);
    std::string GetLocalizedValue(const std::string& key) const;
    bool GetIsReady() const { return isReady; }

    // The registered manager's lookup; the missing text when none is registered.
    static std::string Lookup(const std::string& key);
    // The text of `key` with its "{0}" replaced by `value` ("Unlocks at {0} ★").
    static std::string Format(const std::string& key, const std::string& value);
    // Back to the values of a fresh process (tests).
    static void ResetStatics();
    // Adds the entries of a language file's text to `table`. A malformed file
    // gives the entries read so far, each fault logged as an error naming
    // `fileName`; the first of a repeated key is kept.
    static void ReadTable(const std::string& text, const std::string& fileName,
                          std::map<std::string, std::string>& table);

    std::string ClassName() const override { return "LocalizationManager"; }
    void Fields(engine::FieldList& f) override;
    static void StaticFields(engine::FieldList& f);

private:
    void BecomeReady();
};

}  // namespace crossbar
