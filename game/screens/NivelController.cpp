/*
 * Builds the level screen from the quiz list behind `elemento`, marks the solved entries from the
 * saved progress, and records which quiz the player picks. Start fills the grid first and marks
 * progress second, because filling it decides whether the level is a national-team formation and
 * collects that formation's solved marks. A tap leaves its result in `gameElegido` and in
 * GameManager's statics, which outlive this screen. `gameElegido` points into the list itself, so
 * that list must stay in place while the choice is in use.
 */
#include "game/screens/NivelController.h"

#include <algorithm>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/pictures/PictureLibrary.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/content/Quiz.h"
#include "game/localization/LocalizationManager.h"
#include "game/puzzle/GameManager.h"
#include "game/screens/Funciones.h"
#include "game/screens/OfferPulse.h"
#include "game/screens/SeccionesManager.h"
#include "game/storage/Player.h"
#include "game/storage/Purse.h"

namespace crossbar {
namespace {

// With no level chosen this is an empty list, so the loops below do nothing and every index counts
// as out of range.
const std::vector<Quiz>& Nivel() {
    static const std::vector<Quiz> vacio;
    return NivelController::elemento ? *NivelController::elemento : vacio;
}

// The level screen counts an entry as solved when it holds the marker anywhere.
bool Resuelta(const std::string& entry) {
    return entry.find('*') != std::string::npos;
}

// Full scale is also the record that a tile is solved: ElementoElegido reads it back from the
// tile's mark.
void Mostrar(engine::GameObject& o) {
    o.localScale = {1, 1, 1};
}

// The kind's tiles preview its clue panel.
bool TieneVista(const QuizKindRow& row) {
    // Both parts are needed: the loader fills the preview, and the tag is how Panel finds the
    // object to fill.
    return row.loader && !row.tileTag.empty();
}

}  // namespace

const std::vector<Quiz>* NivelController::elemento = nullptr;
std::shared_ptr<std::vector<std::string>> NivelController::nomCargarDatos;
const Quiz* NivelController::gameElegido = nullptr;
std::int32_t NivelController::contadorDinamico = 0;

// The choice points into the level's list, so the two are cleared together.
void NivelController::ResetStatics() {
    elemento = nullptr;
    nomCargarDatos.reset();
    gameElegido = nullptr;
    contadorDinamico = 0;
}

void NivelController::Awake() {
    // The cursor is static and survives the screen. Left at its old value, it would make the next
    // formation's search start partway and pass over the earlier markers.
    contadorDinamico = 0;
    imgAciertos.clear();
}

void NivelController::Start() {
    jugador = SeccionesManager::jugador;
    if (!jugador) engine::Log::Warning("NivelController: there is no current player");
    const std::int32_t coins = jugador ? jugador->coins : 0;
    // A missing player counts as 0 coins, so the button keeps its authored state then.
    if (coins == Purse::kMaxCoins && btnPistas) btnPistas->interactable = false;

    CargarGrid();
    MarcarAciertos();
    // Levels of up to 15 quizzes hide this object by scaling it to zero; from 16 on it keeps its
    // scale.
    if (scroll && Nivel().size() <= 15) scroll->localScale = {0, 0, 0};
    PulsarBotonMas();
}

void NivelController::PulsarBotonMas() {
    if (!LocalizationManager::botonMas || !botonMas || !jugador || Purse::Full(jugador->coins))
        return;
    engine::GameObject* o = &botonMas->gameObject();
    PulseOfferButton(o);
}

// Back opens screen 1 directly, without the loading sequence that IrEscena of this class runs.
void NivelController::Update() {
    if (engine::Input::Back() && f) f->IrEscena(1);
}

// Returns the kind's panel for tile `i`, or null with an error logged when there are too few: with
// 10 panels, tile 10 gets none. The match is by position alone, so the tagged panels must be found
// in the same order as the tiles.
engine::GameObject* NivelController::Panel(const QuizKindRow& row, std::size_t i) {
    std::vector<engine::GameObject*>& panels = paneles_[IndexOf(row.kind)];
    const std::string tag(row.tileTag);
    // The search runs at the first request for a kind and its result is kept; an empty result is
    // searched for again next time.
    if (panels.empty()) panels = gameObject().Root()->FindAllWithTag(tag);
    if (i < panels.size()) return panels[i];
    engine::Log::Error("NivelController: no panel tagged \"" + tag + "\" for tile " +
                       std::to_string(i));
    return nullptr;
}

void NivelController::CargarGrid() {
    const std::string& puntos = SeccionesManager::puntosSeccionElegida;
    if (std::size_t slash = puntos.find('/'); slash != std::string::npos) {
        // The star turns gold when both halves are the same text: "15/15" does, "14/15" does not.
        // Points without a slash leave it alone.
        if (estrella && puntos.substr(0, slash) == puntos.substr(slash + 1))
            estrella->color = Funciones::HexColor("#FFD545");
    }
    Funciones::CargarPanelSuperior(txtAciertosSeccion, puntos, txtPistasTop, true);

    const std::vector<Quiz>& nivel = Nivel();
    for (std::size_t i = 0; i < nivel.size(); ++i) {
        const Quiz& quiz = nivel[i];
        // Indices still count a quiz without a picture: its tile is left as authored and the next
        // quiz keeps its own tile number.
        if (!quiz.img) continue;
        if (i >= imagenesGrid.size() || !imagenesGrid[i]) {
            engine::Log::Error("NivelController: no tile for quiz " + std::to_string(i) + " of " +
                               std::to_string(nivel.size()));
            continue;
        }
        const QuizKind kind = KindOf(quiz);
        // A national-team level shows its formation, not tiles under it.
        if (kind == QuizKind::NationalKit) {
            CargarSeleccion(quiz);
            continue;
        }
        imagenesGrid[i]->gameObject().SetActive(true);
        imagenesGrid[i]->picture = quiz.img;
        // A tile with a clue's preview shows the preview alone, not the kind's
        // own picture under it (the tile still takes the tap).
        if (TieneVista(RowOf(kind))) imagenesGrid[i]->color = engine::Color::Clear();
        for (const QuizKindRow& row : QuizKinds()) {
            // A line-up previews wherever a goalkeeper is set, whatever the
            // kind (a career with its team shows both).
            const bool vista =
                row.kind == QuizKind::LineUp ? quiz.por != nullptr : row.kind == kind;
            if (!vista || !TieneVista(row)) continue;
            engine::GameObject* panel = Panel(row, i);
            if (panel && f) f->CargarPista(row.kind, panel, quiz);
        }
        // The card is recognised by its picture's name, not by the quiz's kind, though the panel
        // comes from the question row.
        if (quiz.img->name == "grey_panel") {
            // The question's topic on its card.
            if (engine::GameObject* panel = Panel(RowOf(QuizKind::Question), i)) {
                if (auto* tema = panel->GetComponent<engine::Image>())
                    tema->picture = engine::PictureLibrary::Get(TemaPregunta(quiz.pregunta));
                Mostrar(*panel);
            }
        }
    }
}

// Dresses the formation marker whose name equals the quiz's position in the quiz's colours and
// number. A position with no marker from the cursor onwards changes nothing and logs nothing.
void NivelController::CargarSeleccion(const Quiz& quiz) {
    if (!pSelecciones) {
        engine::Log::Error("NivelController: a national-team quiz but no formation panel");
        return;
    }
    // The panel's inactive state stands for "first quiz of the formation", so it must be authored
    // inactive: one already active would skip both the marker search and the switch to formation
    // mode.
    if (!pSelecciones->ActiveSelf()) {
        pSelecciones->SetActive(true);
        panelSeleccion = gameObject().Root()->FindAllWithTag("pPos");
        esSeleccion = true;
    }
    // The search starts at the marker used last (not after it).
    for (std::size_t k = static_cast<std::size_t>(std::max(contadorDinamico, 0));
         k < panelSeleccion.size(); ++k) {
        engine::GameObject* marker = panelSeleccion[k];
        if (marker->name != quiz.pos) continue;
        marker->localScale = {0.35f, 0.35f, 0};
        auto images = marker->GetComponentsInChildren<engine::Image>();
        auto* label = marker->GetComponentInChildren<engine::Label>();
        // The images are used by position: 1 is the shirt, 2 the shorts and 3 the solved mark,
        // while 0 is left as it is. Reordering a marker's children would colour the wrong parts.
        if (images.size() < 4 || !label) {
            engine::Log::Error("NivelController: the position marker " + marker->name +
                               " lacks its shirt, shorts, solved mark or number");
            return;
        }
        images[1]->color = Funciones::HexColor(quiz.colorCami);
        images[2]->color = Funciones::HexColor(quiz.colorPant);
        label->color = Funciones::HexColor(quiz.colorNum);
        label->text = quiz.num;
        // Marks are added in quiz order, and MarcarAciertos pairs progress entry i with mark i, so
        // the pairing holds only while each quiz before it has added exactly one.
        imgAciertos.push_back(images[3]);
        // The cursor never moves back, so quizzes must follow the order of the markers: after a
        // match at marker 4, a position found only at marker 2 is not reached.
        contadorDinamico = static_cast<std::int32_t>(k);
        return;
    }
}

// Entry i of the progress list belongs to quiz i. Without a list nothing is marked, and a list
// shorter than the level leaves the remaining quizzes unsolved.
void NivelController::MarcarAciertos() {
    if (!nomCargarDatos) return;
    const std::vector<std::string>& lista = *nomCargarDatos;
    // A list longer than the level (a damaged file, a level that shrank) is
    // reported and the rest of it ignored.
    std::size_t cubiertas = std::min(lista.size(), Nivel().size());
    if (lista.size() > cubiertas)
        engine::Log::Error("NivelController: the progress list has " +
                           std::to_string(lista.size()) + " entries for a level of " +
                           std::to_string(Nivel().size()) + " quizzes; the rest are ignored");
    for (std::size_t i = 0; i < cubiertas; ++i) {
        if (!Resuelta(lista[i])) continue;
        if (esSeleccion) {
            if (i >= imgAciertos.size()) {
                engine::Log::Error("NivelController: progress entry " + std::to_string(i) +
                                   " has no position marker");
                // Later entries have higher indices and would lack a marker too, so stopping here
                // loses nothing and logs the error once.
                break;
            }
            Mostrar(imgAciertos[i]->gameObject());
            continue;
        }
        if (i >= imagenesGrid.size() || !imagenesGrid[i]) {
            engine::Log::Error("NivelController: progress entry " + std::to_string(i) +
                               " has no tile");
            break;
        }
        auto images = imagenesGrid[i]->gameObject().GetComponentsInChildren<engine::Image>();
        if (images.size() < 2) {
            engine::Log::Error("NivelController: tile " + std::to_string(i) +
                               " has no solved mark to show");
            continue;
        }
        // The solved mark must be the tile's last image, and the one before it gives way to it:
        // with four images, image 3 is shown and image 2 switched off.
        Mostrar(images.back()->gameObject());
        images[images.size() - 2]->gameObject().SetActive(false);
    }
}

void NivelController::IrEscena(std::int32_t sceneIndex) {
    if (!f) {
        engine::Log::Error("NivelController: no Funciones to open screen " +
                           std::to_string(sceneIndex));
        return;
    }
    StartSequence(f->LoadLevel(sceneIndex, fadeOutImage, slider));
}

// `nbtn` is the quiz's index in the level, from 0; an index outside it is logged and leaves the
// previous choice untouched.
void NivelController::ElementoElegido(std::int32_t nbtn) {
    const std::vector<Quiz>& nivel = Nivel();
    if (nbtn < 0 || static_cast<std::size_t>(nbtn) >= nivel.size()) {
        engine::Log::Error("NivelController: the level has no quiz " + std::to_string(nbtn));
        return;
    }
    const std::size_t i = static_cast<std::size_t>(nbtn);
    gameElegido = &nivel[i];
    GameManager::nBotonNivel = nbtn;
    // Cleared first, so a quiz without a tile or without images does not inherit the answer of the
    // previous choice.
    GameManager::acertado = false;
    if (i < imagenesGrid.size() && imagenesGrid[i]) {
        auto images = imagenesGrid[i]->gameObject().GetComponentsInChildren<engine::Image>();
        // The solved state is read from the mark on screen, not from the progress list. The exact
        // comparison works because Mostrar sets the scale to exactly 1, and an unsolved mark must
        // be authored at another scale.
        GameManager::acertado = !images.empty() && images.back()->gameObject().localScale.x == 1.0f;
    }
}

// Formation players are chosen by shirt number, compared as text, so "7" and "07" differ. If no
// quiz has the number, the previous choice stays.
void NivelController::JugadorSeleccionElegido(engine::Label* numJugador) {
    if (!numJugador) return;
    const std::vector<Quiz>& nivel = Nivel();
    // Every match is taken in turn: the last one wins.
    for (std::size_t k = 0; k < nivel.size(); ++k) {
        if (nivel[k].num != numJugador->text) continue;
        gameElegido = &nivel[k];
        GameManager::nBotonNivel = static_cast<std::int32_t>(k);
        // A level that grew after its progress was saved has no entry here yet.
        GameManager::acertado =
            nomCargarDatos && k < nomCargarDatos->size() && Resuelta((*nomCargarDatos)[k]);
    }
}

void NivelController::StaticFields(engine::FieldList& f) {
    f("elemento", elemento);
    f("nomCargarDatos", nomCargarDatos);
    f("gameElegido", gameElegido);
    f("contadorDinamico", contadorDinamico);
}

// The parameter is called `fields` because `f` is already a member here, listed below like the
// others.
void NivelController::Fields(engine::FieldList& fields) {
    StaticFields(fields);
    fields("f", f);
    fields("fadeOutImage", fadeOutImage);
    fields("slider", slider);
    fields("scroll", scroll);
    fields("estrella", estrella);
    fields("txtAciertosSeccion", txtAciertosSeccion);
    fields("txtPistasTop", txtPistasTop);
    fields("imagenesGrid", imagenesGrid);
    fields("pSelecciones", pSelecciones);
    fields("imgAciertos", imgAciertos);
    fields("esSeleccion", esSeleccion);
    for (const QuizKindRow& row : QuizKinds())
        if (!row.tilePanels.empty())
            fields(std::string(row.tilePanels), paneles_[IndexOf(row.kind)]);
    fields("panelSeleccion", panelSeleccion);
    fields("botonMas", botonMas);
    fields("jugador", jugador);
    fields("btnPistas", btnPistas);
}

}  // namespace crossbar
