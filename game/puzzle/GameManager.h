#pragma once
// The puzzle screen's controller: builds the board for the chosen quiz (clue,
// answer rows, letter pool), moves letters between pool and slots, checks the
// answer, records a correct one and moves on, sells the three hints and keeps
// the advert offer controls in line with the offer timer.
//
// Letters are code points: every slot and pool button holds one, as UTF-8.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Behaviour.h"
#include "game/content/QuizKinds.h"
#include "game/puzzle/PistasCompradas.h"

namespace engine {
class Button;
class GameObject;
class GridLayout;
class Image;
class Label;
class Slider;
}  // namespace engine

namespace crossbar {

class Celebracion;
class Funciones;
class Player;
struct Quiz;

class GameManager : public engine::Behaviour {
public:
    // Current selection: the chosen quiz was solved when chosen, its position
    // in the level, and the level's progress file name.
    static bool acertado;
    static std::int32_t nBotonNivel;
    static std::string extension;

    // What each hint costs in coins: the hint bar's price labels, the checks
    // of what the coins cover and the payment all read these.
    static constexpr std::int32_t kPrecioMostrarLetra = 2;
    static constexpr std::int32_t kPrecioQuitarLetra = 1;
    static constexpr std::int32_t kPrecioResolver = 5;

    // The colour of a locked letter (placed by a hint or by the right answer).
    static constexpr engine::Color kAmarillo{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    static bool EsAmarillo(const engine::Color& c);

    Funciones* f = nullptr;
    engine::Image* estrella = nullptr;
    engine::Image* imgParaAcertar = nullptr;
    // Each kind's clue panel, by the kind's place in the kind table; the
    // driver knows them by the rows' names ("p4Fotos", "pFichajes", ...).
    std::array<engine::GameObject*, kQuizKinds> paneles{};
    engine::GameObject* ptutorial = nullptr;
    // Its parent object is the question panel.
    engine::Label* txtPregunta = nullptr;
    engine::Button* btnPistas = nullptr;
    engine::Image* checkAcierto = nullptr;
    engine::Image* fadeImage = nullptr;
    engine::Slider* slider = nullptr;
    engine::GameObject* sonidoAcierto = nullptr;
    engine::GameObject* sonidoFallo = nullptr;
    // The camera; its audio source plays the click.
    engine::GameObject* sonido = nullptr;
    engine::Label* txtPuntosTop = nullptr;
    engine::Label* txtPistasTop = nullptr;
    engine::GridLayout* gridResultado = nullptr;
    engine::GridLayout* gridResultado2 = nullptr;
    engine::GameObject* panelResultado = nullptr;
    engine::GameObject* panelFallo = nullptr;
    // The wrong answer said in words, shown for a moment with the red flash.
    engine::GameObject* pFallo = nullptr;
    // A question's topic, on its card.
    engine::Image* imgTema = nullptr;
    // What stands under a kind's panel, shown with it (the stage under the
    // emoji, the frame under the four pictures); null for most kinds.
    std::array<engine::GameObject*, kQuizKinds> fondos{};
    // The message of a hint that cannot be afforded, which offers the video.
    engine::GameObject* pSinMonedas = nullptr;
    engine::Label* txtSinMonedas = nullptr;
    static constexpr float kFalloSegundos = 1.5f;
    // The pool, in pool order; their parent holds the pool's grid layout.
    std::vector<engine::Button*> btnAleatorias;
    engine::Button* pistaMostrarLetra = nullptr;
    engine::Button* pistaQuitarLetra = nullptr;
    engine::Button* pistaResolver = nullptr;
    engine::Button* borrarLetras = nullptr;
    engine::Button* botonMas = nullptr;
    engine::GameObject* pTemporizador = nullptr;
    engine::GameObject* pAnuncio = nullptr;
    engine::Label* txtContador = nullptr;
    engine::GameObject* pAnuncios = nullptr;
    // The daily quiz's result: shown over the board once it is solved, with
    // the streak and the share button.
    engine::GameObject* panelDiario = nullptr;
    engine::Label* txtDiario = nullptr;
    engine::Label* txtCompartido = nullptr;
    // The short celebration of a right answer.
    Celebracion* celebracion = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Board setup, in the order the screen's start runs it.
    void CargarImagen();
    void GetNombreElemento();
    void GenerarBotonesAcierto();
    void AdaptarTamanoGrid();
    std::int32_t TamanoGridAleatorio();
    void LetrasAleatorias();
    static char32_t GetLetter();

    // Letter entry and the check.
    void LetraElegida(engine::GameObject* buttonObj);
    void LetraDevuelta(engine::GameObject* buttonObj);
    // The keyboard: a typed letter taps the first pool button that holds it
    // (the letter in capitals, exactly), Backspace taps the slot of the
    // letter placed last that can still go back. Nothing happens where a tap
    // would do nothing (a panel over the board, a locked letter).
    void TeclaLetra(char32_t letra);
    void TeclaBorrar();
    void Borrar();
    void IrEscena(std::int32_t sceneIndex);
    void ComprobarNombre();
    void BloquearBotonesEnAcierto();
    // After the answer is recorded: the wait, then the next quiz.
    engine::Sequence EsperarAcierto();
    void NuevoAcierto();
    std::int32_t DeterminarProximoAcierto();

    // Hints and the offers panel.
    void ComprobarPistasDisponibles();
    void PistaDos();
    void MostrarLetra();
    void QuitarLetra();
    void Resolver();
    void PedirPistas();
    // A tap on a hint the coins do not cover: says what it costs and offers
    // the video. Nothing on a solved quiz.
    void PistaSinMonedas(std::int32_t coste);
    // From that message to the offers panel.
    void VerOfertas();
    // A solved quiz takes no hints: they look and act disabled.
    void DeshabilitarPistas();
    engine::Sequence OcultarFallo();
    engine::Sequence EsperarColor(engine::GameObject* boton);

    // The daily quiz: copies the result to share (never the answer).
    void CompartirDiario();

    std::string ClassName() const override { return "GameManager"; }
    void Fields(engine::FieldList& list) override;
    static void StaticFields(engine::FieldList& list);

private:
    // The shown slots of row 1, then of row 2 when it is shown.
    std::vector<engine::Button*> SlotsMostrados() const;
    bool Fila2Mostrada() const;
    engine::Button* PrimerHuecoVacio() const;
    // The answer's letter for a slot, by reading order over both rows.
    std::string LetraDeHueco(int fila, int k) const;
    void PagarPista(int coste);
    static void SetHintAvailable(engine::Button* hint, int lockIndex, bool available);
    void PlayClick() const;
    // The bought hints kept with the quiz: laid back on the board when it
    // opens, saved after every purchase, forgotten once it is solved.
    bool PistasConQuiz() const;
    void RestaurarPistas();
    void GuardarPistas();
    void OlvidarPistas();
    // A shown letter in slot `hueco` (by reading order), with its pool
    // letter locked.
    void MostrarEnHueco(std::size_t hueco);
    // Pool button `k` emptied by a removed letter, grey at once or after a
    // moment.
    void QuitarDelPool(std::size_t k, bool alMomento);
    bool Quitado(const engine::Button* b) const;
    // A right answer is recorded the moment it is right (progress, player,
    // statistics, each file written once), so that Back, the arrow or an
    // advert during the wait after it cannot lose it.
    void RegistrarAcierto();
    // The daily quiz's reward and streak, with its answer; its result is
    // shown after the wait.
    void DiarioResuelto();
    void MostrarDiario();
    // Section (1 to 6, 0 for the emoji level, -1 unknown) of the level played.
    std::int32_t SeccionJugada() const;

    const Quiz* nivel = nullptr;
    Player* jugador = nullptr;
    std::string elementoComprobar;
    std::string elementoProvisional;
    char32_t letraDef = 0;
    std::string acierto;
    std::int32_t numDinamicoLetrasAleatorias = 0;
    std::int32_t botonesCompletos = 0;
    std::vector<engine::Button*> botonesGrid1;
    std::vector<engine::Button*> botonesGrid2;
    std::int32_t nBotonesFinalesGrid1 = 13;
    std::int32_t nBotonesFinalesGrid2 = 13;
    std::map<std::string, std::int32_t> botonesBorrar;
    // The slots in the order letters were placed in them, for Backspace.
    std::vector<engine::Button*> huecosUsados_;
    // The pool button each filled slot took its letter from, so that the
    // letter goes back there.
    std::map<const engine::Button*, engine::Button*> origen_;
    // The hints bought on this quiz and the pool they were bought on.
    PistasCompradas::Quiz compradas_;
    // A removed pool button's own colour, given back if a letter lands on it.
    std::map<const engine::Button*, engine::Color> colorQuitado_;

    // Letters of row 1 (the rest belong to row 2).
    int letrasFila1_ = 0;
    // The answer was found correct: nothing may check or reward it again.
    bool resuelto_ = false;
    // The daily streak the answer made, for its result.
    std::int32_t rachaDiario_ = 0;
    // The chosen quiz sits at nBotonNivel of the level, so a correct answer
    // can be recorded there.
    bool seleccionValida_ = false;
    // The coins the hints' availability was last applied for; coins that
    // change otherwise (an advert's reward) apply it again on the next frame.
    std::int32_t monedasAplicadas_ = -1;
};

}  // namespace crossbar
