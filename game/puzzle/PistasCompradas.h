#pragma once
// The hints bought on quizzes that are not solved yet: the letters shown in
// the slots and the letters removed from the pool stay with their quiz when
// it is left (Back, an advert, the next launch) and come back when it is
// opened again, on the same pool. A quiz's hints are forgotten once it is
// solved.
//
// They are kept in "pistas.json" in the data folder, written whole and
// atomically at every purchase; the progress files do not change. A file
// that cannot be read is set aside as "pistas.json.corrupt-N" with a
// warning, and no bought hint is restored from it.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace crossbar {

class PistasCompradas {
public:
    // A quiz: its level's progress file name and its position in the level.
    using Clave = std::pair<std::string, std::int32_t>;

    struct Quiz {
        // The answer the hints were bought for; hints of an answer that has
        // changed since (another catalog) are not restored.
        std::string respuesta;
        // The pool as it was laid out, one letter per button.
        std::vector<std::string> letras;
        // The slots a shown letter fills, by reading order over both rows.
        std::vector<std::int32_t> mostradas;
        // The pool buttons emptied by a removed letter.
        std::vector<std::int32_t> quitadas;
        friend bool operator==(const Quiz&, const Quiz&) = default;
    };
    using Todas = std::map<Clave, Quiz>;

    // The hints bought on that quiz, if any (the file is read on first use).
    static std::optional<Quiz> De(const Clave& quiz);
    // Keeps them (and saves the file).
    static void Guardar(const Clave& quiz, const Quiz& pistas);
    // Forgets them (and saves the file when there were any).
    static void Olvidar(const Clave& quiz);

    // The file's text, and its reading (false with `error` when the text is
    // not such a file; `out` is then unchanged).
    static std::string Escribir(const Todas& todas);
    static bool Leer(std::string_view texto, Todas& out, std::string& error);

    // Forgets what was read, so that the next use reads the file again.
    static void ResetStatics();
};

}  // namespace crossbar
