#pragma once
// Whole-file reads and atomic whole-file writes on the real file system.
// A write goes to a temporary file beside the target whose name begins with
// the target's own name ("x.kvd.tmp-<pid>-<n>"), is flushed to disk, then
// renamed over the target: a crash leaves the old file or the new one, never
// a torn one. The temporary name matters: the game may create files beside
// its data folder only under names that begin with the folder's name, and the
// level progress files there already do.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The whole file, or nothing when it is missing or cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

// False with `error` set when the write failed; the old file is then intact
// and no temporary file is left behind.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error);

// Called after every finished atomic write and every removed data file: the
// web build copies its data folder to the browser's storage then. None by
// default; main thread only.
void SetFileChangeListener(void (*listener)());
void NotifyFileChanged();

// The process that was writing a temporary file of that name, or none when
// the name is not one of WriteFileAtomically's temporary files.
std::optional<long> TemporaryFileOwner(std::string_view fileName);

}  // namespace engine
