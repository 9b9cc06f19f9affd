#pragma once
// The section menu's controller (screen 1). At every start it makes the
// current player, counts the solved quizzes of every level from the progress
// files, opens the sections and levels the total allows, and runs the
// engagement prompts. It opens a section's level pages and hands the chosen
// level on to the level screen.
//
// It also holds the process-wide state that outlives the menu: the current
// player, the open section, the chosen level's points text, the open
// section's page count and the per-level score tables.
//
// Its code is in three files of this folder: SeccionesManager.cpp (start,
// sections, levels, fields), SeccionesAciertos.cpp (the progress totals) and
// SeccionesAvisos.cpp (the engagement prompts).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "game/content/LevelTable.h"
#include "game/content/Seccion.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
class ReviewService;
class Slider;
}  // namespace engine

namespace crossbar {

struct Data;
class Funciones;
class Player;
class ProgressBar;
class ScrollSnapRect;

class SeccionesManager : public engine::Behaviour {
public:
    using Progreso = std::shared_ptr<std::vector<std::string>>;

    // The current player, made and loaded at every start of the menu.
    static Player* jugador;
    // The open section, 1 to 6 (0 before any was opened).
    static std::int32_t seccionActual;
    // The chosen level's points as solved/total.
    static std::string puntosSeccionElegida;
    // The number of level pages of the open section (0 before any is opened).
    static std::int32_t nPaginasSeccion;
    // Solved quizzes per level of each section, entry k for level k+1; entry
    // s-1 for section s. Scripts read them by the section table's names
    // ("logosScore").
    static std::vector<std::vector<std::int32_t>> puntuaciones;

    // The level pictures and subtitles, authored with the screen.
    Seccion seccion;
    ProgressBar* barraDeProgreso = nullptr;
    // Moved by the Back key: the open section's panel and the section list.
    engine::GameObject* pSecciones = nullptr;
    engine::GameObject* pLevels = nullptr;
    ScrollSnapRect* sc = nullptr;
    engine::Image* fadeInImage = nullptr;
    engine::Slider* slider = nullptr;
    Funciones* f = nullptr;
    engine::GameObject* pSeccionCompleta = nullptr;
    engine::GameObject* configRate = nullptr;
    engine::GameObject* panelRate = nullptr;
    engine::GameObject* nivelEmojis = nullptr;
    engine::Button* botonMas = nullptr;
    engine::GameObject* pTemporizador = nullptr;
    engine::GameObject* pAnuncio = nullptr;
    engine::Label* txtContador = nullptr;
    engine::GameObject* panelUpdate = nullptr;
    // The question put before the reset of all progress (a PanelPregunta).
    engine::GameObject* panelReset = nullptr;
    std::vector<engine::GameObject*> novedad;
    engine::Button* btnMenu = nullptr;
    engine::GameObject* seccionMenu = nullptr;
    // One per section that starts locked; the text is the total that opens it.
    std::vector<engine::Label*> PanelesLock;
    // The announcement of sections and levels the last answers opened
    // ("Level 2 unlocked!"), shown for a few seconds when the menu starts.
    engine::GameObject* pDesbloqueo = nullptr;
    engine::Label* txtDesbloqueo = nullptr;
    // Its lock: open for what was opened, closed for why nothing opens.
    engine::Image* imgDesbloqueo = nullptr;
    static constexpr float kDesbloqueoSegundos = 6;
    // The total over all sections at the menu's last start in this run; -1
    // before the first.
    static std::int32_t totalAnterior;
    std::vector<engine::Label*> txtNombresSeccion;
    engine::Label* txtPistas = nullptr;
    engine::Button* btnPistas = nullptr;
    // The six section points labels; their authored text is the section's maximum.
    std::vector<engine::Label*> txtPuntos;
    std::vector<ProgressBar*> BarrasProgreso;
    // Its authored text is the maximum over all sections.
    engine::Label* txtPuntosTotales = nullptr;
    engine::GameObject* seccionElegida = nullptr;
    // One entry per level page (at least nine), in page order.
    std::vector<engine::Image*> ImagenesDeLaSeccion;
    std::vector<engine::Image*> IconoImagenesDeLaSeccion;
    std::vector<engine::Label*> txtSubtitulosSeccion;
    std::vector<engine::Label*> textosUnlock;
    engine::Label* titSeccion = nullptr;
    // Its first image is the level's complete mark.
    engine::Label* puntSeccion = nullptr;
    engine::Label* txtpuntosEmoji = nullptr;
    ProgressBar* barraEmojis = nullptr;

