/*
 * Runs the puzzle board for one quiz: answer slots, letter pool, answer check, paid hints, and
 * what follows a right answer. Start splits the answer into rows, deals the pool and replays hints
 * bought earlier. Taps, keys and hints then fill slots and raise botonesCompletos, and the check
 * runs when that count reaches the answer's length. A right answer is recorded first; after a
 * short wait comes the next quiz or the daily panel. The chosen quiz lives in statics shared with
 * other screens. A label in kAmarillo is locked, so that colour is state as well as looks.
 */
#include "game/puzzle/GameManager.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Utf8.h"
#include "engine/input/Input.h"
#include "engine/pictures/PictureLibrary.h"
#include "engine/scene/Engine.h"
#include "engine/services/Preferences.h"
#include "engine/services/Services.h"
#include "engine/services/Settings.h"
#include "engine/services/Share.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/content/LevelTable.h"
#include "game/content/Quiz.h"
#include "game/daily/Diario.h"
#include "game/localization/LocalizationManager.h"
#include "game/screens/Funciones.h"
#include "game/screens/NivelController.h"
#include "game/screens/OfferPulse.h"
#include "game/screens/SeccionesManager.h"
#include "game/stats/Estadisticas.h"
#include "game/storage/Player.h"
#include "game/storage/PrefKeys.h"
#include "game/storage/Purse.h"
#include "game/storage/SaveSystem.h"
#include "game/widgets/Celebracion.h"

