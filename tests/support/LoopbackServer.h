/*
 * Serves canned HTTP replies from a background thread, one connection at a time, closing each
 * after its reply. The constructor opens the listener and learns its port before the thread
 * starts, so Url can be used as soon as construction has succeeded. Destruction stops the loop and
 * waits for the thread.
 */
#pragma once
// A loopback HTTP server for tests that fetch over the network.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

namespace testsupport {

// A one-route HTTP server on 127.0.0.1 at a port the system picks: GET of
// `route` answers 200 with `body`, anything else 404.
class LoopbackServer {
public:
    LoopbackServer(std::string route, std::string body)
        : route_(std::move(route)), body_(std::move(body)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof address;
        // Binding to port 0 lets the system choose, and getsockname then writes the chosen port
        // into `address`. If a step fails, the port stays 0 and no thread starts.
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 8) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }

    ~LoopbackServer() {
        stopping_ = true;
        ::shutdown(listener_, SHUT_RDWR);  // wakes the blocked accept
        // Joining before the close keeps the descriptor valid for as long as Serve may use it.
        if (thread_.joinable()) thread_.join();
        ::close(listener_);
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int Port() const { return port_; }

private:
    void Serve() {
        while (!stopping_) {
            int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) return;
            std::string request;
            char buffer[1024];
            // Headers may arrive over several reads, so the search covers all the text gathered so
            // far.
            while (request.find("\r\n\r\n") == std::string::npos) {
                ssize_t n = ::read(client, buffer, sizeof buffer);
                if (n <= 0) break;
                request.append(buffer, static_cast<std::size_t>(n));
            }
            // The trailing space makes the whole target count: for route /a, both /ab and /a?x=1
            // get 404.
            bool found = request.rfind("GET " + route_ + " ", 0) == 0;
            std::string body = found ? body_ : "not here";
            std::string reply = std::string(found ? "HTTP/1.1 200 OK" : "HTTP/1.1 404 Not Found") +
                                "\r\nContent-Type: application/json\r\nContent-Length: " +
                                std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
                                body;
            ssize_t sent = ::write(client, reply.data(), reply.size());
            (void)sent;
            ::close(client);
        }
    }

    // Set before the thread starts and only read afterwards, so they need no lock.
    std::string route_, body_;
    int listener_ = -1;
    int port_ = 0;
    // Atomic because the destructor sets it while the serving thread reads it.
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace testsupport
