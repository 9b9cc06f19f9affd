#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "engine/services/CurlWebGet.h"
#include "engine/services/ScriptedWebGet.h"
#include "tests/services/TempFolder.h"

using namespace engine;

namespace {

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
            while (request.find("\r\n\r\n") == std::string::npos) {
                ssize_t n = ::read(client, buffer, sizeof buffer);
                if (n <= 0) break;
                request.append(buffer, static_cast<std::size_t>(n));
            }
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

    std::string route_, body_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

// Drains the queue, as the frame loop does, until the request is done (or a
// generous guard passes, so that a broken fetch fails the test rather than
// hanging it).
bool DrainUntilDone(MainThreadQueue& queue, const WebRequest& request) {
    auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!request.Done() && std::chrono::steady_clock::now() < guard) {
        queue.Drain();
        if (!request.Done()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return request.Done();
}

class CurlWebGetTest : public testing::Test {
  protected:
    MainThreadQueue queue;
    CurlWebGet web{CurlWebGetOptions{5000, 2000, 1 << 20}, queue};
};

TEST_F(CurlWebGetTest, ReadsABodyFromALoopbackServer) {
    const std::string body = R"({"items": [{"key": "HOLA", "value": "¡Hola!"}]})";
    LoopbackServer server("/localizedText_es.json", body);
    ASSERT_NE(server.Port(), 0);
    auto request = web.Get(server.Url("/localizedText_es.json"));
    EXPECT_FALSE(request->Done());  // the result only arrives through the queue
    ASSERT_TRUE(DrainUntilDone(queue, *request));
    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->Text(), body);
}

TEST_F(CurlWebGetTest, ANotFoundPageFails) {
    LoopbackServer server("/there.json", "{}");
    auto request = web.Get(server.Url("/missing.json"));
    ASSERT_TRUE(DrainUntilDone(queue, *request));
    EXPECT_FALSE(request->Succeeded());
    EXPECT_NE(request->Error().find("404"), std::string::npos) << request->Error();
    EXPECT_EQ(request->Text(), "");
}

TEST_F(CurlWebGetTest, ARefusedConnectionFails) {
    int port;
    {
        LoopbackServer closed("/", "");  // the port is free again once it is gone
        port = closed.Port();
    }
    auto request = web.Get("http://127.0.0.1:" + std::to_string(port) + "/x.json");
    ASSERT_TRUE(DrainUntilDone(queue, *request));
    EXPECT_FALSE(request->Succeeded());
    EXPECT_FALSE(request->Error().empty());
}

TEST_F(CurlWebGetTest, ReadsFileAddresses) {
    TempFolder folder;
    std::ofstream(folder.Path() + "/table.json") << "{\"items\": []}";
    auto found = web.Get("file://" + folder.Path() + "/table.json");
    auto missing = web.Get("file://" + folder.Path() + "/none.json");
    ASSERT_TRUE(DrainUntilDone(queue, *found));
    ASSERT_TRUE(DrainUntilDone(queue, *missing));
    EXPECT_TRUE(found->Succeeded()) << found->Error();
    EXPECT_EQ(found->Text(), "{\"items\": []}");
    EXPECT_FALSE(missing->Succeeded());
}

TEST_F(CurlWebGetTest, OtherSchemesFailAtOnce) {
    for (const char* url :
         {"ftp://127.0.0.1/x", "gopher://127.0.0.1/", "/etc/hostname", "jar:file:///x!/y", ""}) {
        auto request = web.Get(url);
        EXPECT_TRUE(request->Done()) << url;
        EXPECT_FALSE(request->Succeeded()) << url;
    }
    EXPECT_TRUE(queue.Empty());
}

TEST_F(CurlWebGetTest, BodiesOverTheLimitFail) {
    LoopbackServer server("/big", std::string(2 << 20, 'x'));
    auto request = web.Get(server.Url("/big"));
    ASSERT_TRUE(DrainUntilDone(queue, *request));
    EXPECT_FALSE(request->Succeeded());
    EXPECT_NE(request->Error().find("larger"), std::string::npos) << request->Error();
}

TEST(ScriptedWebGetTest, AnswersAtTheNextDrain) {
    MainThreadQueue queue;
    ScriptedWebGet web(queue);
    web.Serve("https://x.example/a.json", "{}");
    web.Fail("https://x.example/b.json", "offline");
    auto a = web.Get("https://x.example/a.json");
    auto b = web.Get("https://x.example/b.json");
    auto c = web.Get("https://x.example/c.json");
    EXPECT_FALSE(a->Done() || b->Done() || c->Done());
    queue.Drain();
    EXPECT_TRUE(a->Succeeded());
    EXPECT_EQ(a->Text(), "{}");
    EXPECT_EQ(b->Error(), "offline");
    EXPECT_TRUE(c->Done());
    EXPECT_FALSE(c->Succeeded());
    EXPECT_EQ(web.Requested().size(), 3u);
}

}  // namespace
