/*
 * Holds the hints in one map shared by the whole process and mirrors it to a JSON file. The public
 * calls reach the map through Cargadas, which reads the file on the first use and again when the
 * data folder changes. A change is made in memory first, then the whole map is turned into text
 * and written. Reading goes the other way, checking every quiz before the map is replaced.
 */
#include "game/puzzle/PistasCompradas.h"

#include "engine/core/Utf8.h"
#include "engine/services/FileLimits.h"
#include "engine/services/Files.h"
#include "engine/services/Json.h"
#include "engine/services/Services.h"
#include "game/storage/StoredFile.h"

namespace crossbar {
namespace {

// The leading slash is needed because Ruta joins this straight onto the data folder.
constexpr const char* kArchivo = "/pistas.json";
// No pool has this many buttons; a longer list is not a pool.
constexpr std::size_t kMaxLetras = 256;

struct Estado {
    // The data folder the hints belong to; empty before the first use.
    std::string carpeta;
    PistasCompradas::Todas todas;
};

// A static inside the function is built on the first call, so it does not depend on the
// initialization order of other files.
Estado& S() {
    static Estado estado;
    return estado;
}

std::string Ruta() {
    return engine::Services::FileSystem().DataPath() + kArchivo;
}

// Without a file service the map simply lives in memory. The folder is noted before the load, so a
// file that fails to load is not tried again on every call.
PistasCompradas::Todas& Cargadas() {
    Estado& s = S();
    if (!engine::Services::HasFiles()) return s.todas;
    const std::string carpeta = engine::Services::FileSystem().DataPath();
    if (s.carpeta == carpeta) return s.todas;
    s.carpeta = carpeta;
    LoadStoredRecord(Ruta(), engine::file_limits::kHints, "The bought hints",
                     "no bought hint is restored", s.todas, PistasCompradas::Leer);
    return s.todas;
}

// Writes the map as it stands and does not load it. Callers must go through Cargadas first, or an
// unread file would be replaced by an empty map.
void Guardar() {
    if (!engine::Services::HasFiles()) return;
    // A failed write is logged by the file system; the hints stay in memory.
    engine::Services::FileSystem().Write(Ruta(), PistasCompradas::Escribir(S().todas));
}

// Encoding the letter again and comparing refuses text whose bytes do not survive the round trip,
// even if it decodes to one code point.
bool EsUnaLetra(const std::string& texto) {
    std::u32string letras = engine::DecodeUtf8(texto);
    return letras.size() == 1 && engine::EncodeUtf8(letras[0]) == texto;
}

// The positions of member `nombre`, each from 0 to below `limite`.
bool LeerPosiciones(const engine::Json& o, std::string_view nombre, std::size_t limite,
                    std::vector<std::int32_t>& out, std::string& error) {
    const engine::Json* lista = nullptr;
    if (!engine::FindArrayMember(o, nombre, lista, error)) return false;
    // A missing list counts as an empty one.
    if (!lista) return true;
    for (const engine::Json& v : *lista) {
        // The range is checked in 64 bits before narrowing: 4294967296 would otherwise become
        // position 0. With a limit of 5, positions 0 to 4 pass.
        if (!v.is_number_integer() || v.get<std::int64_t>() < 0 ||
            v.get<std::int64_t>() >= static_cast<std::int64_t>(limite)) {
            error = "member \"" + std::string(nombre) + "\" holds " + v.dump() +
                    ", not a position below " + std::to_string(limite);
            return false;
        }
        out.push_back(v.get<std::int32_t>());
    }
    return true;
}

bool LeerQuiz(const engine::Json& o, PistasCompradas::Clave& clave, PistasCompradas::Quiz& q,
              std::string& error) {
    if (!o.is_object()) {
        error = "a quiz is " + std::string(engine::JsonKindName(o)) + ", not an object";
        return false;
    }
    // Position 0 is a real one, so -1 marks a position that was not read.
    clave.second = -1;
    if (!engine::ReadMember(o, "nivel", clave.first, error) ||
        !engine::ReadMember(o, "posicion", clave.second, error) ||
        !engine::ReadMember(o, "respuesta", q.respuesta, error))
        return false;
    if (clave.first.empty() || clave.second < 0) {
        error = "a quiz without its level or position";
        return false;
    }
    const engine::Json* letras = nullptr;
    if (!engine::FindArrayMember(o, "letras", letras, error)) return false;
    if (!letras || letras->size() > kMaxLetras) {
        error = "a quiz without its pool";
        return false;
    }
    for (const engine::Json& l : *letras) {
        if (!l.is_string() || !EsUnaLetra(l.get<std::string>())) {
            error = "the pool holds " + l.dump() + ", not one letter";
            return false;
        }
        q.letras.push_back(l.get<std::string>());
    }
    // The pool must be read by now, since its size bounds the removed positions. Shown positions
    // are bounded by letters, not bytes: "AÑO" takes 4 bytes but allows only 0 to 2.
    return LeerPosiciones(o, "mostradas", engine::DecodeUtf8(q.respuesta).size(), q.mostradas,
                          error) &&
           LeerPosiciones(o, "quitadas", q.letras.size(), q.quitadas, error);
}

}  // namespace

// Gives a copy, so changes to it are kept only once passed to Guardar.
std::optional<PistasCompradas::Quiz> PistasCompradas::De(const Clave& quiz) {
    const Todas& todas = Cargadas();
    auto it = todas.find(quiz);
    if (it == todas.end()) return std::nullopt;
    return it->second;
}

void PistasCompradas::Guardar(const Clave& quiz, const Quiz& pistas) {
    Cargadas()[quiz] = pistas;
    // Qualified because the plain name would find the class's own Guardar, which takes two
    // arguments.
    crossbar::Guardar();
}

void PistasCompradas::Olvidar(const Clave& quiz) {
    if (Cargadas().erase(quiz) > 0) crossbar::Guardar();
}

// The map is ordered by level, then position, so equal hints give equal text.
std::string PistasCompradas::Escribir(const Todas& todas) {
    // Member by member, as the other files of the game are written.
    auto posiciones = [](const std::vector<std::int32_t>& v) {
        engine::Json a = engine::Json::array();
        for (std::int32_t n : v)
            a.push_back(n);
        return a;
    };
    engine::Json lista = engine::Json::array();
    for (const auto& [clave, q] : todas) {
        engine::Json letras = engine::Json::array();
        for (const std::string& l : q.letras)
            letras.push_back(l);
        engine::Json o = engine::Json::object();
        o["nivel"] = clave.first;
        o["posicion"] = clave.second;
        o["respuesta"] = q.respuesta;
        o["letras"] = std::move(letras);
        o["mostradas"] = posiciones(q.mostradas);
        o["quitadas"] = posiciones(q.quitadas);
        lista.push_back(std::move(o));
    }
    engine::Json o = engine::Json::object();
    o["quizzes"] = std::move(lista);
    return o.dump(1, '\t') + "\n";
}

// Fills a local map and moves it out at the end, so one bad quiz refuses the whole text and leaves
// the caller's map alone.
bool PistasCompradas::Leer(std::string_view texto, Todas& out, std::string& error) {
    engine::Json o;
    if (!engine::ParseJson(texto, o, error)) return false;
    if (!o.is_object()) {
        error = "expected an object, found " + std::string(engine::JsonKindName(o));
        return false;
    }
    const engine::Json* quizzes = nullptr;
    if (!engine::FindArrayMember(o, "quizzes", quizzes, error)) return false;
    Todas todas;
    if (quizzes)
        for (const engine::Json& q : *quizzes) {
            Clave clave;
            Quiz pistas;
            if (!LeerQuiz(q, clave, pistas, error)) return false;
            // If a quiz appears twice, the later entry wins.
            todas[clave] = std::move(pistas);
        }
    out = std::move(todas);
    return true;
}

// Clears the noted folder along with the map, which is what makes Cargadas load again. The file
// itself is not touched.
void PistasCompradas::ResetStatics() {
    S() = Estado{};
}

}  // namespace crossbar
