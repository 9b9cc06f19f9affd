/*
 * Sorts the outcome of a size-limited read into a StoredRead and, where something is wrong, a log
 * message. ReadStoredFile makes the read and sends files that are too large or unreadable to
 * SetDamagedFileAside, which a reader can also call once it has the bytes and finds them
 * senseless. Both end in a warning built from the caller's own words, so the log tells what the
 * game did instead.
 */
#include "game/storage/StoredFile.h"

#include "engine/core/Log.h"
#include "engine/services/Files.h"
#include "engine/services/Services.h"

namespace crossbar {

StoredRead ReadStoredFile(const std::string& path, std::size_t limit, std::string_view what,
                          std::string_view consequence) {
    engine::Files& files = engine::Services::FileSystem();
    StoredRead out;
    engine::ReadFault fault = engine::ReadFault::None;
    out.bytes = files.Read(path, limit, &fault);
    switch (fault) {
        case engine::ReadFault::None:
            break;
        // An absent file gets the flag and no warning. The flag stays false for the other faults,
        // so a caller can tell "never saved" from "could not be read".
        case engine::ReadFault::Missing:
            out.missing = true;
            break;
        case engine::ReadFault::NotRegular:
            engine::Log::Warning(std::string(what) + " " + path +
                                 " cannot be read (not a regular file); " +
                                 std::string(consequence));
            break;
        case engine::ReadFault::TooLarge:
            SetDamagedFileAside(path, what, "larger than " + std::to_string(limit) + " bytes",
                                consequence);
            break;
        case engine::ReadFault::Unreadable:
            SetDamagedFileAside(path, what, "it cannot be read", consequence);
            break;
    }
    return out;
}

void SetDamagedFileAside(const std::string& path, std::string_view what, std::string_view reason,
                         std::string_view consequence) {
    // Shared by both outcomes of the move below. With a limit of 1000 it ends in "is damaged
    // (larger than 1000 bytes)".
    const std::string head =
        std::string(what) + " " + path + " is damaged (" + std::string(reason) + ")";
    // SetAside logs why a file could not be moved.
    if (std::optional<std::string> aside = engine::Services::FileSystem().SetAside(path))
        engine::Log::Warning(head + "; kept as " + *aside + ", " + std::string(consequence));
    else
        engine::Log::Warning(head + "; " + std::string(consequence));
}

}  // namespace crossbar
