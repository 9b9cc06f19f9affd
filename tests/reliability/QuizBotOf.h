#pragma once
// Plays the real game through its script driver the way a tester would: from
// the language choice to the menu, into a level, onto a quiz, and types the
// answer with the pool's buttons. Every command that does not answer "ok" is
// kept in `failures` with its output, for the test to report.
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Utf8.h"

// `Game` answers a driver command line with its output line (`Command`): the
// game run as a process (QuizBot, in QuizBot.h), or one in this process.
template <class Game>
class QuizBotOf {
public:
    explicit QuizBotOf(Game& game) : game_(game) {}

    std::vector<std::string> failures;

    // Runs a command that must succeed; returns its output.
    std::string Must(const std::string& line) {
        // The driver answers nothing to a blank line.
        std::string out = line.empty() ? "error nothing to run" : game_.Command(line);
        if (out.rfind("ok", 0) != 0)
            failures.push_back(line + " -> " + (out.empty() ? "(no output)" : out));
        return out;
    }
    // Runs a command that may fail (a panel that is not there this time).
    std::string May(const std::string& line) { return game_.Command(line); }
    // The value of a command answering "ok VALUE"; null otherwise.
    nlohmann::json Value(const std::string& line) {
        std::string out = Must(line);
        if (out.size() < 4) return nullptr;
        return nlohmann::json::parse(out.substr(3), nullptr, false);
    }

    // Start-up screen to the section menu, accepting the consent panel.
    void ToMenu() {
        Must("press LocalizationManager.LoadLocalizedText localizedText_en.json");
        Must("wait-screen 1");
        May("press Funciones.SetGDPR");
    }

    // From the section menu to the level screen of a level (0 0 for the emoji level).
    bool OpenLevel(int seccion, int nivel) {
        std::size_t before = failures.size();
        if (seccion == 0) {
            Must("press SeccionesManager.CargarEmojis");
        } else {
            Must("press SeccionesManager.CargarSeccion " + std::to_string(seccion));
            Must("wait 2");
            // The section's levels are pages of a pager, the first one shown.
            for (int page = 1; page < nivel; ++page) {
                Must("press ScrollSnapRect.NextScreen");
                Must("wait 1");
            }
            Must("press SeccionesManager.CargarNivel " + std::to_string(nivel));
        }
        Must("wait-screen 2");
        return failures.size() == before;
    }

    // From the level screen to the puzzle screen of quiz k of the level.
    bool OpenQuiz(int k) {
        std::size_t before = failures.size();
        // The level screen shows five rows of three tiles; the later ones are
        // reached by scrolling the grid to its end.
        if (k >= 15) {
            Must("drag NivelController.imagenesGrid[0]^^ 0 2500 10");
            Must("wait 2");
        }
        Must("press NivelController.ElementoElegido " + std::to_string(k));
        Must("wait-screen 3");
        May("press Funciones.Disabled Tutorial");
        return failures.size() == before;
    }

    // A national-team level shows its formation over the tiles: its quiz is
    // chosen by the position marker of that name.
    bool OpenMarker(const std::string& pos) {
        std::size_t before = failures.size();
        Must("press NivelController.JugadorSeleccionElegido " + pos);
        Must("wait-screen 3");
        May("press Funciones.Disabled Tutorial");
        return failures.size() == before;
    }

    // The current player as the game holds it: {"aciertos": N, "coins": N}.
    nlohmann::json Player() { return Value("get SeccionesManager.jugador"); }
    int Screen() {
        nlohmann::json s = Value("screen");
        return s.is_number() ? s.get<int>() : -1;
    }

    // Types the answer with the pool's buttons into the slots still empty
    // (a board may open with letters a hint showed there, kept from before):
    // the last letter is left to `last` (sent, not awaited, when the caller
    // wants to stop the game while the answer is checked and saved).
    // Returns the command that types the last letter, or "" when the board
    // cannot be read.
    std::string TypeAllButLast() {
        nlohmann::json answer = Value("get GameManager.elementoComprobar");
        nlohmann::json labels = Value("labels GameManager.btnAleatorias[0]^");
        if (!answer.is_string() || !labels.is_array()) return "";
        // A letter a hint placed is locked, in yellow, in its slot and in the pool.
        static const std::string kLocked = "#FFEB04FF";
        static const std::regex kName(R"(Letra(\d+)Texto)");
        std::vector<std::pair<int, std::string>> pool;
        for (const auto& l : labels) {
            std::smatch m;
            std::string name = l.value("name", "");
            if (std::regex_match(name, m, kName) && l.value("color", "") != kLocked)
                pool.push_back({std::stoi(m[1]), l.value("text", "")});
        }
        // The shown slots' letters, in reading order.
        std::vector<std::string> slots;
        for (const char* row : {"GameManager.botonesGrid1[0]^", "GameManager.botonesGrid2[0]^"})
            for (const auto& l : Value(std::string("labels ") + row))
                if (l.value("shown", false)) slots.push_back(l.value("text", ""));
        std::vector<std::string> taps;
        std::vector<bool> used(pool.size(), false);
        std::size_t k = 0;
        for (char32_t c : engine::DecodeUtf8(answer.get<std::string>())) {
            if (k < slots.size() && !slots[k++].empty()) continue;
            std::string letter = engine::EncodeUtf8(c);
            bool found = false;
            for (std::size_t i = 0; i < pool.size() && !found; ++i) {
                if (used[i] || pool[i].second != letter) continue;
                used[i] = found = true;
                taps.push_back("tap GameManager.btnAleatorias[" + std::to_string(pool[i].first) +
                               "]");
            }
            if (!found) {
                failures.push_back("the pool lacks the letter " + letter + " of " + answer.dump() +
                                   ": " + labels.dump());
                return "";
            }
        }
        if (taps.empty()) return "";
        for (std::size_t i = 0; i + 1 < taps.size(); ++i)
            Must(taps[i]);
        return taps.back();
    }

    // After a correct answer has been recorded, the puzzle screen loads
    // itself again with the next unsolved quiz, or the level screen opens
    // once none is left. True when a fresh board is up; false on the level
    // screen (or when nothing came within a few seconds).
    bool AwaitNextBoard() {
        for (int i = 0; i < 40; ++i) {
            Must("wait 0.25");
            int s = Screen();
            if (s == 2) return false;
            // The old board stays shown, full, until the new one replaces it
            // (which may open with letters hints showed on it before).
            if (s == 3) {
                nlohmann::json answer = Value("get GameManager.elementoComprobar");
                nlohmann::json filled = Value("get GameManager.botonesCompletos");
                if (answer.is_string() && filled.is_number() &&
                    filled.get<std::size_t>() <
                        engine::DecodeUtf8(answer.get<std::string>()).size())
                    return true;
            }
        }
        failures.push_back("no new board nor the level screen after a correct answer");
        return false;
    }

    // Types the answer, waits for it to be recorded and for what comes next;
    // true when a new board is up.
    bool Solve() {
        Must(TypeAllButLast());
        Must("wait 1.3");
        return AwaitNextBoard();
    }

private:
    Game& game_;
};