namespace crossbar {

// These statics outlive the screen: Start reads acertado and nBotonNivel to know which quiz it
// shows and whether it is already solved, and DeterminarProximoAcierto moves nBotonNivel before
// the next load. Together, extension and nBotonNivel also form the key under which bought hints
// are kept.
bool GameManager::acertado = false;
std::int32_t GameManager::nBotonNivel = 0;
std::string GameManager::extension;

namespace {

// Slots per answer row.
constexpr int kHuecosPorFila = 13;
// Seconds between a right answer and leaving the board, or showing the daily panel.
constexpr float kEsperaAcierto = 1.25f;
// Filler is plain A to Z. An Ñ or an accented letter dealt to the pool therefore comes from the
// answer, and PistaDos never finds a surplus of it.
constexpr const char* kLetrasRelleno = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

engine::Label* LabelOf(const engine::Button* b) {
    return b ? b->gameObject().GetComponentInChildren<engine::Label>(true) : nullptr;
}

// A button without a label reads as empty text, the same as a button whose letter was taken. Code
// that goes on to write to the label has to test LabelOf as well.
std::string TextOf(const engine::Button* b) {
    engine::Label* l = LabelOf(b);
    return l ? l->text : std::string();
}

// Looks at the label's colour, not the button image's. A removed pool button flashes yellow on its
// image and does not count as locked.
bool Locked(const engine::Button* b) {
    engine::Label* l = LabelOf(b);
    return l && GameManager::EsAmarillo(l->color);
}

void PlaySourceOf(const engine::GameObject* o) {
    if (!o) return;
    if (auto* src = o->GetComponent<engine::AudioSource>()) src->Play();
}

engine::Color ColorFromHex(const char* hex) {
    return Funciones::HexColor(hex);
}

// The solved count before the first "/" of a points text such as 12/30.
std::optional<int> SolvedOf(const std::string& puntos) {
    // With no slash, find gives npos and substr takes the whole text, so "12" gives 12 just as
    // "12/30" does.
    std::size_t slash = puntos.find('/');
    std::string head = puntos.substr(0, slash);
    int value = 0;
    // The number must fill the whole head: an empty head, a leading space or trailing characters
    // give no value rather than a partly read one.
    auto [end, ec] = std::from_chars(head.data(), head.data() + head.size(), value);
    if (head.empty() || ec != std::errc() || end != head.data() + head.size()) return std::nullopt;
    return value;
}

// Diario::pistas counts the hints bought on the daily quiz; CompartirDiario puts that number into
// the shared text.
void ContarPista(Estadisticas::Pista pista) {
    Estadisticas::PistaComprada(pista);
    if (Diario::activo) ++Diario::pistas;
}

}  // namespace

// Compares squared distance, so colours within about 0.00001 of each other match. A channel that
// is off by 1/255 gives about 0.000015, far above the limit, and is a different colour.
bool GameManager::EsAmarillo(const engine::Color& c) {
    float dr = c.r - kAmarillo.r, dg = c.g - kAmarillo.g, db = c.b - kAmarillo.b,
          da = c.a - kAmarillo.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

void GameManager::PlayClick() const {
    PlaySourceOf(sonido);
}

// ---- Lifecycle --------------------------------------------------------------

void GameManager::Awake() {
    if (gridResultado)
        botonesGrid1 = gridResultado->gameObject().GetComponentsInChildren<engine::Button>();
    if (gridResultado2)
        botonesGrid2 = gridResultado2->gameObject().GetComponentsInChildren<engine::Button>();
    // The player may be null. The board can still be played, but each use of coins below has to
    // test for it first.
    jugador = SeccionesManager::jugador;
    if (!jugador) engine::Log::Error("GameManager: no current player; hints and rewards are off");
    if (jugador && jugador->coins == Purse::kMaxCoins && btnPistas) btnPistas->interactable = false;
}

// Builds the board in an order that matters: the answer sets the slot counts, the counts set the
// cell and pool sizes, and only then can letters be dealt. Bought hints are put back after the
// deal because they replace the dealt letters.
void GameManager::Start() {
    auto& prefs = engine::Services::Prefs();
    if (prefs.GetInt(PrefKeys::tutPistas) == 0) {
        if (ptutorial) ptutorial->SetActive(true);
        // Marked as seen on the first visit, so the tutorial panel opens once and not on later
        // boards.
        prefs.SetInt(PrefKeys::tutPistas, 1);
    }

    // The quiz and its position come from different statics and are checked separately. A missing
    // quiz leaves the answer empty; a bad position still gives a playable board, but nothing is
    // recorded or kept for it.
    nivel = NivelController::gameElegido;
    const auto* lista = NivelController::elemento;
    if (!nivel) {
        engine::Log::Error("GameManager: no quiz chosen; the board stays empty");
    } else if (!lista || nBotonNivel < 0 ||
               static_cast<std::size_t>(nBotonNivel) >= lista->size()) {
        engine::Log::Error("GameManager: quiz position " + std::to_string(nBotonNivel) +
                           " is outside the level; a correct answer will not be recorded");
    } else {
        // The only place that sets this flag. NuevoAcierto indexes the level's list with
        // nBotonNivel on the strength of it, and PistasConQuiz uses it to decide whether hints
        // have a valid key.
        seleccionValida_ = true;
    }

    const std::string& puntos = SeccionesManager::puntosSeccionElegida;
    std::size_t slash = puntos.find('/');
    if (slash == std::string::npos) {
        engine::Log::Warning("GameManager: points text \"" + puntos + "\" is not solved/total");
    } else {
        // Compares the two numbers as text, up to a second slash if there is one: "30/30" turns
        // the star yellow, "29/30" does not. With no second slash the length is huge and substr
        // stops at the end of the text.
        std::size_t next = puntos.find('/', slash + 1);
        if (puntos.substr(0, slash) == puntos.substr(slash + 1, next - slash - 1) && estrella)
            estrella->color = ColorFromHex("#FFD545");
    }
    Funciones::CargarPanelSuperior(txtPuntosTop, puntos, txtPistasTop, true);
    // The daily quiz is no level's: its top bar names it instead of the level's points.
    if (Diario::activo && txtPuntosTop)
        txtPuntosTop->text = LocalizationManager::Lookup("DAILY_TODAY");

    if (nivel) CargarImagen();
    // AdaptarTamanoGrid and LetrasAleatorias read the slot counts and the answer that this call
    // leaves behind, so it has to come first.
    GenerarBotonesAcierto();
    AdaptarTamanoGrid();
    LetrasAleatorias();

    // A quiz solved earlier opens filled in and locked. Resolver charges nothing while acertado is
    // set, and any hints still stored for the quiz are dropped.
    if (acertado) {
        OlvidarPistas();
        Resolver();
        DeshabilitarPistas();
        if (checkAcierto) engine::TweenOpacity(checkAcierto, 1.0f, 1.5f);
    } else {
        // Restoring comes before PistaDos, which counts the pool as it stands; counted earlier,
        // the surplus would describe letters that the restored pool has since replaced.
        RestaurarPistas();
        ComprobarPistasDisponibles();
        PistaDos();
    }

    // The offer button pulses only when an advert is ready and the purse still has room for coins.
    if (LocalizationManager::botonMas && jugador && !Purse::Full(jugador->coins) && botonMas) {
        engine::GameObject* mas = &botonMas->gameObject();
        PulseOfferButton(mas);
    }
}

// Back ends the frame's work at once, since the screen is being left. Otherwise keys are handled
// first, so that the clear button and the hints below reflect this frame's typing.
void GameManager::Update() {
    if (engine::Input::Back()) {
        // The daily quiz was opened from the menu, and goes back there.
        engine::Engine::Current().LoadScreen(Diario::activo ? 1 : 2);
        return;
    }
    // A copy: what a key taps may change the input's state.
    const std::vector<engine::KeyPress> teclas = engine::Input::Keys();
    for (const engine::KeyPress& k : teclas) {
        if (k.kind == engine::KeyPress::Kind::Backspace)
            TeclaBorrar();
        else
            TeclaLetra(k.letter);
    }
    // Letters shown by a hint count here too, although Borrar leaves them in place.
    if (borrarLetras) borrarLetras->interactable = botonesCompletos > 0;
    // Without a player the balance is taken as 0, which leaves the hints unavailable.
    std::int32_t coins = jugador ? jugador->coins : 0;
    // The hints follow the coins at once, whatever changed them.
    if (!acertado && !resuelto_ && monedasAplicadas_ >= 0 && coins != monedasAplicadas_)
        ComprobarPistasDisponibles();
    if (!f) return;
    if (LocalizationManager::botonMas)
        f->AdsListo(botonMas, coins, pAnuncio, pTemporizador, btnPistas);
    else
        f->AdsEspera(botonMas, coins, pAnuncio, pTemporizador, btnPistas, txtContador);
}

// ---- Board setup ------------------------------------------------------------

void GameManager::CargarImagen() {
    if (!nivel) return;
    const Quiz& q = *nivel;
    const QuizKind kind = KindOf(q);
    const std::size_t k = IndexOf(kind);
    // A kind without a backdrop has a null entry here and is passed over.
    if (fondos[k]) fondos[k]->SetActive(true);
    if (kind == QuizKind::Question) {
        if (txtPregunta) {
            txtPregunta->text = LocalizationManager::Lookup(q.pregunta);
            if (engine::GameObject* pregunta = txtPregunta->gameObject().Parent())
                pregunta->SetActive(true);
        }
        // A question whose picture is "grey_panel" gets a theme picture chosen from the question's
        // key; with another picture imgTema is left as it is.
        if (imgTema && q.img && q.img->name == "grey_panel") {
            imgTema->picture = engine::PictureLibrary::Get(TemaPregunta(q.pregunta));
            imgTema->gameObject().SetActive(true);
        }
    }
    // A kind with a clue panel shows its clue there; the main slot holds the
    // quiz's own picture where the kind shows one (the four pictures' and the
    // emoji's with their frame and stage over it).
    const QuizKindRow& row = RowOf(kind);
    if (row.mainPicture && imgParaAcertar) imgParaAcertar->picture = q.img;
    if (row.loader && f && paneles[k]) f->CargarPista(kind, paneles[k], q);
}

// Without a quiz the answer is empty, so no slot is switched on for it and the pool gets filler
// only.
void GameManager::GetNombreElemento() {
    acierto = nivel ? AnswerOf(*nivel, LocalizationManager::Lookup) : std::string();
}

// Turns the answer into one or two rows of slots. The first underscore splits the rows and is
// taken out: "AB_CDE" has it at 2, giving rows of 2 and 6 - 2 - 1 = 3 and the answer "ABCDE". An
// underscore in first place does not split. Lengths are counted in decoded characters, so Ñ fills
// one slot even though it takes two bytes.
void GameManager::GenerarBotonesAcierto() {
    GetNombreElemento();
    std::u32string letras = engine::DecodeUtf8(acierto);
    std::size_t sep = letras.find(U'_');
    int l1 = static_cast<int>(letras.size()), l2 = 0;
    bool dosFilas = sep != std::u32string::npos && sep >= 1;
    if (dosFilas) {
        l1 = static_cast<int>(sep);
        l2 = static_cast<int>(letras.size()) - l1 - 1;
        letras.erase(sep, 1);
        acierto.clear();
        for (char32_t c : letras)
            acierto += engine::EncodeUtf8(c);
    }
    letrasFila1_ = l1;
    // Both copies are taken after the underscore is gone. Slots are joined without a separator in
    // ComprobarNombre, so an underscore left in would make every two-row answer wrong.
    elementoComprobar = acierto;
    elementoProvisional = acierto;
    if (l1 > kHuecosPorFila || l2 > kHuecosPorFila)
        engine::Log::Error("GameManager: the answer \"" + acierto +
                           "\" has more than 13 letters in a row");

    // Uses interactable as the sign of a slot in use: the first letrasFila buttons are switched
    // on, and those still off are hidden and taken from the count. This relies on the row's
    // buttons starting out not interactable; a spare one that starts switched on would stay on
    // show.
    auto prepararFila = [](std::vector<engine::Button*>& fila, int letrasFila,
                           std::int32_t& mostrados) {
        for (int k = 0; k < letrasFila && k < static_cast<int>(fila.size()); ++k)
            fila[k]->interactable = true;
        for (engine::Button* b : fila) {
            if (b->interactable) continue;
            b->gameObject().SetActive(false);
            --mostrados;
        }
    };
    prepararFila(botonesGrid1, l1, nBotonesFinalesGrid1);
    // The second count must drop to 0 here, as it is added to the first when the pool is sized and
    // compared with it when the cells are.
    if (!dosFilas) {
        if (gridResultado2) gridResultado2->gameObject().SetActive(false);
        nBotonesFinalesGrid2 = 0;
    } else {
        prepararFila(botonesGrid2, l2, nBotonesFinalesGrid2);
    }
}

// Both rows share the cell size that suits the longer one: rows of 8 and 5 both get 91. A longest
// row of 13 keeps the size the grid already has, and up to 7 slots get 100.
void GameManager::AdaptarTamanoGrid() {
    int m = std::max(nBotonesFinalesGrid1, nBotonesFinalesGrid2);
    if (m == 13) return;
    float lado = 100;
    switch (m) {
        case 8:
            lado = 91;
            break;
        case 9:
            lado = 80;
            break;
        case 10:
            lado = 71;
            break;
        case 11:
            lado = 63;
            break;
        case 12:
            lado = 57;
            break;
        default:
            lado = 100;
            break;
    }
    if (gridResultado) gridResultado->cellSize = {lado, lado};
    if (gridResultado2) gridResultado2->cellSize = {lado, lado};
}

// Picks how many pool buttons are used from the number of slots: up to 6 slots give 10, 7 to 11
// give 15, 12 to 17 give 21, and more give the whole pool. Rows of 5 and 4 make 9 slots and so 15
// buttons. The rest are hidden, and the returned count is the limit for each later walk over the
// pool.
std::int32_t GameManager::TamanoGridAleatorio() {
    int a = nBotonesFinalesGrid1 + nBotonesFinalesGrid2;
    int total = static_cast<int>(btnAleatorias.size());
    int c = a < 7 ? 10 : a <= 11 ? 15 : a <= 17 ? 21 : total;
    if (c > total) {
        engine::Log::Error("GameManager: the pool has " + std::to_string(total) +
                           " buttons, fewer than " + std::to_string(c));
        // Capping the count keeps the loops over the pool inside btnAleatorias.
        c = total;
    }
    for (int k = c; k < total; ++k)
        btnAleatorias[k]->gameObject().SetActive(false);
    // A pool of 15 or fewer has room for larger cells. The layout belongs to the buttons' shared
    // parent, so the first button is enough to find it.
    if (c <= 15 && !btnAleatorias.empty()) {
        if (engine::GameObject* grid = btnAleatorias[0]->gameObject().Parent())
            if (auto* layout = grid->GetComponent<engine::GridLayout>())
                layout->cellSize = {125, 125};
    }
    return c;
}

// Puts each answer letter on a random free button, then fills the other buttons with random
// letters. Placing the answer first guarantees that every letter that fits is there, repeats
// included.
void GameManager::LetrasAleatorias() {
    int c = TamanoGridAleatorio();
    numDinamicoLetrasAleatorias = c;
    std::u32string letras = engine::DecodeUtf8(elementoProvisional);
    if (static_cast<int>(letras.size()) > c) {
        // Drawing a free place for every letter would never end.
        engine::Log::Error("GameManager: the answer \"" + elementoProvisional +
                           "\" has more letters than the pool");
        letras.resize(static_cast<std::size_t>(c));
    }
    std::vector<bool> ocupado(static_cast<std::size_t>(c), false);
    for (char32_t letra : letras) {
        int pos;
        do {
            // The upper bound is excluded, so the draw is a valid index from 0 to c - 1. A taken
            // place is simply drawn again, which ends because there are never more letters than
            // places.
            pos = engine::Random::Range(0, c);
        } while (ocupado[static_cast<std::size_t>(pos)]);
        ocupado[static_cast<std::size_t>(pos)] = true;
        if (engine::Label* l = LabelOf(btnAleatorias[pos])) l->text = engine::EncodeUtf8(letra);
    }
    for (int k = 0; k < c; ++k)
        if (!ocupado[static_cast<std::size_t>(k)])
            if (engine::Label* l = LabelOf(btnAleatorias[k]))
                l->text = engine::EncodeUtf8(GetLetter());
}

char32_t GameManager::GetLetter() {
    return static_cast<char32_t>(kLetrasRelleno[engine::Random::Range(0, 26)]);
}

// ---- Letter entry and the check ---------------------------------------------

bool GameManager::Fila2Mostrada() const {
    return gridResultado2 && gridResultado2->gameObject().ActiveSelf();
}

// Lists the shown slots in reading order, row 1 then row 2. A slot's position in this list is also
// the position of its letter in the answer, which the check and the kept hints depend on.
std::vector<engine::Button*> GameManager::SlotsMostrados() const {
    std::vector<engine::Button*> out;
    for (engine::Button* b : botonesGrid1)
        if (b->gameObject().ActiveSelf()) out.push_back(b);
    if (Fila2Mostrada())
        for (engine::Button* b : botonesGrid2)
            if (b->gameObject().ActiveSelf()) out.push_back(b);
    return out;
}

engine::Button* GameManager::PrimerHuecoVacio() const {
    for (engine::Button* b : SlotsMostrados())
        if (TextOf(b).empty()) return b;
    return nullptr;
}

// The answer is stored without a break, so row 2 starts after the row 1 slots: with 4 slots in row
// 1, slot 2 of row 2 takes letter 4 + 2 = 6, counting from 0. Past the end it gives empty text.
std::string GameManager::LetraDeHueco(int fila, int k) const {
    std::u32string letras = engine::DecodeUtf8(elementoComprobar);
    std::size_t i = static_cast<std::size_t>(fila == 1 ? k : nBotonesFinalesGrid1 + k);
    return i < letras.size() ? engine::EncodeUtf8(letras[i]) : std::string();
}

// Moves a pool letter to the first empty slot. An empty or locked button does nothing, nor does a
// tap on a full board.
void GameManager::LetraElegida(engine::GameObject* buttonObj) {
    if (!buttonObj) return;
    engine::Button* pool = buttonObj->GetComponent<engine::Button>();
    engine::Label* letra = LabelOf(pool);
    if (!letra || letra->text.empty() || EsAmarillo(letra->color)) return;
    engine::Button* hueco = PrimerHuecoVacio();
    if (!hueco) return;
    LabelOf(hueco)->text = letra->text;
    // huecosUsados_ gives the backspace key its order, and origen_ lets the letter return to the
    // very button it came from.
    huecosUsados_.push_back(hueco);
    origen_[hueco] = pool;
    PlayClick();
    letra->text.clear();
    ++botonesCompletos;
    // The check runs only on the letter that completes the answer. A wrong answer stays on the
    // board, so the player has to take a letter back before another check can happen.
    if (botonesCompletos == static_cast<std::int32_t>(engine::DecodeUtf8(elementoComprobar).size()))
        ComprobarNombre();
}

// Sends a slot's letter back to the pool; letters locked by a hint or by a right answer stay. The
// slot remains in huecosUsados_, where TeclaBorrar later skips it because it is empty.
void GameManager::LetraDevuelta(engine::GameObject* buttonObj) {
    if (!buttonObj) return;
    engine::Button* hueco = buttonObj->GetComponent<engine::Button>();
    engine::Label* letra = LabelOf(hueco);
    if (!letra || letra->text.empty() || EsAmarillo(letra->color)) return;
    PlayClick();
    // The letter goes back to the button it came from; else to the first
    // free one, a button a hint emptied last of all.
    engine::Button* destino = nullptr;
    if (auto it = origen_.find(hueco); it != origen_.end()) {
        // The old button is used only if it is still empty and no hint has emptied it. The entry
        // is erased either way, since the slot's next letter may come from another button.
        if (TextOf(it->second).empty() && !Quitado(it->second)) destino = it->second;
        origen_.erase(it);
    }
    int c = std::min<int>(numDinamicoLetrasAleatorias, static_cast<int>(btnAleatorias.size()));
    // Two passes over the pool: first ordinary empty buttons, then those emptied by a hint. Once
    // destino is set, the remaining rounds stop at once.
    for (bool quitados : {false, true})
        for (int k = 0; k < c && !destino; ++k) {
            engine::Button* b = btnAleatorias[static_cast<std::size_t>(k)];
            // The label is tested as well because a button without one also reads as empty but
            // could not take the letter.
            if (LabelOf(b) && TextOf(b).empty() && Quitado(b) == quitados) destino = b;
        }
    if (destino) {
        // A letter on an emptied button makes it a letter like the others.
        if (auto it = colorQuitado_.find(destino); it != colorQuitado_.end()) {
            // Gives back the colour saved when the hint removed the letter. Erasing the entry
            // afterwards also tells a waiting EsperarColor not to grey the button.
            if (auto* img = destino->gameObject().GetComponent<engine::Image>())
                img->color = it->second;
            colorQuitado_.erase(it);
        }
        // The slot is cleared and the count lowered only once a destination exists, so a letter is
        // never lost; with none, it stays in its slot.
        LabelOf(destino)->text = letra->text;
        letra->text.clear();
        --botonesCompletos;
        return;
    }
    engine::Log::Error("GameManager: no empty pool button takes back \"" + letra->text + "\"");
}

// A typed letter acts as a tap on the first usable pool button that shows it. Typing é tries É
// first and E only if no É is free; for a plain letter the second form repeats the first and finds
// nothing new.
void GameManager::TeclaLetra(char32_t letra) {
    int c = std::min<int>(numDinamicoLetrasAleatorias, static_cast<int>(btnAleatorias.size()));
    // The letter as typed, else without its accent, as the board writes it
    // (É for E); Ñ, Ü and Ç are letters of their own.
    for (char32_t forma : {engine::ToUpperLetter(letra), engine::UnaccentedLetter(letra)}) {
        const std::string buscada = engine::EncodeUtf8(forma);
        for (int k = 0; k < c; ++k) {
            engine::Button* b = btnAleatorias[k];
            if (TextOf(b) != buscada || Locked(b) || !b->interactable) continue;
            engine::Input::ClickAsTap(*b);
            return;
        }
    }
}

// Takes back the most recently filled slot that still holds a letter the player may remove. The
// entry is left in the list when the tap is sent, and the next press drops it once the slot is
// empty.
void GameManager::TeclaBorrar() {
    // Slots emptied since (by a tap, or the clear button) are passed over.
    while (!huecosUsados_.empty()) {
        engine::Button* hueco = huecosUsados_.back();
        if (!TextOf(hueco).empty() && !Locked(hueco)) {
            engine::Input::ClickAsTap(*hueco);
            return;
        }
        huecosUsados_.pop_back();
    }
}

// SlotsMostrados returns its own list, so slots can be emptied during the walk. LetraDevuelta
// itself refuses the locked ones.
void GameManager::Borrar() {
    PlayClick();
    for (engine::Button* b : SlotsMostrados())
        if (!TextOf(b).empty()) LetraDevuelta(&b->gameObject());
}

void GameManager::IrEscena(std::int32_t sceneIndex) {
    if (f) StartSequence(f->LoadLevel(sceneIndex, fadeImage, slider));
}

// Joins the shown slots in reading order and compares them with the answer. Called when the board
// is full, and directly by Resolver.
void GameManager::ComprobarNombre() {
    if (resuelto_) return;
    std::string escrito;
    for (engine::Button* b : SlotsMostrados())
        escrito += TextOf(b);
    if (escrito == elementoComprobar) {
        engine::Log::Info("Correcto");
        // Set before anything else happens: it stops a second check from paying twice, and
        // MostrarLetra and Resolver read it after this call to know whether the player still has
        // to be saved.
        resuelto_ = true;
        // Recording comes before the wait is started, so leaving during the celebration does not
        // lose the answer.
        RegistrarAcierto();
        BloquearBotonesEnAcierto();
        if (panelResultado)
            if (auto* img = panelResultado->GetComponent<engine::Image>())
                engine::TweenOpacity(img, 0.55f, 1.75f);
        if (checkAcierto) engine::TweenOpacity(checkAcierto, 1.0f, 1.5f);
        if (celebracion) celebracion->Lanzar();
        StartSequence(EsperarAcierto());
        PlaySourceOf(sonidoAcierto);
        return;
    }
    engine::Log::Info("Incorrecto");
    if (pFallo) {
        pFallo->SetActive(true);
        // The wrong-answer panel hides itself after kFalloSegundos, while the red flash and the
        // wobble run on their own.
        StartSequence(OcultarFallo());
    }
    Estadisticas::Fallada();
    engine::Image* fallo = panelFallo ? panelFallo->GetComponent<engine::Image>() : nullptr;
    if (panelFallo) engine::TweenScale(panelFallo, {1, 1, 0}, 0.1f);
    PlaySourceOf(sonidoFallo);
    if (fallo) engine::TweenOpacity(fallo, 0.0f, 1.5f);
    if (f) {
        if (gridResultado) f->RotaryEscalar(&gridResultado->gameObject());
        if (Fila2Mostrada()) f->RotaryEscalar(&gridResultado2->gameObject());
    }
    // The fade above begins from this value on its first frame.
    if (fallo) fallo->SetOpacity(0.45f);
}

// Locks the slots by colour: LetraDevuelta and the backspace key pass over yellow letters, so a
// solved answer cannot be taken apart during the wait.
void GameManager::BloquearBotonesEnAcierto() {
    for (engine::Button* b : botonesGrid1)
        if (engine::Label* l = LabelOf(b)) l->color = kAmarillo;
    if (Fila2Mostrada() && nBotonesFinalesGrid2 > 0)
        for (engine::Button* b : botonesGrid2)
            if (engine::Label* l = LabelOf(b)) l->color = kAmarillo;
}

engine::Sequence GameManager::EsperarAcierto() {
    // Frame times from the check's frame on; the small margin keeps a sum of
    // 1/60 steps from missing 1.25 by a rounding error.
    double suma = engine::Time::DeltaTime();
    // At a steady 60 frames a second the sum starts with one step and needs 75 to reach 1.25, so
    // the loop waits 74 more frames.
    while (suma < kEsperaAcierto - 1e-6) {
        co_await engine::WaitFrame();
        suma += engine::Time::DeltaTime();
    }
    // The daily quiz stays on its board and opens the result panel; only a level's quiz moves on
    // to another.
    if (Diario::activo) {
        MostrarDiario();
        co_return;
    }
    // This changes the chosen quiz, so it must come after everything that still uses the solved
    // quiz's position, such as recording it and dropping its hints.
    std::int32_t proxima = DeterminarProximoAcierto();
    IrEscena(proxima);
}

// The grouping object lives until the method returns, so the early return of the daily path is
// covered by it as well.
void GameManager::RegistrarAcierto() {
    // Everything the answer changes is written once: the statistics, the
    // player file and the level's progress file.
    Estadisticas::UnaEscritura una;
    Estadisticas::Resuelta(SeccionJugada(), nivel ? KindOf(*nivel) : QuizKind::Plain);
    // The hints bought on it have done their work.
    OlvidarPistas();
    if (Diario::activo) {
        DiarioResuelto();
        return;
    }
    if (jugador) {
        // The statistics get the difference between the balances, not a fixed 1: a purse already
        // at its limit gains nothing, and 0 is counted.
        const std::int32_t antes = jugador->coins;
        jugador->aciertos = SaturatingAdd(jugador->aciertos, 1);
        jugador->coins = SaturatingAdd(jugador->coins, 1);
        SaveSystem::SavePlayer(*jugador);
        Estadisticas::MonedasPorRespuesta(jugador->coins - antes);
        if (txtPistasTop) txtPistasTop->text = Purse::Label(jugador->coins);
    }
    NuevoAcierto();
}

// Marks the quiz as solved in the level's progress list, raises the points text and saves the
// list. A solved quiz is its answer with "*" at the end, so "GATO" becomes "GATO*".
void GameManager::NuevoAcierto() {
    const auto* lista = NivelController::elemento;
    if (!seleccionValida_ || !lista) {
        engine::Log::Error(
            "GameManager: the answer cannot be recorded without a quiz of the level");
        return;
    }
    std::size_t p = static_cast<std::size_t>(nBotonNivel);
    auto datos = NivelController::nomCargarDatos;
    // With no progress loaded, the list starts as the level's plain answers, meaning that nothing
    // is solved yet.
    if (!datos) {
        datos = std::make_shared<std::vector<std::string>>();
        for (const Quiz& q : *lista)
            datos->push_back(q.acierto);
    }
    // A progress list shorter than the level is filled up to this quiz, so that position p exists
    // before the mark is added.
    for (std::size_t k = datos->size(); k <= p; ++k)
        datos->push_back((*lista)[k].acierto);
    (*datos)[p] += "*";
    NivelController::nomCargarDatos = datos;

    std::string& puntos = SeccionesManager::puntosSeccionElegida;
    // The total is taken from the list, not from the old text: "12/30" with 30 entries becomes
    // "13/30".
    if (std::optional<int> solved = SolvedOf(puntos))
        puntos = std::to_string(*solved + 1) + "/" + std::to_string(datos->size());
    else
        engine::Log::Warning("GameManager: points text \"" + puntos +
                             "\" is not solved/total; left as it is");

    if (extension.empty())
        engine::Log::Error(
            "GameManager: the level has no progress file name; the answer is not saved");
    else
        SaveSystem::SaveAciertos(*datos, extension);
}

// Chooses the next unsolved quiz, looking from the current one to the end and then back towards
// the first. With five quizzes, the current one at 2 and 2, 3 and 4 solved, it tries 1 and then 0.
// It returns 3 with the new choice stored, or 2, the screen Back leads to from a level, when
// nothing is left or the lists are missing.
std::int32_t GameManager::DeterminarProximoAcierto() {
    const auto* lista = NivelController::elemento;
    const auto& datos = NivelController::nomCargarDatos;
    if (!lista || !datos || lista->empty()) return 2;
    // Only positions present in both lists are searched, since the progress list may be shorter
    // than the level.
    int n = static_cast<int>(std::min(lista->size(), datos->size()));
    int i = -1;
    // The quiz is found by address, so gameElegido has to point into this very list; if it does
    // not, the stored position is used, held within range.
    for (int k = 0; k < static_cast<int>(lista->size()); ++k)
        if (&(*lista)[k] == NivelController::gameElegido) i = k;
    if (i < 0) i = std::clamp<int>(nBotonNivel, 0, static_cast<int>(lista->size()) - 1);
    auto libre = [&](int k) { return (*datos)[k].find('*') == std::string::npos; };
    int elegido = -1;
    for (int k = i; k < n && elegido < 0; ++k)
        if (libre(k)) elegido = k;
    for (int k = std::min(i, n - 1); k >= 0 && elegido < 0; --k)
        if (libre(k)) elegido = k;
    if (elegido < 0) return 2;
    NivelController::gameElegido = &(*lista)[elegido];
    nBotonNivel = elegido;
    return 3;
}

// ---- Hints ------------------------------------------------------------------

void GameManager::SetHintAvailable(engine::Button* hint, int lockIndex, bool available) {
    if (!hint) return;
    hint->interactable = available;
    auto images = hint->gameObject().GetComponentsInChildren<engine::Image>();
    if (lockIndex >= static_cast<int>(images.size())) {
        engine::Log::Error("GameManager: hint button " + hint->gameObject().name +
                           " has no lock image at " + std::to_string(lockIndex));
        return;
    }
    engine::Image* lock = images[static_cast<std::size_t>(lockIndex)];
    lock->raycastTarget = !available;
    // The lock is seen only while the hint cannot be bought.
    lock->SetOpacity(available ? 0.0f : 1.0f);
}

void GameManager::ComprobarPistasDisponibles() {
    std::int32_t coins = jugador ? jugador->coins : 0;
    // Remembers the balance the hints were set for; Update compares against it and calls this
    // again only when the coins change.
    monedasAplicadas_ = coins;
    SetHintAvailable(pistaMostrarLetra, 2, coins >= kPrecioMostrarLetra);
    SetHintAvailable(pistaQuitarLetra, 2, coins >= kPrecioQuitarLetra);
    SetHintAvailable(pistaResolver, 3, coins >= kPrecioResolver);
}

// Works out which pool letters are surplus, as pool count minus answer count. For the answer "AB"
// and the pool A, A, B, C it gives A 1 and C 1. A letter shown by a hint keeps its text in the
// pool and still balances its place in the answer; a removed letter is empty and is not counted.
void GameManager::PistaDos() {
    std::map<std::string, std::int32_t> enRespuesta;
    for (char32_t c : engine::DecodeUtf8(elementoComprobar))
        ++enRespuesta[engine::EncodeUtf8(c)];
    std::map<std::string, std::int32_t> enPool;
    int c = std::min<int>(numDinamicoLetrasAleatorias, static_cast<int>(btnAleatorias.size()));
    for (int k = 0; k < c; ++k)
        if (std::string t = TextOf(btnAleatorias[k]); !t.empty()) ++enPool[t];
    botonesBorrar.clear();
    for (const auto& [letra, n] : enPool) {
        auto it = enRespuesta.find(letra);
        std::int32_t sobran = n - (it == enRespuesta.end() ? 0 : it->second);
        if (sobran > 0) botonesBorrar[letra] = sobran;
    }
}

// The caller must have checked that there is a player with enough coins. Nothing is saved here;
// each caller does that once its other changes are made.
void GameManager::PagarPista(int coste) {
    jugador->coins = SaturatingAdd(jugador->coins, -coste);
    if (txtPistasTop) txtPistasTop->text = Purse::Label(jugador->coins);
}

// Fills a random empty slot with its right letter. The opening test for an empty slot matters
// twice: nothing is charged on a full board, and the draw below is sure to find a place.
void GameManager::MostrarLetra() {
    if (!jugador || jugador->coins < kPrecioMostrarLetra || !PrimerHuecoVacio()) return;
    std::vector<engine::Button*> fila1, fila2;
    for (engine::Button* b : botonesGrid1)
        if (b->gameObject().ActiveSelf()) fila1.push_back(b);
    if (Fila2Mostrada())
        for (engine::Button* b : botonesGrid2)
            if (b->gameObject().ActiveSelf()) fila2.push_back(b);
    int fila = 1, k = 0;
    for (;;) {
        // A row without slots is never drawn, so the draw always ends.
        fila = !fila2.empty() && (fila1.empty() || engine::Random::Range(1, 3) == 2) ? 2 : 1;
        const auto& huecos = fila == 1 ? fila1 : fila2;
        k = engine::Random::Range(0, static_cast<int>(huecos.size()));
        if (TextOf(huecos[k]).empty()) break;
    }
    // Slots by reading order over both rows.
    const std::size_t hueco =
        static_cast<std::size_t>(fila == 1 ? k : static_cast<int>(fila1.size()) + k);
    MostrarEnHueco(hueco);
    PlayClick();
    // The hint and an answer it completes change the files once.
    Estadisticas::UnaEscritura una;
    // Payment comes before the check, because a right answer adds its coin to this balance and
    // saves the two together.
    PagarPista(kPrecioMostrarLetra);
    ++botonesCompletos;
    compradas_.mostradas.push_back(static_cast<std::int32_t>(hueco));
    ContarPista(Estadisticas::Pista::MostrarLetra);
    ComprobarPistasDisponibles();
    if (botonesCompletos == static_cast<std::int32_t>(engine::DecodeUtf8(elementoComprobar).size()))
        ComprobarNombre();
    // A right answer saved the player with the payment, and its hints are
    // spent.
    if (!resuelto_) {
        SaveSystem::SavePlayer(*jugador);
        GuardarPistas();
    }
}

// Removes one surplus letter from the pool. The draw is among different letters, so A with two to
// spare is as likely as C with one. Coins are taken only when an unlocked pool button shows the
// drawn letter; if its copies are in the slots, nothing is charged.
void GameManager::QuitarLetra() {
    if (!jugador || jugador->coins < kPrecioQuitarLetra || !PrimerHuecoVacio()) return;
    if (!botonesBorrar.empty()) {
        auto it = botonesBorrar.begin();
        std::advance(it, engine::Random::Range(0, static_cast<int>(botonesBorrar.size())));
        const std::string letra = it->first;
        int c = std::min<int>(numDinamicoLetrasAleatorias, static_cast<int>(btnAleatorias.size()));
        for (int j = 0; j < c; ++j) {
            engine::Button* b = btnAleatorias[j];
            if (TextOf(b) != letra || Locked(b)) continue;
            QuitarDelPool(static_cast<std::size_t>(j), false);
            // Lowers the surplus so that copies the answer needs are never removed. After an erase
            // the iterator is no longer valid, and the break below leaves the loop before it could
            // be used again.
            if (--it->second <= 0) botonesBorrar.erase(it);
            PlayClick();
            PagarPista(kPrecioQuitarLetra);
            SaveSystem::SavePlayer(*jugador);
            compradas_.quitadas.push_back(j);
            GuardarPistas();
            ContarPista(Estadisticas::Pista::QuitarLetra);
            ComprobarPistasDisponibles();
            break;
        }
    }
    // Has to come after ComprobarPistasDisponibles, which looks at coins alone and may just have
    // switched this hint on.
    if (botonesBorrar.empty()) SetHintAvailable(pistaQuitarLetra, 2, false);
}

// Writes the whole answer in locked letters, in two cases: a quiz solved earlier is shown free of
// charge, and a bought solution is paid for and then checked like any other answer.
void GameManager::Resolver() {
    if (resuelto_) return;
    std::int32_t coins = jugador ? jugador->coins : 0;
    if (coins < kPrecioResolver && !acertado) return;
    if (!acertado && !jugador) return;
    if (SlotsMostrados().empty()) return;  // no quiz on the board
    auto escribir = [this](const std::vector<engine::Button*>& fila, int numero) {
        int k = 0;
        for (engine::Button* b : fila) {
            // Hidden buttons are skipped without raising k, so k counts shown slots and matches
            // the letter's place in the row.
            if (!b->gameObject().ActiveSelf()) continue;
            if (engine::Label* l = LabelOf(b)) {
                l->text = LetraDeHueco(numero, k);
                l->color = kAmarillo;
            }
            ++k;
            ++botonesCompletos;
        }
    };
    escribir(botonesGrid1, 1);
    if (Fila2Mostrada()) escribir(botonesGrid2, 2);
    if (acertado) return;
    // The hint and the answer it gives change the files once.
    Estadisticas::UnaEscritura una;
    PagarPista(kPrecioResolver);
    ContarPista(Estadisticas::Pista::Resolver);
    ComprobarPistasDisponibles();
    // The check is called directly, as letters placed earlier are counted again above and the
    // total need not equal the answer's length.
    ComprobarNombre();
    // The right answer saved the player with the payment.
    if (!resuelto_) SaveSystem::SavePlayer(*jugador);
}

// Opens the panel offering coins, but only while the quiz is unsolved and the balance is below the
// price. Without a player the panel opens too.
void GameManager::PistaSinMonedas(std::int32_t coste) {
    if (acertado || resuelto_ || !pSinMonedas) return;
    if (jugador && jugador->coins >= coste) return;
    if (txtSinMonedas)
        txtSinMonedas->text = LocalizationManager::Format("HINT_NO_COINS", std::to_string(coste)) +
                              "\n" + LocalizationManager::Lookup("HINT_WATCH_FOR_COINS");
    PlayClick();
    pSinMonedas->SetActive(true);
}

void GameManager::VerOfertas() {
    if (pSinMonedas) pSinMonedas->SetActive(false);
    if (pAnuncios) engine::TweenMoveLocalY(pAnuncios, 0, 1.5f);
}

void GameManager::DeshabilitarPistas() {
    for (engine::Button* hint : {pistaMostrarLetra, pistaQuitarLetra, pistaResolver}) {
        if (!hint) continue;
        hint->interactable = false;
        for (engine::Image* image : hint->gameObject().GetComponentsInChildren<engine::Image>()) {
            // No lock: nothing is to be bought here; the whole button greys.
            if (image->gameObject().name == "Candado") {
                image->SetOpacity(0);
                image->raycastTarget = false;
            } else {
                image->color = {0.55f, 0.58f, 0.62f, 0.55f};
            }
        }
    }
}

engine::Sequence GameManager::OcultarFallo() {
    co_await engine::WaitSeconds(kFalloSegundos);
    if (pFallo) pFallo->SetActive(false);
}

void GameManager::PedirPistas() {
    if (pAnuncio && pAnuncio->Shown() && pAnuncios) engine::TweenMoveLocalY(pAnuncios, 0, 1.5f);
}

engine::Sequence GameManager::EsperarColor(engine::GameObject* boton) {
    // About five frames at the current speed: at 60 a second, 5.5 / 60 is roughly 0.09 seconds of
    // yellow before the button greys.
    co_await engine::WaitSeconds(5.5f * engine::Time::DeltaTime());
    // A letter sent back to it meanwhile made it a letter like the others.
    if (!Quitado(boton->GetComponent<engine::Button>())) co_return;
    if (auto* img = boton->GetComponent<engine::Image>()) img->color = ColorFromHex("#525252");
}

// ---- Bought hints kept with their quiz ---------------------------------------

namespace {

// Whether the pool's letters still hold every letter of the answer.
bool CubreRespuesta(const std::vector<std::string>& pool, const std::string& respuesta) {
    // Counts letters with their repeats: "ANA" needs two A and one N, so a pool with A and N alone
    // fails. Entries cleared by the caller match no letter and add nothing.
    std::map<std::string, int> faltan;
    for (char32_t c : engine::DecodeUtf8(respuesta))
        ++faltan[engine::EncodeUtf8(c)];
    for (const std::string& l : pool)
        if (auto it = faltan.find(l); it != faltan.end()) --it->second;
    return std::all_of(faltan.begin(), faltan.end(), [](const auto& e) { return e.second <= 0; });
}

}  // namespace

bool GameManager::PistasConQuiz() const {
    return seleccionValida_ && !extension.empty();
}

// Puts bought hints back on a fresh board. compradas_ is first filled from the new deal, so that a
// first purchase has the whole pool to save; where stored hints fit, the stored pool then replaces
// the random one, since removed letters are kept as positions in it.
void GameManager::RestaurarPistas() {
    const std::size_t c = static_cast<std::size_t>(
        std::min<int>(numDinamicoLetrasAleatorias, static_cast<int>(btnAleatorias.size())));
    compradas_ = {};
    compradas_.respuesta = elementoComprobar;
    for (std::size_t k = 0; k < c; ++k)
        compradas_.letras.push_back(TextOf(btnAleatorias[k]));
    if (!PistasConQuiz()) return;
    std::optional<PistasCompradas::Quiz> guardadas = PistasCompradas::De({extension, nBotonNivel});
    if (!guardadas) return;
    // The pool left once the removed letters are gone must still spell the answer.
    std::vector<std::string> quedan = guardadas->letras;
    for (std::int32_t j : guardadas->quitadas)
        if (static_cast<std::size_t>(j) < quedan.size())
            quedan[static_cast<std::size_t>(j)].clear();
    if (guardadas->respuesta != elementoComprobar || guardadas->letras.size() != c ||
        !CubreRespuesta(quedan, elementoComprobar)) {
        engine::Log::Warning("GameManager: the hints kept for quiz " + std::to_string(nBotonNivel) +
                             " of " + extension + " do not fit its board; they are dropped");
        OlvidarPistas();
        return;
    }
    compradas_.letras = guardadas->letras;
    for (std::size_t k = 0; k < c; ++k)
        if (engine::Label* l = LabelOf(btnAleatorias[k])) l->text = compradas_.letras[k];
    // Removals are replayed before shown letters. In the other order, a shown letter could lock a
    // button that is on the removal list, leaving its letter without a locked copy in the pool.
    for (std::int32_t j : guardadas->quitadas) {
        const std::size_t k = static_cast<std::size_t>(j);
        if (k >= c || TextOf(btnAleatorias[k]).empty()) continue;
        QuitarDelPool(k, true);
        compradas_.quitadas.push_back(j);
    }
    const std::vector<engine::Button*> huecos = SlotsMostrados();
    for (std::int32_t i : guardadas->mostradas) {
        const std::size_t k = static_cast<std::size_t>(i);
        // A position listed twice finds its slot already filled and is skipped, which keeps
        // botonesCompletos right.
        if (k >= huecos.size() || !TextOf(huecos[k]).empty()) continue;
        MostrarEnHueco(k);
        ++botonesCompletos;
        compradas_.mostradas.push_back(i);
    }
    if (botonesCompletos == static_cast<std::int32_t>(engine::DecodeUtf8(elementoComprobar).size()))
        ComprobarNombre();
}

// Stores the whole record each time: answer, pool letters, and the positions shown and removed.
// RestaurarPistas needs the first two to tell whether the record still fits.
void GameManager::GuardarPistas() {
    if (PistasConQuiz()) PistasCompradas::Guardar({extension, nBotonNivel}, compradas_);
}

void GameManager::OlvidarPistas() {
    if (PistasConQuiz()) PistasCompradas::Olvidar({extension, nBotonNivel});
}

// Writes the right letter into a slot and locks it, together with the first unlocked pool button
// showing the same letter, so that this copy cannot be used again. If no pool button shows it,
// none is locked. The callers raise botonesCompletos themselves.
void GameManager::MostrarEnHueco(std::size_t hueco) {
    const std::vector<engine::Button*> huecos = SlotsMostrados();
    const std::u32string letras = engine::DecodeUtf8(elementoComprobar);
    if (hueco >= huecos.size() || hueco >= letras.size()) return;
    const std::string letra = engine::EncodeUtf8(letras[hueco]);
    letraDef = letras[hueco];
    if (engine::Label* l = LabelOf(huecos[hueco])) {
        l->text = letra;
        l->color = kAmarillo;
    }
    int c = std::min<int>(numDinamicoLetrasAleatorias, static_cast<int>(btnAleatorias.size()));
    for (int j = 0; j < c; ++j) {
        engine::Button* b = btnAleatorias[static_cast<std::size_t>(j)];
        if (TextOf(b) == letra && !Locked(b)) {
            LabelOf(b)->color = kAmarillo;
            b->interactable = false;
            break;
        }
    }
}

// Empties a pool button for the removal hint. The button must have a label; both callers make sure
// of it by finding a letter there first.
void GameManager::QuitarDelPool(std::size_t k, bool alMomento) {
    engine::Button* b = btnAleatorias[k];
    LabelOf(b)->text.clear();
    auto* img = b->gameObject().GetComponent<engine::Image>();
    // The colour is saved before it is changed. The entry is also what Quitado looks for, so it is
    // made even for a button without an image, and before EsperarColor starts.
    colorQuitado_[b] = img ? img->color : engine::Color{1, 1, 1, 1};
    if (!img) return;
    // Restored hints turn grey at once; a new purchase flashes yellow first to show which letter
    // went.
    if (alMomento) {
        img->color = ColorFromHex("#525252");
    } else {
        img->color = kAmarillo;
        StartSequence(EsperarColor(&b->gameObject()));
    }
}

bool GameManager::Quitado(const engine::Button* b) const {
    return colorQuitado_.contains(b);
}

// ---- The daily quiz ---------------------------------------------------------

std::int32_t GameManager::SeccionJugada() const {
    for (const LevelRow& row : LevelTable::Rows())
        if (row.archivo == extension) return row.seccion;
    return -1;
}

void GameManager::DiarioResuelto() {
    const engine::Date hoy = engine::Time::Today();
    // Solving it twice the same day (a second run) earns nothing more.
    const bool nuevo = !Diario::ResueltoHoy(hoy);
    if (jugador && nuevo) {
        const std::int32_t antes = jugador->coins;
        jugador->aciertos = SaturatingAdd(jugador->aciertos, 1);
        // The usual coin and the daily one, within the purse's limit.
        jugador->coins = SaturatingAdd(jugador->coins, 2);
        SaveSystem::SavePlayer(*jugador);
        Estadisticas::MonedasPorRespuesta(jugador->coins - antes);
        if (txtPistasTop) txtPistasTop->text = Purse::Label(jugador->coins);
    }
    // The streak is kept in a field because the panel that shows it opens only after the wait.
    rachaDiario_ = Diario::Completar(hoy);
    engine::Log::Info("Daily quiz " + Diario::Texto(hoy) + " solved; streak " +
                      std::to_string(rachaDiario_));
}

void GameManager::MostrarDiario() {
    if (txtDiario)
        txtDiario->text = Rellenar(LocalizationManager::Lookup("DAILY_SOLVED"), "streak",
                                   std::to_string(rachaDiario_));
    // Clears the result of an earlier share, so the panel does not open with an old message.
    if (txtCompartido) txtCompartido->text.clear();
    if (panelDiario) panelDiario->SetActive(true);
}

void GameManager::CompartirDiario() {
    PlayClick();
    const engine::Date hoy = engine::Time::Today();
    std::string texto = Diario::TextoCompartir(hoy, Diario::pistas, Diario::RachaActual(hoy),
                                               &LocalizationManager::Lookup);
    // The game's address, where the build has one, so that a friend can play too.
    if (engine::Services::HasSettings() && !engine::Services::BuildSettings().gameUrl.empty())
        texto += " " + engine::Services::BuildSettings().gameUrl;
    // Without a share service the second half is not run, and the player sees the failure text.
    bool hecho = engine::Services::HasShare() && engine::Services::Sharing().Text(texto);
    if (txtCompartido)
        txtCompartido->text = LocalizationManager::Lookup(hecho ? "SHARE_DONE" : "SHARE_FAILED");
}

// ---- Fields -----------------------------------------------------------------

void GameManager::StaticFields(engine::FieldList& list) {
    list("acertado", acertado);
    list("nBotonNivel", nBotonNivel);
    list("extension", extension);
}

void GameManager::Fields(engine::FieldList& list) {
    list("f", f);
    list("nivel", nivel);
    list("jugador", jugador);
    list("elementoComprobar", elementoComprobar);
    list("elementoProvisional", elementoProvisional);
    list("estrella", estrella);
    // letraDef is a single character, so it is exposed as text; the value 0, before a letter has
    // been shown by a hint, becomes empty text.
    list.Computed("letraDef", [this] {
        return engine::ToFieldValue(letraDef ? engine::EncodeUtf8(letraDef) : std::string());
    });
    list("imgParaAcertar", imgParaAcertar);
    // The names of the panel fields come from the kind table, and a kind with no panel name gets
    // no field. The index is the one CargarImagen uses, so name and panel stay matched.
    for (const QuizKindRow& row : QuizKinds())
        if (!row.puzzlePanel.empty())
            list(std::string(row.puzzlePanel), paneles[IndexOf(row.kind)]);
    list("ptutorial", ptutorial);
    list("txtPregunta", txtPregunta);
    list("btnPistas", btnPistas);
    StaticFields(list);
    list("checkAcierto", checkAcierto);
    list("acierto", acierto);
    list("fadeImage", fadeImage);
    list("slider", slider);
    list("sonidoAcierto", sonidoAcierto);
    list("sonidoFallo", sonidoFallo);
    list("sonido", sonido);
    list("numDinamicoLetrasAleatorias", numDinamicoLetrasAleatorias);
    list("botonesCompletos", botonesCompletos);
    list("txtPuntosTop", txtPuntosTop);
    list("txtPistasTop", txtPistasTop);
    list("botonesGrid1", botonesGrid1);
    list("botonesGrid2", botonesGrid2);
    list("gridResultado", gridResultado);
    list("gridResultado2", gridResultado2);
    list("panelResultado", panelResultado);
    list("panelFallo", panelFallo);
    list("pFallo", pFallo);
    list("imgTema", imgTema);
    for (const QuizKindRow& row : QuizKinds())
        if (!row.puzzleBackdrop.empty())
            list(std::string(row.puzzleBackdrop), fondos[IndexOf(row.kind)]);
    list("pSinMonedas", pSinMonedas);
    list("txtSinMonedas", txtSinMonedas);
    list("nBotonesFinalesGrid1", nBotonesFinalesGrid1);
    list("nBotonesFinalesGrid2", nBotonesFinalesGrid2);
    list("btnAleatorias", btnAleatorias);
    list("botonesBorrar", botonesBorrar);
    list("pistaMostrarLetra", pistaMostrarLetra);
    list("pistaQuitarLetra", pistaQuitarLetra);
    list("pistaResolver", pistaResolver);
    list("borrarLetras", borrarLetras);
    list("botonMas", botonMas);
    list("pTemporizador", pTemporizador);
    list("pAnuncio", pAnuncio);
    list("txtContador", txtContador);
    list("pAnuncios", pAnuncios);
    list("panelDiario", panelDiario);
    list("txtDiario", txtDiario);
    list("txtCompartido", txtCompartido);
    list("celebracion", celebracion);
}

}  // namespace crossbar
