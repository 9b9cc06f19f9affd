#pragma once
// One game at a time on a data folder. Two games saving into one folder
// overwrite each other's progress (each writes its own whole list over the
// other's), so the game holds an advisory lock on "crossbar.lock" inside the
// folder for the whole run. The kernel drops the lock with the process, so a
// game that was killed never blocks the next one.
//
// The lock is only as good as the file it is taken on, so a game that cannot
// take it on a regular file of its own (a link in the lock's place, a file it
// may not open, a folder where no lock file can be made) cannot make sure it
// is alone and must not write. While it runs, the file at the lock's name
// must still be the one it locked: a lock file removed or replaced under it
// is taken again, unless another game holds the new one, and then this game
// has lost the folder.
#include <string>

namespace engine {

class DataFolderLock {
public:
    enum class State {
        Held,         // this run holds the lock
        Busy,         // another game held it at the start
        Unavailable,  // no lock could be taken: nothing may be written
        Lost,         // another game took the folder while this one ran
    };

    // Creates the folder if needed, then takes the lock without waiting.
    explicit DataFolderLock(const std::string& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State state() const { return state_; }
    // Why the lock is busy, unavailable or lost, for a message.
    const std::string& error() const { return error_; }

    // Whether this run may write the folder now: it holds the lock, and the
    // file at the lock's name is still the one locked (taken again when it
    // was removed). Asked before every write; a lock once lost stays lost.
    bool StillHeld();

    static constexpr const char* kFileName = "crossbar.lock";

private:
    // Opens the lock file (made if missing, never through a link) and locks
    // it: the descriptor, or -1 with `busy` (another game holds it) or `why`.
    int OpenAndLock(bool& busy, std::string& why) const;

    std::string folder_;
    std::string path_;
    int fd_ = -1;
    State state_ = State::Unavailable;
    std::string error_;
};

}  // namespace engine
