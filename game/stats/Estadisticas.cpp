/*
 * Keeps one set of counts in memory for the whole process and mirrors it in a JSON file.
 * Cargadas() hands out the counts and reads the file when the data folder is a new one. The
 * counting methods go through Cambiar(), which writes at once or, while an UnaEscritura lives,
 * leaves the write to the last guard. Escribir and Leer must agree on the member names, and the
 * backup checks its entry with Leer too. For the panel, Filas() builds the rows and Mostrar()
 * pairs them with the labels by position.
 */
#include "game/stats/Estadisticas.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/services/FileLimits.h"
#include "engine/services/Files.h"
#include "engine/services/Json.h"
#include "engine/services/Preferences.h"
#include "engine/services/Services.h"
#include "engine/ui/Label.h"
#include "game/content/Seccion.h"
#include "game/daily/Diario.h"
#include "game/storage/PrefKeys.h"
#include "game/storage/StoredFile.h"

namespace crossbar {
namespace {

// Begins with a slash because it is appended to the data folder. CopiaSeguridad names the same
// file on its own, so a new name here must be made there too, or backups would miss the
// statistics.
constexpr const char* kArchivo = "/estadisticas.json";

// The folder is kept beside the counts as the cache's key: a different data folder means the
// counts must be read again.
struct Estado {
    // The data folder the counts belong to; empty before the first use.
    std::string carpeta;
    Estadisticas::Cuentas cuentas;
    // Open UnaEscritura guards, and whether a change waits for the last to end.
    int lotes = 0;
    bool pendiente = false;
};

// Built on the first call, so it does not depend on the order in which other static objects are
// set up.
Estado& S() {
    static Estado estado;
    return estado;
}

std::string Ruta() {
    return engine::Services::FileSystem().DataPath() + kArchivo;
}

Estadisticas::Cuentas& Cargadas() {
    Estado& s = S();
    // Without a file service the counts still work, in memory only.
    if (!engine::Services::HasFiles()) return s.cuentas;
    const std::string carpeta = engine::Services::FileSystem().DataPath();
    if (s.carpeta == carpeta) return s.cuentas;
    // Noted before the read, so that a missing or refused file is not tried again at every call.
    s.carpeta = carpeta;
    LoadStoredRecord(Ruta(), engine::file_limits::kStatistics, "The statistics", "counting anew",
                     s.cuentas, Estadisticas::Leer);
    return s.cuentas;
}

// Writes whatever is in memory without loading first. It must run only after Cargadas(), or empty
// counts would replace the file; Cambiar sees to that.
void Guardar() {
    if (!engine::Services::HasFiles()) return;
    // A failed write is logged by the file system; the counts stay in memory.
    engine::Services::FileSystem().Write(Ruta(), Estadisticas::Escribir(S().cuentas));
}

// Loads, then changes, then saves. It writes even when the change altered nothing, which is why
// some callers test beforehand and return early.
template <class F>
void Cambiar(F&& cambio) {
    cambio(Cargadas());
    if (S().lotes > 0)
        S().pendiente = true;
    else
        Guardar();
}

bool LeerCuenta(const engine::Json& o, std::string_view nombre, std::int32_t& out,
                std::string& error) {
    if (!engine::ReadMember(o, nombre, out, error)) return false;
    // Counts start at 0 and only grow, and Sumar guards just the top of the range, so a negative
    // number is refused at the door.
    if (out < 0) {
        error = "member \"" + std::string(nombre) + "\" is negative";
        return false;
    }
    return true;
}

template <std::size_t N>
bool LeerTabla(const engine::Json& o, std::string_view nombre,
               const std::array<std::string_view, N>& claves, std::array<std::int32_t, N>& out,
               std::string& error) {
    auto it = o.find(nombre);
    // An absent table is no error: the counts stay as the caller set them, which is zero in Leer.
    if (it == o.end()) return true;
    if (!it->is_object()) {
        error = "member \"" + std::string(nombre) + "\" is not an object";
        return false;
    }
    for (std::size_t i = 0; i < N; ++i)
        if (!LeerCuenta(*it, claves[i], out[i], error)) return false;
    return true;
}

// Name i goes with value i, as in "emojis" at index 6 with the seventh count. The shared N makes
// the compiler reject lists of different lengths.
template <std::size_t N>
engine::Json Tabla(const std::array<std::string_view, N>& claves,
                   const std::array<std::int32_t, N>& valores) {
    engine::Json t = engine::Json::object();
    for (std::size_t i = 0; i < N; ++i)
        t[std::string(claves[i])] = valores[i];
    return t;
}

// The kinds' names, in the order of their counts.
const std::array<std::string_view, kQuizKinds>& Tipos() {
    static const std::array<std::string_view, kQuizKinds> nombres = [] {
        std::array<std::string_view, kQuizKinds> n;
        // Placed by IndexOf and not by the row's position, so that names and counts share one
        // index even if the table's rows are in another order.
        for (const QuizKindRow& row : QuizKinds())
            n[IndexOf(row.kind)] = row.name;
        return n;
    }();
    return nombres;
}

// The sum is made in 64 bits because it could overflow in 32: 2147483647 plus 1 gives 2147483648,
// which is cut back to 2147483647.
void Sumar(std::int32_t& cuenta, std::int32_t n) {
    // A count never wraps round: it stops at the top of its range.
    cuenta = static_cast<std::int32_t>(
        std::min<std::int64_t>(static_cast<std::int64_t>(cuenta) + n, INT32_MAX));
}

}  // namespace

std::size_t Estadisticas::IndiceTipo(QuizKind tipo) {
    return IndexOf(tipo);
}

const Estadisticas::Cuentas& Estadisticas::Datos() {
    return Cargadas();
}

void Estadisticas::Resuelta(std::int32_t seccion, QuizKind tipo) {
    // The counts of one answer change in a single call, so they reach the file together even
    // without a guard.
    Cambiar([&](Cuentas& c) {
        Sumar(c.correctas, 1);
        Sumar(c.resueltasTipo[IndiceTipo(tipo)], 1);
        // Section 3 goes to index 2 and the emoji level, section 0, to index 6. A section of 9
        // matches neither branch and leaves the table alone, which also keeps the index in bounds.
        if (seccion >= 1 && seccion <= 6)
            Sumar(c.resueltasSeccion[static_cast<std::size_t>(seccion - 1)], 1);
        else if (seccion == 0)
            Sumar(c.resueltasSeccion[6], 1);
    });
}

void Estadisticas::Fallada() {
    Cambiar([](Cuentas& c) { Sumar(c.incorrectas, 1); });
}

void Estadisticas::PistaComprada(Pista pista) {
    Cambiar([&](Cuentas& c) {
        switch (pista) {
            case Pista::MostrarLetra:
                return Sumar(c.pistasMostrarLetra, 1);
            case Pista::QuitarLetra:
                return Sumar(c.pistasQuitarLetra, 1);
            case Pista::Resolver:
                return Sumar(c.pistasResolver, 1);
        }
    });
}

void Estadisticas::MonedasPorRespuesta(std::int32_t monedas) {
    // Zero or less returns before Cambiar, so the count cannot fall and the file is not written
    // for nothing.
    if (monedas <= 0) return;
    Cambiar([&](Cuentas& c) { Sumar(c.monedasRespuestas, monedas); });
}

void Estadisticas::MonedasPorAnuncio(std::int32_t monedas) {
    if (monedas <= 0) return;
    Cambiar([&](Cuentas& c) { Sumar(c.monedasAnuncios, monedas); });
}

// Guards may nest: with two open the number goes from 2 to 1 without a write, and the write comes
// when it reaches 0.
Estadisticas::UnaEscritura::UnaEscritura() {
    ++S().lotes;
}

Estadisticas::UnaEscritura::~UnaEscritura() {
    Estado& s = S();
    // The decrement must come first, as it has to happen whether or not there is something to
    // write.
    if (--s.lotes > 0 || !s.pendiente) return;
    s.pendiente = false;
    Guardar();
}

// Replaces the values and adds nothing, since the caller has worked out the streaks. The three go
// in one change, so the file never holds a new date beside an old streak.
void Estadisticas::GuardarDiario(const std::string& fecha, std::int32_t racha, std::int32_t mejor) {
    Cambiar([&](Cuentas& c) {
        c.diarioFecha = fecha;
        c.diarioRacha = racha;
        c.diarioMejor = mejor;
    });
}

void Estadisticas::AbrirNivelEmojis() {
    // Tested first because Cambiar would write the file again for a flag that is already set.
    if (Cargadas().nivelEmojis) return;
    Cambiar([](Cuentas& c) { c.nivelEmojis = true; });
}

void Estadisticas::DiaJugado(const engine::Date& hoy) {
    const std::string dia = Diario::Texto(hoy);
    // Only the last counted day is remembered: calls on the 24th, the 24th and the 25th count two
    // days.
    if (Cargadas().ultimoDia == dia) return;
    Cambiar([&](Cuentas& c) {
        Sumar(c.diasJugados, 1);
        c.ultimoDia = dia;
    });
}

// Every member written here is read back by the same name in Leer; a new count needs a line in
// both.
std::string Estadisticas::Escribir(const Cuentas& c) {
    engine::Json o = engine::Json::object();
    o["resueltasSeccion"] = Tabla(kSecciones, c.resueltasSeccion);
    o["resueltasTipo"] = Tabla(Tipos(), c.resueltasTipo);
    o["correctas"] = c.correctas;
    o["incorrectas"] = c.incorrectas;
    o["pistasMostrarLetra"] = c.pistasMostrarLetra;
    o["pistasQuitarLetra"] = c.pistasQuitarLetra;
    o["pistasResolver"] = c.pistasResolver;
    o["monedasRespuestas"] = c.monedasRespuestas;
    o["monedasAnuncios"] = c.monedasAnuncios;
    o["diasJugados"] = c.diasJugados;
    o["ultimoDia"] = c.ultimoDia;
    o["diarioFecha"] = c.diarioFecha;
    o["diarioRacha"] = c.diarioRacha;
    o["diarioMejor"] = c.diarioMejor;
    o["nivelEmojis"] = c.nivelEmojis;
    return o.dump(1, '\t') + "\n";
}

bool Estadisticas::Leer(std::string_view texto, Cuentas& out, std::string& error) {
    engine::Json o;
    if (!engine::ParseJson(texto, o, error)) return false;
    if (!o.is_object()) {
        error = "expected an object, found " + std::string(engine::JsonKindName(o));
        return false;
    }
    // Filled apart from the caller's counts, because a failure halfway leaves some members already
    // read.
    Cuentas c;
    // The chain stops at the first member that fails, so the error speaks of that one.
    if (!LeerTabla(o, "resueltasSeccion", kSecciones, c.resueltasSeccion, error) ||
        !LeerTabla(o, "resueltasTipo", Tipos(), c.resueltasTipo, error) ||
        !LeerCuenta(o, "correctas", c.correctas, error) ||
        !LeerCuenta(o, "incorrectas", c.incorrectas, error) ||
        !LeerCuenta(o, "pistasMostrarLetra", c.pistasMostrarLetra, error) ||
        !LeerCuenta(o, "pistasQuitarLetra", c.pistasQuitarLetra, error) ||
        !LeerCuenta(o, "pistasResolver", c.pistasResolver, error) ||
        !LeerCuenta(o, "monedasRespuestas", c.monedasRespuestas, error) ||
        !LeerCuenta(o, "monedasAnuncios", c.monedasAnuncios, error) ||
        !LeerCuenta(o, "diasJugados", c.diasJugados, error) ||
        !engine::ReadMember(o, "ultimoDia", c.ultimoDia, error) ||
        !engine::ReadMember(o, "diarioFecha", c.diarioFecha, error) ||
        !LeerCuenta(o, "diarioRacha", c.diarioRacha, error) ||
        !LeerCuenta(o, "diarioMejor", c.diarioMejor, error) ||
        !engine::ReadMember(o, "nivelEmojis", c.nivelEmojis, error))
        return false;
    out = c;
    return true;
}

// Emptying the folder is what makes the next Cargadas() read the file. CopiaSeguridad::Restaurar
// relies on this: without it, the next change would write the old counts over the restored file.
void Estadisticas::ResetStatics() {
    S() = Estado{};
}

// The order is a contract with txtValores, which the panel matches by index: a row added or moved
// here needs the same in the labels.
std::vector<Estadisticas::Fila> Estadisticas::Filas(const engine::Date& hoy) {
    const Cuentas& c = Datos();
    std::vector<Fila> filas;
    filas.push_back({"STATS_BY_SECTION", true, 0});
    // The six sections under the names their menu cards show, then the emoji level.
    for (const SeccionRow& s : Seccion::Tabla())
        filas.push_back(
            {s.clave, false, c.resueltasSeccion[static_cast<std::size_t>(s.seccion - 1)]});
    filas.push_back({"SECTION_EMOJIS", false, c.resueltasSeccion[6]});
    filas.push_back({"STATS_BY_KIND", true, 0});
    for (const QuizKindRow& row : QuizKinds())
        filas.push_back({std::string(row.statsKey), false, c.resueltasTipo[IndexOf(row.kind)]});
    filas.push_back({"STATS_ANSWERS", true, 0});
    filas.push_back({"STATS_RIGHT", false, c.correctas});
    filas.push_back({"STATS_WRONG", false, c.incorrectas});
    filas.push_back({"STATS_HINTS", true, 0});
    filas.push_back({"HINT_SHOW_LETTER", false, c.pistasMostrarLetra});
    filas.push_back({"HINT_REMOVE_LETTER", false, c.pistasQuitarLetra});
    filas.push_back({"HINT_SOLVE", false, c.pistasResolver});
    filas.push_back({"STATS_COINS", true, 0});
    filas.push_back({"STATS_COINS_ANSWERS", false, c.monedasRespuestas});
    filas.push_back({"STATS_COINS_ADVERTS", false, c.monedasAnuncios});
    filas.push_back({"STATS_DAILY", true, 0});
    filas.push_back({"STATS_DAYS", false, c.diasJugados});
    // Asked of Diario for the given day, because the streak stored in the counts is the one that
    // stood at the last solve.
    filas.push_back({"STATS_STREAK", false, Diario::RachaActual(hoy)});
    filas.push_back({"STATS_BEST_STREAK", false, Diario::RachaMejor()});
    return filas;
}

bool Estadisticas::EmojisVisibles() {
    // The menu shows the emoji level to players who voted to rate.
    return engine::Services::HasPrefs() && engine::Services::Prefs().GetInt(PrefKeys::voto) == 1;
}

void Estadisticas::Mostrar() {
    std::vector<Fila> filas = Filas(engine::Time::Today());
    const bool emojis = EmojisVisibles();
    // Stops at the shorter of the two lists, so a panel with fewer labels than rows shows only the
    // first ones.
    for (std::size_t i = 0; i < filas.size() && i < txtValores.size(); ++i) {
        if (!txtValores[i]) continue;
        txtValores[i]->text = filas[i].titulo ? "" : std::to_string(filas[i].valor);
        // The emoji level's rows only once the player can see the level.
        const bool emoji =
            filas[i].clave == "SECTION_EMOJIS" || filas[i].clave == "STATS_KIND_EMOJI";
        // The label's parent is the whole row, so hiding it takes the caption away with the value.
        // An emoji row is hidden while the level is closed; the others are switched on each time.
        if (engine::GameObject* fila = txtValores[i]->gameObject().Parent())
            fila->SetActive(!emoji || emojis);
    }
    // Shown last, when the texts are already filled in.
    if (panelEstadisticas) panelEstadisticas->SetActive(true);
}

void Estadisticas::Cerrar() {
    if (panelEstadisticas) panelEstadisticas->SetActive(false);
}

// Each field is worked out when it is asked for, so it gives the counts of that moment and not
// those at registration.
void Estadisticas::StaticFields(engine::FieldList& f) {
    auto cuenta = [&f](const std::string& nombre, std::int32_t Cuentas::*campo) {
        // The member pointer is copied into the inner function, which may run after this one has
        // returned.
        f.Computed(nombre, [campo] { return engine::ToFieldValue(Datos().*campo); });
    };
    f.Computed("resueltasSeccion", [] {
        engine::FieldValue v;
        v.json = Tabla(kSecciones, Datos().resueltasSeccion);
        return v;
    });
    f.Computed("resueltasTipo", [] {
        engine::FieldValue v;
        v.json = Tabla(Tipos(), Datos().resueltasTipo);
        return v;
    });
    cuenta("correctas", &Cuentas::correctas);
    cuenta("incorrectas", &Cuentas::incorrectas);
    cuenta("pistasMostrarLetra", &Cuentas::pistasMostrarLetra);
    cuenta("pistasQuitarLetra", &Cuentas::pistasQuitarLetra);
    cuenta("pistasResolver", &Cuentas::pistasResolver);
    cuenta("monedasRespuestas", &Cuentas::monedasRespuestas);
    cuenta("monedasAnuncios", &Cuentas::monedasAnuncios);
    cuenta("diasJugados", &Cuentas::diasJugados);
    f.Computed("rachaActual",
               [] { return engine::ToFieldValue(Diario::RachaActual(engine::Time::Today())); });
    f.Computed("rachaMejor", [] { return engine::ToFieldValue(Diario::RachaMejor()); });
}

// The process-wide counts are listed along with the panel's own two fields, so they can be reached
// through the component too.
void Estadisticas::Fields(engine::FieldList& f) {
    StaticFields(f);
    f("panelEstadisticas", panelEstadisticas);
    f("txtValores", txtValores);
}

}  // namespace crossbar
