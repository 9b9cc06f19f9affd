#pragma once
// Whole-file reads and atomic whole-file writes on the real file system.
// A write goes to a temporary file beside the target whose name begins with
// the target's own name ("x.kvd.tmp-<pid>-<n>"), is flushed to disk, then
// renamed over the target: a crash leaves the old file or the new one, never
// a torn one. The temporary name matters: the game may create files beside
// its data folder only under names that begin with the folder's name, and the
// level progress files there already do.
//
// Every write of the game goes through WriteFileAtomically, so a platform
// that must do more after a write (sync a browser's storage) hooks it there.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Why a read gave no bytes.
enum class ReadFault {
    None,
    Missing,     // no file of that name
    NotRegular,  // a folder, a FIFO, a device, ...: never opened for reading
    TooLarge,    // larger than its kind can be; not read
    Unreadable,  // opening or reading failed (permissions, an I/O error)
};

// What a read of a whole file found: the bytes, or the fault and a message.
struct FileRead {
    std::optional<std::string> bytes;
    ReadFault fault = ReadFault::None;
    std::string error;
};

// The largest file a read takes when its caller names no kind.
inline constexpr std::size_t kDefaultReadLimit = std::size_t{16} << 20;

// Reads the whole file when it is a regular file of at most `limit` bytes.
// The file is opened without blocking (a FIFO or a device in a file's place
// never hangs the game) and a larger file is never read at all, whatever its
// size says: only `limit` + 1 bytes are asked for.
FileRead ReadFileSafely(const std::string& path, std::size_t limit = kDefaultReadLimit);

// The whole file, or nothing when it is missing or cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path,
                                         std::size_t limit = kDefaultReadLimit);

enum class ExistingTarget {
    Replace,           // whatever is there is replaced (a link itself, never what it names)
    OnlyARegularFile,  // a target that exists and is not a regular file is refused
};

// False with `error` set when the write failed; the old file is then intact
// and no temporary file is left behind. The temporary file is created anew
// (never an existing file, never through a link). A path holding a NUL
// byte is refused.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error,
                         ExistingTarget existing = ExistingTarget::Replace);

// Whether a write of `size` bytes to `path` may succeed now: its folder is
// on a writable file system with room for the file and its temporary copy,
// may be written, the process may make files that large, and no folder
// stands in the file's place. Cheap enough to ask every frame.
bool HasRoomFor(const std::string& path, std::size_t size);

// How many damaged copies of one file are kept: the first one, and the
// newest ones after it.
inline constexpr int kNewestCopiesKept = 4;

// Moves a file that cannot be read aside, to "<path>.corrupt-<n>", n one more
// than the highest copy there (1 for the first), never over an earlier copy,
// so that the next save does not destroy what a person may still recover.
// Then the oldest copies but the first are removed until the first and the
// kNewestCopiesKept newest remain. The new path, or none (with `error` set)
// when the file could not be moved.
std::optional<std::string> SetFileAside(const std::string& path, std::string& error);

// Called with the file's path after every finished atomic write, every removed
// data file and every file set aside (once for the old path, once for the
// new): the web build writes that one file to the browser's storage then, or
// removes it there. None by default; main thread only.
void SetFileChangeListener(void (*listener)(const std::string& path));
void NotifyFileChanged(const std::string& path);

// The process that was writing a temporary file of that name, or none when
// the name is not one of WriteFileAtomically's temporary files.
std::optional<long> TemporaryFileOwner(std::string_view fileName);

}  // namespace engine
