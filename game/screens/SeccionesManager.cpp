/*
 * Drives the section menu, from its start to the moment another screen opens. Start loads a new
 * player record, has the solved quizzes counted into `scoreTotal`, and then uses that total to
 * lift locks, announce what has just opened and decide on prompts, so the count must come before
 * the rest. Choosing a section refills one shared set of level pages: the old section's pictures
 * are cleared first, because a page with a picture is taken as a page in use. Choosing a level,
 * the emoji level or the daily quiz writes the selection into static fields of the level and
 * puzzle screens and only then opens the screen, since this menu's own fields do not travel with
 * it.
 */
#include "game/screens/SeccionesManager.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/pictures/PictureLibrary.h"
#include "engine/scene/Engine.h"
#include "engine/services/Preferences.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/content/Data.h"
#include "game/content/LevelTable.h"
#include "game/daily/Diario.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/LocalizedText.h"
#include "game/puzzle/GameManager.h"
#include "game/screens/Funciones.h"
#include "game/screens/InicioController.h"
#include "game/screens/LabelNumber.h"
#include "game/screens/NivelController.h"
#include "game/screens/OfferPulse.h"
#include "game/settings/Ajustes.h"
#include "game/stats/Estadisticas.h"
#include "game/storage/Player.h"
#include "game/storage/PrefKeys.h"
#include "game/storage/Purse.h"
#include "game/widgets/PanelPregunta.h"
#include "game/widgets/ProgressBar.h"
#include "game/widgets/ScrollSnapRect.h"

