#pragma once
// Reading one of the game's own stored files (the player file, a progress
// file, any record the game keeps in its data folder) so that nothing in it
// is lost: a file that exists but cannot be read, or that its reader finds
// damaged, is moved aside to "<name>.corrupt-<n>" before anything can be
// saved in its place, and a warning says so. Through the installed
// engine::Files, so tests use their doubles.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace crossbar {

struct StoredRead {
    // The bytes of a readable file.
    std::optional<std::string> bytes;
    // No file of that name at all.
    bool missing = false;
};

// `what` names the file in messages ("The player file"), `consequence` says
// what the game does instead ("read as no stored player"). A file larger
// than `limit` is damaged and is not read. A folder or a FIFO in the file's
// place is reported as unreadable and left where it is.
StoredRead ReadStoredFile(const std::string& path, std::size_t limit, std::string_view what,
                          std::string_view consequence);

// For a file that was read but that its reader could not make sense of:
// moves it aside and logs "<what> <path> is damaged (<reason>); kept as
// <aside>, <consequence>".
void SetDamagedFileAside(const std::string& path, std::string_view what, std::string_view reason,
                         std::string_view consequence);

// A record the game keeps in one file (the statistics, the bought hints):
// read into `out` by `read` (false, with the reason, for what is not such a
// file). A file that cannot be read, or that `read` refuses, is set aside
// before the next save could replace it, and `out` is left empty.
template <class T, class Reader>
void LoadStoredRecord(const std::string& path, std::size_t limit, std::string_view what,
                      std::string_view consequence, T& out, Reader read) {
    out = {};
    StoredRead stored = ReadStoredFile(path, limit, what, consequence);
    std::string error;
    if (stored.bytes && !read(*stored.bytes, out, error)) {
        out = {};
        SetDamagedFileAside(path, what, error, consequence);
    }
}

}  // namespace crossbar