    // The levels' progress lists, loaded at every start, entry k for the
    // level table's row k; null for a level whose file did not exist. The
    // chosen level's list is handed on as is. Scripts read them by the rows'
    // field names ("logos1"), and so does ProgressField.
    std::array<Progreso, LevelTable::kRowCount> progreso;

    void Start() override;
    void Update() override;

    // Controls.
    void CargarSeccion(std::int32_t secc);
    void CargarNivel(std::int32_t n);
    void CargarEmojis();
    // Opens today's daily quiz on the puzzle screen (nothing once it is solved).
    void CargarDiario();
    // A tap on the daily card once today's quiz is solved: says when the next comes.
    void AvisarDiario();
    // Says `texto` at the foot of the screen for a few seconds, with the lock
    // closed (why nothing opens) or open (what was opened).
    void Avisar(const std::string& texto, bool cerrado);
    void SeccionCompletada();
    void SetVolverMenu(bool activar) { btnVolverMenu = activar; }
    void IrEscena(std::int32_t sceneIndex);
    void QuitarNovedad();
    void UserRating();
    // The reset control: asks first, telling how many solved quizzes of the
    // six sections the reset would delete; the panel's own button resets.
    void PreguntarResetear();

    // Progress totals.
    void CargarAciertos();
    // Solved quizzes of level npagina+1 of the open section; 0 before any
    // section was opened or past the section's levels.
    static std::int32_t GetAciertosNivelEspecifico(std::int32_t npagina);

    // Prompts.
    void ComprobarJugadorNuevo();
    void CalcularConexion();

    // The progress field of that name (the level table's field names), or null.
    Progreso* ProgressField(std::string_view name);

    // Correct answers over all sections, counted at the last start.
    std::int32_t ScoreTotal() const { return scoreTotal; }

    std::string ClassName() const override { return "SeccionesManager"; }
    void Fields(engine::FieldList& f) override;
    static void StaticFields(engine::FieldList& f);
    // Back to the values of a fresh process (tests).
    static void ResetStatics();

private:
    void ComprobarPanelesLock();
    // The Back key on the menu's own panels closes the one on top: the reset
    // question, the backup card, About, the settings, the statistics. False
    // when none is open.
    bool CerrarPanelAbierto();
    void AnunciarDesbloqueos();
    engine::Sequence OcultarDesbloqueo(std::int32_t aviso);
    // Counts the notices shown, so that only the last one's wait hides it.
    std::int32_t avisos_ = 0;
    void ReiniciarImagenesScrollSnap();
    void CargarImagenesSeccion(std::int32_t secc);
    void CargarTituloSeccion(std::int32_t secc);
    void ComprobarAvisos();
    void PulsarBotonMas();

    // One section's progress (the emoji level's for a null row): its level
    // table rows' files in level order into their fields, counted into its
    // score table and its label and bar.
    void CargarAciertosSeccion(const SeccionRow* sectionRow);

    engine::Sequence RequireRate();

    const Data* d = nullptr;
    std::int32_t scoreTotal = 0;
    engine::ReviewService* reviewManager_ = nullptr;
    // This start found a stored player: whatever the preferences say, the
    // player is not new.
    bool jugadorGuardado_ = false;
    bool btnVolverMenu = false;
};

}  // namespace crossbar