namespace crossbar {
namespace {

// The object that carries the current player. It is long-lived so that the
// record stays usable on the level and puzzle screens after the menu is gone.
engine::Weak<engine::GameObject> g_jugadorObjeto;

// A level page's lock overlay: the first image among the page's descendants.
engine::Image* LockOverlay(engine::Image* page) {
    // The page's own image can turn up in this search, so it is skipped; returning it would make
    // the callers rescale the whole page instead of its lock. Null means the page has no overlay,
    // and callers test for it.
    for (engine::Image* img : page->gameObject().GetComponentsInChildren<engine::Image>(true))
        if (img != page) return img;
    return nullptr;
}

// The name a section label shows, also before its screen has started and
// filled it in.
std::string NombreDe(const engine::Label* label) {
    // A missing label gives an empty name, which the unlock notice handles by showing the subtitle
    // alone.
    if (!label) return {};
    if (auto* localized = label->gameObject().GetComponent<LocalizedText>())
        return LocalizationManager::Lookup(localized->key);
    return label->text;
}

// Tolerates null, so that gaps in the icon list need no test at each call.
void SetActiveOf(engine::Component* c, bool active) {
    if (c) c->gameObject().SetActive(active);
}

}  // namespace

Player* SeccionesManager::jugador = nullptr;
std::int32_t SeccionesManager::seccionActual = 0;
// The "solved/size" text of the chosen level, written just before the screen changes by
// CargarNivel, CargarEmojis and CargarDiario.
std::string SeccionesManager::puntosSeccionElegida;
std::int32_t SeccionesManager::nPaginasSeccion = 0;
// -1 stands for "the menu has not started in this run". A real total is never negative, so a first
// start can be told from a return with nothing solved.
std::int32_t SeccionesManager::totalAnterior = -1;
namespace {

// Every section's scores at 0, one per level.
std::vector<std::vector<std::int32_t>> PuntuacionesACero() {
    std::vector<std::vector<std::int32_t>> out;
    // Entries are added in table order but read elsewhere as `seccion - 1`, so the table has to
    // list the sections as 1, 2, 3 and so on without gaps.
    for (const SeccionRow& row : Seccion::Tabla())
        out.emplace_back(row.aciertos->size(), 0);
    return out;
}

}  // namespace

// This runs during static initialization, so Seccion::Tabla() must not depend on globals of
// another source file being ready.
std::vector<std::vector<std::int32_t>> SeccionesManager::puntuaciones = PuntuacionesACero();

void SeccionesManager::ResetStatics() {
    jugador = nullptr;
    // Only the reference is dropped here; the object that carried the record is not destroyed by
    // this call.
    g_jugadorObjeto.Reset(nullptr);
    seccionActual = 0;
    puntosSeccionElegida.clear();
    nPaginasSeccion = 0;
    totalAnterior = -1;
    // In place: scripts' fields hold on to each section's table.
    const auto ceros = PuntuacionesACero();
    puntuaciones.resize(ceros.size());
    for (std::size_t k = 0; k < ceros.size(); ++k)
        puntuaciones[k] = ceros[k];
}

// The order of the steps matters. The record must be loaded before its coins are looked at, and
// CargarAciertos must run before the locks, the announcement and the prompts, which all read
// `scoreTotal`. CargarAciertos adds to that total without clearing it, so it may run only once per
// menu instance. ComprobarAvisos comes before the pulse because it can set a new player's coins to
// 8.
void SeccionesManager::Start() {
    // 1. A fresh player record, loaded from the player file. The record of the
    // previous start goes with its object.
    engine::Engine& engine = engine::Engine::Current();
    // The holder survives screen changes, so without this each return to the menu would leave one
    // more of them behind.
    if (engine::GameObject* previous = g_jugadorObjeto.Get()) engine.Destroy(previous);
    engine::GameObject* holder = gameObject().AddChild("Jugador");
    engine.MakeLongLived(holder);
    g_jugadorObjeto.Reset(holder);
    jugador = holder->AddComponent<Player>();
    // Kept for ComprobarJugadorNuevo, which hands out starting coins only if no player file was
    // loaded and nothing is solved.
    jugadorGuardado_ = jugador->LoadPlayer();

    // 2.
    if (jugador->coins == Purse::kMaxCoins && btnPistas) btnPistas->interactable = false;
    // 3. and 4.
    CargarAciertos();
    ComprobarPanelesLock();
    AnunciarDesbloqueos();
    // The news badge stays dismissed once seen, whatever happens after.
    if (engine::Services::Prefs().GetInt(PrefKeys::novedad) == 1)
        for (engine::GameObject* badge : novedad)
            if (badge) badge->SetActive(false);
    // 5.
    if (InicioController::Instance)
        d = &InicioController::Instance->GetDatos();
    else
        engine::Log::Error("SeccionesManager: no start object is registered; the catalog is empty");
    // 6. and 7.
    ComprobarAvisos();
    PulsarBotonMas();
    // Whatever was played, the menu is where the daily quiz ends; and a day
    // on which the menu opens is a day played.
    Diario::activo = false;
    Estadisticas::DiaJugado(engine::Time::Today());
}

void SeccionesManager::PulsarBotonMas() {
    if (!LocalizationManager::botonMas || !botonMas || Purse::Full(jugador->coins)) return;
    engine::GameObject* o = &botonMas->gameObject();
    PulseOfferButton(o);
}

// The order of the tests matters, because CerrarPanelAbierto closes a panel as it answers. Asked
// before Back(), it would close panels on every frame; asked after `btnVolverMenu`, it would leave
// panels open while the section list is showing. One press therefore either closes one panel or
// leaves the level pages, not both.
void SeccionesManager::Update() {
    if (!engine::Input::Back() || CerrarPanelAbierto() || !btnVolverMenu) return;
    if (pSecciones) engine::TweenMoveLocalX(pSecciones, 850, 0.5f);
    // The delay equals the length of the first slide, so the second starts as the first ends.
    if (pLevels) engine::TweenMoveLocalY(pLevels, -35, 0.5f).Delay(0.5f);
    if (sc) sc->StartSequence(sc->EsperarPanelOculto());
}

// The label's own number is the threshold, and reaching it is enough: a label reading 40 opens at
// a total of 40 but not at 39. Labels whose number cannot be read keep their cover.
void SeccionesManager::ComprobarPanelesLock() {
    for (engine::Label* lock : PanelesLock) {
        std::int32_t needed = 0;
        if (!ReadLabelNumber(lock, "PanelesLock", needed) || scoreTotal < needed) continue;
        // The cover is the label's grandparent, so moving the label to another depth in the scene
        // breaks the unlocking.
        engine::GameObject* cover = lock->gameObject().Parent();
        cover = cover ? cover->Parent() : nullptr;
        if (cover)
            cover->SetActive(false);
        else
            engine::Log::Error("SeccionesManager: the lock label " + lock->gameObject().name +
                               " has no lock cover above it");
    }
}

void SeccionesManager::AnunciarDesbloqueos() {
    // The total the menu saw last in this run; its first start announces
    // nothing, and nothing is stored, so a start writes no file.
    const std::int32_t antes = totalAnterior;
    // Stored before any early return, so that the next start compares with this one even when
    // there is nothing to announce.
    totalAnterior = scoreTotal;
    // An equal total opens nothing new, and a lower one, as after a reset, must not announce
    // anything either.
    if (antes < 0 || antes >= scoreTotal) return;
    // The range excludes the old total and includes the new one, so each threshold is told once as
    // the total climbs. Going from 38 to 45, a threshold of 40 or 45 is announced, while 38 was
    // already met last time.
    auto abre = [&](std::int32_t needed) { return antes < needed && needed <= scoreTotal; };

    std::vector<std::string> nombres;
    // Sections, in menu order: the lock label of section k + 2 is entry k.
    std::vector<bool> abierta(6, true);
    // Section 1 has no lock label and stays open in `abierta`. A section whose label cannot be
    // read also stays marked open, so its levels can still be announced.
    for (std::size_t k = 0; k < PanelesLock.size() && k + 1 < abierta.size(); ++k) {
        std::int32_t needed = 0;
        if (!ReadLabelNumber(PanelesLock[k], "PanelesLock", needed)) continue;
        // Recorded for sections opened long ago as well as now, since the level loop below skips
        // the closed ones.
        abierta[k + 1] = needed <= scoreTotal;
        if (abre(needed) && k + 1 < txtNombresSeccion.size())
            nombres.push_back(NombreDe(txtNombresSeccion[k + 1]));
    }
    // Levels past the first of each open section.
    for (const SeccionRow& row : Seccion::Tabla()) {
        const std::int32_t secc = row.seccion;
        // A level's threshold may be met while its section is still locked; announcing it would
        // name something the player cannot reach.
        if (!abierta[static_cast<std::size_t>(secc - 1)]) continue;
        const std::vector<std::int32_t>& umbrales = *row.umbrales;
        // `row.subtitulos` is a pointer to member, which picks this section's list out of the
        // menu's section record.
        const std::vector<std::string>* subtitulos = &(seccion.*row.subtitulos);
        const std::size_t k = static_cast<std::size_t>(secc - 1);
        // Level thresholds are compared with the total over all sections, not with the section's
        // own count, just as CargarImagenesSeccion does when it unlocks the pages.
        for (std::size_t i = 1; i < umbrales.size(); ++i) {
            if (!abre(umbrales[i])) continue;
            std::string nombre =
                k < txtNombresSeccion.size() ? NombreDe(txtNombresSeccion[k]) : std::string();
            // With a section name the entry reads "name: subtitle"; without one it is the subtitle
            // alone, with no stray colon.
            if (subtitulos && i < subtitulos->size())
                nombre += (nombre.empty() ? "" : ": ") +
                          Seccion::SubtitleText((*subtitulos)[i], LocalizationManager::Lookup);
            nombres.push_back(nombre);
        }
    }
    if (nombres.empty() || !txtDesbloqueo || !pDesbloqueo) return;
    std::string lista;
    for (const std::string& n : nombres)
        lista += (lista.empty() ? "" : ", ") + n;
    engine::Log::Info("SeccionesManager: unlocked " + lista);
    Avisar(LocalizationManager::Format("UNLOCKED", lista), false);
}

// One panel serves both the unlock notice and the daily quiz notice, so a new text replaces one
// still on show. `cerrado` selects the closed lock picture and the lock sound; an opening is
// silent.
void SeccionesManager::Avisar(const std::string& texto, bool cerrado) {
    if (!txtDesbloqueo || !pDesbloqueo) return;
    txtDesbloqueo->text = texto;
    if (imgDesbloqueo)
        imgDesbloqueo->picture = engine::PictureLibrary::Get(cerrado ? "ui-lock" : "ui-lock-open");
    if (cerrado && f && f->sonidoLock)
        if (auto* src = f->sonidoLock->GetComponent<engine::AudioSource>()) src->Play();
    pDesbloqueo->SetActive(true);
    // Each notice takes a new number, which lets an older timer see that it has been overtaken.
    StartSequence(OcultarDesbloqueo(++avisos_));
}

engine::Sequence SeccionesManager::OcultarDesbloqueo(std::int32_t aviso) {
    co_await engine::WaitSeconds(kDesbloqueoSegundos);
    // If notice 2 appears while notice 1 is still waiting, the first timer wakes with 1 against a
    // counter of 2 and leaves the panel alone. Without the comparison it would cut the second
    // notice short.
    if (pDesbloqueo && aviso == avisos_) pDesbloqueo->SetActive(false);
}

// Closes at most one panel per call and returns true if it did, which tells Update that the key
// press is used up. The settings and statistics components are optional; a missing one only puts
// null entries in the list.
bool SeccionesManager::CerrarPanelAbierto() {
    Ajustes* ajustes = gameObject().GetComponent<Ajustes>();
    Estadisticas* estadisticas = gameObject().GetComponent<Estadisticas>();
    // From the top down, as they lie over each other.
    engine::GameObject* paneles[] = {panelReset, ajustes ? ajustes->panelCopia : nullptr,
                                     ajustes ? ajustes->panelAcerca : nullptr,
                                     ajustes ? ajustes->panelAjustes : nullptr,
                                     estadisticas ? estadisticas->panelEstadisticas : nullptr};
    // The first active entry wins, so a new panel has to be placed in the list according to what
    // it covers.
    for (engine::GameObject* p : paneles)
        if (p && p->ActiveSelf()) {
            p->SetActive(false);
            return true;
        }
    return false;
}

void SeccionesManager::AvisarDiario() {
    const engine::Date hoy = engine::Time::Today();
    if (!Diario::ResueltoHoy(hoy)) return;
    // 86400 is the number of seconds in a day, so the difference is the time left until midnight:
    // at 23:00:00 it is 86400 - 82800 = 3600, one hour.
    Avisar(Rellenar(LocalizationManager::Lookup("DAILY_DONE_TAP"), "time",
                    Diario::TextoEspera(86400 - engine::Time::SecondsOfDay(),
                                        &LocalizationManager::Lookup)),
           true);
}

// `seccionActual` must be set first, because GetAciertosNivelEspecifico reads it rather than
// taking a section. The pages must be cleared before CargarImagenesSeccion, which would otherwise
// show pages left from a longer section.
void SeccionesManager::CargarSeccion(std::int32_t secc) {
    seccionActual = secc;
    btnVolverMenu = true;
    ReiniciarImagenesScrollSnap();
    if (seccionMenu) engine::TweenMoveLocalY(seccionMenu, -2000, 1.0f);
    if (seccionElegida) engine::TweenMoveLocalX(seccionElegida, 0, 1.0f).Delay(0.5f);

    const std::vector<std::int32_t>& cuentas = Seccion::GetAciertos(secc);
    // The section opens on its first page, so the label and bar start with level 0's figures. With
    // 12 solved of 12 the label reads "12/12" and the mark is set as complete.
    std::int32_t s = GetAciertosNivelEspecifico(0);
    std::int32_t c = cuentas.empty() ? 0 : cuentas[0];
    if (puntSeccion) {
        Funciones::MarcaCompleta(
            puntSeccion->gameObject().GetComponentInChildren<engine::Image>(true), s == c);
        puntSeccion->text = std::to_string(s) + "/" + std::to_string(c);
    }
    if (barraDeProgreso) barraDeProgreso->GetCurrentFillMax(s, c);
    CargarImagenesSeccion(secc);
    CargarTituloSeccion(secc);
}

// Puts every page but the first back to hidden, locked and without a picture. Page 0 is left alone
// because a section's first level is never locked and its picture is simply overwritten.
void SeccionesManager::ReiniciarImagenesScrollSnap() {
    for (std::size_t i = 1; i < ImagenesDeLaSeccion.size(); ++i) {
        engine::Image* page = ImagenesDeLaSeccion[i];
        if (!page) continue;
        // The empty picture is the sign CargarImagenesSeccion uses to pass over a page, so hiding
        // the page alone would not be enough.
        page->picture = nullptr;
        page->gameObject().SetActive(false);
        if (i < IconoImagenesDeLaSeccion.size()) SetActiveOf(IconoImagenesDeLaSeccion[i], false);
        if (auto* button = page->gameObject().GetComponent<engine::Button>())
            button->interactable = false;
        // The overlay is shown and hidden by its scale, not its active flag: full size here, zero
        // when the level unlocks.
        if (engine::Image* overlay = LockOverlay(page))
            overlay->gameObject().localScale = {1, 1, 0};
    }
}

// Works in two passes: the pictures are handed out first, then each page that holds one is shown
// and, if the total allows, unlocked. Eight pictures fill pages 0 to 7, and `nPaginasSeccion`
// becomes 8.
void SeccionesManager::CargarImagenesSeccion(std::int32_t secc) {
    const std::vector<engine::PictureRef>& imagenes = seccion.GetImagenes(secc);
    for (std::size_t i = 0; i < imagenes.size(); ++i) {
        if (i >= ImagenesDeLaSeccion.size() || !ImagenesDeLaSeccion[i]) {
            engine::Log::Error("SeccionesManager: section " + std::to_string(secc) + " has " +
                               std::to_string(imagenes.size()) + " level pictures but only " +
                               std::to_string(i) + " level pages");
            // Pages and pictures are paired by index, so the remaining pictures are left out
            // rather than moved to another page.
            break;
        }
        ImagenesDeLaSeccion[i]->picture = imagenes[i];
    }

    const std::vector<std::int32_t>& umbrales = Seccion::GetAciertosLock(secc);
    std::int32_t paginas = 0;
    for (std::size_t i = 0; i < ImagenesDeLaSeccion.size(); ++i) {
        engine::Image* page = ImagenesDeLaSeccion[i];
        if (!page || !page->picture) continue;
        page->gameObject().SetActive(true);
        if (i < IconoImagenesDeLaSeccion.size()) SetActiveOf(IconoImagenesDeLaSeccion[i], true);
        ++paginas;
        if (i >= umbrales.size()) {
            engine::Log::Error("SeccionesManager: level page " + std::to_string(i) +
                               " of section " + std::to_string(secc) + " has no unlock threshold");
            // The page stays visible and counted, but without a threshold it is never unlocked
            // here.
            continue;
        }
        if (i < textosUnlock.size() && textosUnlock[i])
            textosUnlock[i]->text = std::to_string(umbrales[i]);
        // Page 0 needs no unlocking, as the reset never locked it. The others open once the total
        // reaches their number, so 30 solved opens a threshold of 30.
        if (i != 0 && scoreTotal >= umbrales[i]) {
            if (auto* button = page->gameObject().GetComponent<engine::Button>())
                button->interactable = true;
            if (engine::Image* overlay = LockOverlay(page))
                overlay->gameObject().localScale = {0, 0, 0};
        }
    }
    nPaginasSeccion = paginas;
}

void SeccionesManager::CargarTituloSeccion(std::int32_t secc) {
    if (!titSeccion) return;
    if (const SeccionRow* row = Seccion::Fila(secc)) {
        // Section numbers start at 1 and the label list at 0.
        std::size_t k = static_cast<std::size_t>(row->seccion - 1);
        if (k < txtNombresSeccion.size() && txtNombresSeccion[k])
            titSeccion->text = txtNombresSeccion[k]->text;
        const std::vector<std::string>& subtitulos = seccion.GetSubtitulos(secc);
        // Bounded by both lists, since a section may have fewer subtitles than there are labels,
        // or more.
        for (std::size_t i = 0; i < subtitulos.size() && i < txtSubtitulosSeccion.size(); ++i)
            if (txtSubtitulosSeccion[i])
                txtSubtitulosSeccion[i]->text =
                    Seccion::SubtitleText(subtitulos[i], LocalizationManager::Lookup);
    }
    // The number goes with the first page, on which a section opens.
    titSeccion->text += " 1";
}

// `n` is the level within the current section, so CargarSeccion must have run before. The
// selection is written to the statics before IrEscena, because the next screen reads it from
// there.
void SeccionesManager::CargarNivel(std::int32_t n) {
    if (puntSeccion) puntosSeccionElegida = puntSeccion->text;
    if (std::optional<LevelRow> row = LevelTable::Find(seccionActual, n)) {
        NivelController::elemento = d ? d->List(row->lista) : nullptr;
        Progreso* campo = ProgressField(row->campoProgreso);
        // The shared pointer is copied, so the progress list outlives this menu and both screens
        // work on the same entries. It is null when the level had no progress file.
        NivelController::nomCargarDatos = campo ? *campo : nullptr;
        GameManager::extension = std::string(row->archivo);
    } else {
        engine::Log::Warning("SeccionesManager: section " + std::to_string(seccionActual) +
                             " has no level " + std::to_string(n));
    }
    IrEscena(2);
}

// Takes the same path as CargarNivel, but the emoji level belongs to no section: its row is
// fetched directly and its counts come from its own label.
void SeccionesManager::CargarEmojis() {
    if (txtpuntosEmoji) puntosSeccionElegida = txtpuntosEmoji->text;
    const LevelRow& row = LevelTable::EmojiRow();
    NivelController::elemento = d ? d->List(row.lista) : nullptr;
    Progreso* campo = ProgressField(row.campoProgreso);
    NivelController::nomCargarDatos = campo ? *campo : nullptr;
    GameManager::extension = std::string(row.archivo);
    IrEscena(2);
}

void SeccionesManager::PreguntarResetear() {
    auto* pregunta = panelReset ? panelReset->GetComponent<PanelPregunta>() : nullptr;
    if (!pregunta) {
        engine::Log::Warning("SeccionesManager: no reset question; nothing is reset");
        return;
    }
    // The emoji level is spoken of only to players who can see it.
    const bool emojis = nivelEmojis && nivelEmojis->ActiveSelf();
    // All three keys are set on every call, because the panel keeps the wording of an earlier one.
    pregunta->clave = emojis ? "RESET_LOST" : "RESET_LOST_PLAIN";
    pregunta->claveUno = emojis ? "RESET_LOST_ONE" : "RESET_LOST_ONE_PLAIN";
    pregunta->claveNinguno = emojis ? "RESET_LOST_NONE" : "RESET_LOST_NONE_PLAIN";
    // `scoreTotal` counts the sections only; solved emoji quizzes are not part of it.
    pregunta->Preguntar(scoreTotal);
}

// Opens the puzzle screen directly, without the level screen in between, so everything a chosen
// level and tile would have set must be filled in here. A daily quiz already solved today is not
// opened again.
void SeccionesManager::CargarDiario() {
    const engine::Date hoy = engine::Time::Today();
    if (Diario::ResueltoHoy(hoy)) {
        engine::Log::Info("The daily quiz of " + Diario::Texto(hoy) + " is already solved");
        return;
    }
    // A missing catalog gives no quiz, so past the test below `d` is known to be set.
    std::optional<QuizDelDia> q = d ? Diario::Elegir(*d, hoy) : std::nullopt;
    if (!q) {
        engine::Log::Warning("SeccionesManager: the catalog has no quiz for the daily quiz");
        return;
    }
    // The daily choice names only a catalog list, so the level row is found back through it. It
    // may stay null, and the lines below then use no progress and an empty file name.
    const LevelRow* fila = nullptr;
    for (const LevelRow& row : LevelTable::Rows())
        if (row.lista == q->lista) fila = &row;
    const std::vector<Quiz>* lista = d->List(q->lista);
    Progreso aciertos;
    if (fila)
        if (Progreso* campo = ProgressField(fila->campoProgreso)) aciertos = *campo;
    // Counts the level's solved entries to build the same text a section label shows: 12 solved in
    // a list of 40 gives "12/40".
    std::size_t resueltas = 0;
    if (aciertos)
        for (const std::string& entrada : *aciertos)
            if (entrada.find('*') != std::string::npos) ++resueltas;
    // The current selection is the quiz's own level, so the board and the
    // clue are built as they are there; the daily flag keeps the answer
    // from being recorded in that level.
    NivelController::elemento = lista;
    NivelController::nomCargarDatos = aciertos;
    NivelController::gameElegido = q->quiz;
    GameManager::nBotonNivel = static_cast<std::int32_t>(q->posicion);
    GameManager::acertado = false;
    GameManager::extension = fila ? std::string(fila->archivo) : std::string();
    puntosSeccionElegida =
        std::to_string(resueltas) + "/" + std::to_string(lista ? lista->size() : 0);
    // Set before the screen opens and cleared by Start when the menu comes back, so it covers just
    // this one visit to the puzzle.
    Diario::activo = true;
    Diario::pistas = 0;
    engine::Log::Info("Daily quiz " + Diario::Texto(hoy) + ": " + std::string(q->lista) + "[" +
                      std::to_string(q->posicion) + "]");
    IrEscena(3);
}

// Pays the reward of 4 coins for a completed section. The button is disabled first so that a
// second press while the panel closes cannot pay twice.
void SeccionesManager::SeccionCompletada() {
    if (!pSeccionCompleta) return;
    if (auto* button = pSeccionCompleta->GetComponentInChildren<engine::Button>(true))
        button->interactable = false;
    jugador->coins = SaturatingAdd(jugador->coins, 4);
    // Saved at once because CargarAciertosSeccion has already stored the section as rewarded, and
    // the panel will not come back for it. A game closed before a later save would lose the coins.
    jugador->SavePlayer();
    if (txtPistas) txtPistas->text = Purse::Label(jugador->coins);
    pSeccionCompleta->SetActive(false);
}

void SeccionesManager::IrEscena(std::int32_t sceneIndex) {
    if (!f) {
        engine::Log::Error("SeccionesManager: no Funciones to open screen " +
                           std::to_string(sceneIndex));
        return;
    }
    // The load runs as a sequence on this object, so the call returns before the new screen is
    // there; callers must have written their selection already.
    StartSequence(f->LoadLevel(sceneIndex, fadeInImage, slider));
}

// `progreso` runs parallel to the level table, with entry r belonging to row r, so the row's index
// finds the list. The result points into this menu and must not be kept after it; callers copy the
// shared pointer it leads to. An unknown name gives null.
SeccionesManager::Progreso* SeccionesManager::ProgressField(std::string_view name) {
    const auto& rows = LevelTable::Rows();
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (rows[r].campoProgreso == name) return &progreso[r];
    return nullptr;
}

void SeccionesManager::StaticFields(engine::FieldList& f) {
    f("jugador", jugador);
    f("seccionActual", seccionActual);
    f("puntosSeccionElegida", puntosSeccionElegida);
    f("nPaginasSeccion", nPaginasSeccion);
    // The score tables are listed under names taken from the section table, so a section's entry
    // follows its row.
    for (const SeccionRow& row : Seccion::Tabla())
        f(std::string(row.puntuacion), puntuaciones[static_cast<std::size_t>(row.seccion - 1)]);
}

void SeccionesManager::Fields(engine::FieldList& fields) {
    // The statics are listed with the instance's fields too, so one listing shows the whole state.
    StaticFields(fields);
    fields("barraDeProgreso", barraDeProgreso);
    fields("pSecciones", pSecciones);
    fields("pLevels", pLevels);
    fields("sc", sc);
    fields("fadeInImage", fadeInImage);
    fields("slider", slider);
    fields("f", f);
    fields("pSeccionCompleta", pSeccionCompleta);
    fields("configRate", configRate);
    fields("panelRate", panelRate);
    fields("nivelEmojis", nivelEmojis);
    fields("botonMas", botonMas);
    fields("pTemporizador", pTemporizador);
    fields("pAnuncio", pAnuncio);
    fields("txtContador", txtContador);
    fields("panelUpdate", panelUpdate);
    fields("panelReset", panelReset);
    fields("novedad", novedad);
    fields("btnVolverMenu", btnVolverMenu);
    fields("btnMenu", btnMenu);
    fields("seccionMenu", seccionMenu);
    fields("PanelesLock", PanelesLock);
    fields("pDesbloqueo", pDesbloqueo);
    fields("txtDesbloqueo", txtDesbloqueo);
    fields("imgDesbloqueo", imgDesbloqueo);
    fields("txtNombresSeccion", txtNombresSeccion);
    fields("txtPistas", txtPistas);
    fields("btnPistas", btnPistas);
    fields("txtPuntos", txtPuntos);
    fields("BarrasProgreso", BarrasProgreso);
    fields("txtPuntosTotales", txtPuntosTotales);
    fields("seccionElegida", seccionElegida);
    fields("ImagenesDeLaSeccion", ImagenesDeLaSeccion);
    fields("IconoImagenesDeLaSeccion", IconoImagenesDeLaSeccion);
    fields("txtSubtitulosSeccion", txtSubtitulosSeccion);
    fields("textosUnlock", textosUnlock);
    fields("titSeccion", titSeccion);
    fields("puntSeccion", puntSeccion);
    fields("txtpuntosEmoji", txtpuntosEmoji);
    fields("barraEmojis", barraEmojis);
    fields("scoreTotal", scoreTotal);
    fields("totalAnterior", totalAnterior);
    // The catalog and the section record read as their lists' sizes and names.
    fields.Computed("d", [this] {
        engine::FieldValue v;
        // Null tells a catalog that was never set from one whose lists are empty.
        v.json = nullptr;
        if (!d) return v;
        v.json = nlohmann::json::object();
        for (std::string_view name : Data::ListNames())
            v.json[std::string(name)] = d->List(name)->size();
        return v;
    });
    fields.Computed("seccion", [this] {
        engine::FieldValue v;
        // Entry 0 holds section 1's picture names, entry 5 those of section 6.
        for (std::int32_t secc = 1; secc <= 6; ++secc) {
            nlohmann::json pictures = nlohmann::json::array();
            for (const engine::PictureRef& p : seccion.GetImagenes(secc))
                pictures.push_back(engine::PictureName(p));
            v.json.push_back(pictures);
        }
        return v;
    });
    fields.Computed("reviewManager", [this] {
        engine::FieldValue v;
        v.json = reviewManager_ != nullptr;
        return v;
    });
    // Each level's progress list appears under the field name in its row, the same name
    // ProgressField searches for.
    for (const LevelRow& row : LevelTable::Rows()) {
        std::string name(row.campoProgreso);
        if (Progreso* campo = ProgressField(name)) fields(name, *campo);
    }
}

}  // namespace crossbar
