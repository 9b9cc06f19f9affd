#pragma once
// A localized label: when its screen starts, the label on the same object
// shows the text of `key` in the registered language table. It is set once; a
// later change of language shows on the next screen that starts. With a
// `fallback`, the label shows it while no table is ready or the table lacks
// the key, instead of the missing text.
#include <string>

#include "engine/scene/Behaviour.h"

namespace crossbar {

class LocalizedText : public engine::Behaviour {
public:
    LocalizedText() = default;
    explicit LocalizedText(std::string k, std::string f = "")
        : key(std::move(k)), fallback(std::move(f)) {}

    std::string key;
    std::string fallback;

    void Start() override { Aplicar(); }
    // Shows the key's text now (a panel shown after the table changed).
    void Aplicar();

    std::string ClassName() const override { return "LocalizedText"; }
    void Fields(engine::FieldList& f) override {
        f("key", key);
        f("fallback", fallback);
    }
};

}  // namespace crossbar
