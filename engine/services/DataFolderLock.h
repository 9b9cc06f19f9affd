#pragma once
// One game at a time on a data folder. Two games saving into one folder
// overwrite each other's progress (each writes its own whole list over the
// other's), so the game holds an advisory lock on "crossbar.lock" inside the
// folder for the whole run. The kernel drops the lock with the process, so a
// game that was killed never blocks the next one.
#include <string>

namespace engine {

class DataFolderLock {
public:
    enum class State {
        Held,        // this run holds the lock
        Busy,        // another game holds it
        Unavailable  // no lock file can be made (a read-only folder); the run goes on without
    };

    // Creates the folder if needed, then takes the lock without waiting.
    explicit DataFolderLock(const std::string& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State state() const { return state_; }
    // Why the lock is busy or unavailable, for a message.
    const std::string& error() const { return error_; }

    static constexpr const char* kFileName = "crossbar.lock";

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
    std::string error_;
};

}  // namespace engine
