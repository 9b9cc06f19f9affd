#pragma once
// The level screen's controller. It holds the chosen level and quiz, which
// carry from the section menu to the puzzle screen and back.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "game/content/Quiz.h"

namespace crossbar {

class NivelController : public engine::Behaviour {
public:
    // The chosen level's catalog list (the catalog outlives every screen).
    static const std::vector<Quiz>* elemento;
    // The chosen level's progress list, shared with the section menu; null
    // when the level's progress file did not exist.
    static std::shared_ptr<std::vector<std::string>> nomCargarDatos;
    // The chosen quiz.
    static const Quiz* gameElegido;
    // Where the search for the next national-kit quiz's marker begins.
    static std::int32_t contadorDinamico;

    std::string ClassName() const override { return "NivelController"; }
    void Fields(engine::FieldList& f) override { StaticFields(f); }
    static void StaticFields(engine::FieldList& f);
};

}  // namespace crossbar
