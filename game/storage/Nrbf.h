#pragma once
// The two MS-NRBF streams the game stores: the player file (one PlayerData
// object) and a progress file (one array of strings). The writers produce the
// exact bytes a .NET binary serializer writes for these objects; the readers
// accept what such a serializer may write for them and nothing else.
//
// Readers never trust a count or length beyond the bytes present: a damaged,
// truncated or foreign stream, or a string that is not valid UTF-8, reads as
// none.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/storage/PlayerData.h"

namespace crossbar::nrbf {

// The display name of the game's code library, named by the player file's
// library record. Readers accept any library name.
inline constexpr std::string_view kLibraryName =
    "CrossbarQuizApp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// A progress list never has this many entries (a level holds tens of
// quizzes); a stream claiming more is damaged, even when runs of nulls would
// let a few bytes stand for them.
inline constexpr std::size_t kMaxEntries = 1 << 16;

// Nor does it ever hold this much text. References let a few bytes stand for
// a copy of a long string, so a small file could otherwise expand to
// gigabytes: a stream whose entries add up to more is damaged.
inline constexpr std::size_t kMaxDecodedBytes = std::size_t{16} << 20;

std::string WritePlayerData(const PlayerData& data);
// The stored player when the root object is a class named "PlayerData" with
// exactly the 32-bit integer members `aciertos` and `coins`, in either order.
std::optional<PlayerData> ReadPlayerData(std::string_view bytes);

// Writes every entry as a string record, object ids 2, 3, ... in order.
std::string WriteStringArray(const std::vector<std::string>& entries);
// The entries when the root object is an array of strings. Besides string
// records, an entry may be a reference to an earlier string (the same text
// again) or a null, single or in a run; nulls read as empty strings. The
// entries together hold at most kMaxDecodedBytes.
std::optional<std::vector<std::string>> ReadStringArray(std::string_view bytes);

// Whether the bytes are a stream whose root is some other kind of object than
// the one its reader wants (a progress list where the player belongs, or the
// reverse): a well-formed header followed by a root record of another type,
// or of a class of another name, or of a "PlayerData" whose members are not
// `aciertos` and `coins`. Such a file is someone else's data, not a damaged
// one of ours.
bool HoldsOtherRootThanPlayer(std::string_view bytes);
bool HoldsOtherRootThanStringArray(std::string_view bytes);

}  // namespace crossbar::nrbf
