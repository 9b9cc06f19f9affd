#pragma once
// The real game executable run headless on a script read from a pipe
// (`--script -`), one command line in, one output line back, so that a test
// can play it like an outside tester and kill it at any moment. Standard
// error (the game's log) goes to a file of the test's choosing.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

class GameProcess {
public:
    // Starts the game with these arguments after `--headless --script -`.
    // With a file size limit, every write past that many bytes fails as on a
    // full disk (it binds even for root, whom folder permissions do not stop).
    GameProcess(const std::vector<std::string>& args, const std::string& stderrPath = "/dev/null",
                long fileSizeLimit = -1) {
        // A write to a game that has just been killed must fail, not kill the test.
        ::signal(SIGPIPE, SIG_IGN);
        int in[2], out[2];
        if (::pipe2(in, O_CLOEXEC) != 0) return;
        if (::pipe2(out, O_CLOEXEC) != 0) {
            ::close(in[0]);
            ::close(in[1]);
            return;
        }
        std::vector<std::string> all{CROSSBAR_BINARY, "--headless", "--script", "-"};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            int err = ::open(stderrPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            if (err >= 0) ::dup2(err, 2);
            if (fileSizeLimit >= 0) {
                // A write past the limit then fails with EFBIG instead of ending the game.
                ::signal(SIGXFSZ, SIG_IGN);
                // Only the soft limit, so that a test can give the room back
                // (the disk freeing again) with prlimit.
                rlimit limit{};
                ::getrlimit(RLIMIT_FSIZE, &limit);
                limit.rlim_cur = static_cast<rlim_t>(fileSizeLimit);
                ::setrlimit(RLIMIT_FSIZE, &limit);
            }
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        toGame_ = in[1];
        fromGame_ = out[0];
    }
    ~GameProcess() {
        Kill();
        if (toGame_ >= 0) ::close(toGame_);
        if (fromGame_ >= 0) ::close(fromGame_);
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool Running() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }

    // The game's resident memory in kB (VmRSS), or -1 when it cannot be read.
    long ResidentKb() const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
        return -1;
    }

    // Writes one command line without waiting for its output.
    bool Send(const std::string& line) {
        std::string text = line + "\n";
        const char* p = text.data();
        std::size_t left = text.size();
        while (left > 0) {
            ssize_t n = ::write(toGame_, p, left);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            p += n;
            left -= static_cast<std::size_t>(n);
        }
        return true;
    }

    // The next output line; none when the game ended or stayed silent for a
    // long minute (a hang is a failure, not a wait forever).
    std::optional<std::string> Reply() {
        for (;;) {
            if (auto nl = buffer_.find('\n'); nl != std::string::npos) {
                std::string line = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                return line;
            }
            pollfd p{fromGame_, POLLIN, 0};
            int ready = ::poll(&p, 1, 90'000);
            if (ready < 0 && errno == EINTR) continue;
            if (ready <= 0) return std::nullopt;
            char chunk[4096];
            ssize_t n = ::read(fromGame_, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return std::nullopt;
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }

    // Sends a command and returns its output line ("" when none came).
    std::string Command(const std::string& line) {
        if (!Send(line)) return "";
        return Reply().value_or("");
    }

    // Ends the game at once, as the system does to an app it kills.
    void Kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        Reap();
    }

    // Sends quit and returns the exit status (-1 when it did not exit).
    int Quit() {
        if (pid_ <= 0) return -1;
        Command("quit");
        ::close(toGame_);
        toGame_ = -1;
        return Reap();
    }

private:
    int Reap() {
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    pid_t pid_ = -1;
    int toGame_ = -1;
    int fromGame_ = -1;
    std::string buffer_;
};
