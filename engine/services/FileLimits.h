#pragma once
// The largest file of each kind the game reads. A file larger than its kind
// can be is damaged (or hostile) and is not read at all: an 8 GB sparse file
// takes no room on disk but would take 8 GB of memory.
#include <cstddef>

namespace engine::file_limits {

inline constexpr std::size_t kKiB = 1024;
inline constexpr std::size_t kMiB = 1024 * kKiB;

// 145 bytes with the game's library name; any library name fits.
inline constexpr std::size_t kPlayer = 4 * kKiB;
// 65,536 entries at most, each an answer and a few bytes of record.
inline constexpr std::size_t kProgress = 16 * kMiB;
// A few keys of small values.
inline constexpr std::size_t kPreferences = 4 * kMiB;
// The bundled ones are about 14 kB.
inline constexpr std::size_t kLanguage = 4 * kMiB;
inline constexpr std::size_t kSettings = 1 * kMiB;
// A few counts and a date.
inline constexpr std::size_t kStatistics = 1 * kMiB;
// The hints bought on unsolved quizzes: a few hundred bytes a quiz.
inline constexpr std::size_t kHints = 4 * kMiB;
// The bundled one is about 75 kB.
inline constexpr std::size_t kCrests = 16 * kMiB;
// The bundled one is about 100 kB for 725 quizzes.
inline constexpr std::size_t kCatalog = 64 * kMiB;

}  // namespace engine::file_limits
