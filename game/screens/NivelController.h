#pragma once
// The level screen's controller (screen 2): shows the chosen level's quizzes
// as a grid of tiles with their main pictures or small clue previews, levels
// of national-team players also as a formation of kits, marks the solved
// quizzes, and hands the chosen quiz on to the puzzle screen.
//
// It also holds the chosen level and quiz, which carry from the section menu
// to the puzzle screen and back.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "game/content/Quiz.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
class Slider;
}  // namespace engine

namespace crossbar {

class Funciones;
class Player;

class NivelController : public engine::Behaviour {
public:
    // The chosen level's catalog list (the catalog outlives every screen);
    // null before any level was chosen.
    static const std::vector<Quiz>* elemento;
    // The chosen level's progress list, shared with the section menu; null
    // when the level's progress file did not exist.
    static std::shared_ptr<std::vector<std::string>> nomCargarDatos;
    // The chosen quiz.
    static const Quiz* gameElegido;
    // Where the search for the next national-kit quiz's marker begins.
    static std::int32_t contadorDinamico;

    Funciones* f = nullptr;
    engine::Image* fadeOutImage = nullptr;
    engine::Slider* slider = nullptr;
    engine::GameObject* scroll = nullptr;
    engine::Image* estrella = nullptr;
    engine::Label* txtAciertosSeccion = nullptr;
    engine::Label* txtPistasTop = nullptr;
    // Tile i shows quiz i; its last image is its solved mark.
    std::vector<engine::Image*> imagenesGrid;
    engine::GameObject* pSelecciones = nullptr;
    engine::Button* botonMas = nullptr;
    Player* jugador = nullptr;
    engine::Button* btnPistas = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Controls: a tile's button and a position marker's button select their
    // quiz, then open the puzzle screen through IrEscena(3).
    void IrEscena(std::int32_t sceneIndex);
    void ElementoElegido(std::int32_t nbtn);
    void JugadorSeleccionElegido(engine::Label* numJugador);

    std::string ClassName() const override { return "NivelController"; }
    void Fields(engine::FieldList& f) override;
    static void StaticFields(engine::FieldList& f);
    // Back to the values of a fresh process (tests).
    static void ResetStatics();

private:
    void CargarGrid();
    void CargarSeleccion(const Quiz& quiz);
    void MarcarAciertos();
    void PulsarBotonMas();
    // The i-th preview panel of the row's kind on this screen (tagged with
    // its `tileTag`, found once).
    engine::GameObject* Panel(const QuizKindRow& row, std::size_t i);

    std::vector<engine::Image*> imgAciertos;
    bool esSeleccion = false;
    // The tiles' preview panels of each kind, by the kind's place in the kind
    // table; the driver knows them by the rows' names ("panelEmoji", ...).
    std::array<std::vector<engine::GameObject*>, kQuizKinds> paneles_;
    std::vector<engine::GameObject*> panelSeleccion;
};

}  // namespace crossbar
