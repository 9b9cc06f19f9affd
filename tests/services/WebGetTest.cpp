/*
 * Checks the two web getters: CurlWebGet against a loopback server and file addresses, and
 * ScriptedWebGet against answers set in advance. Get returns a request object at once, and the
 * outcome reaches it when the MainThreadQueue is drained, so the cases drain before they read it.
 * Addresses with an unsupported scheme are the exception: they fail inside Get and leave the queue
 * empty.
 */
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
#include "tests/support/LoopbackServer.h"

using namespace engine;
using testsupport::LoopbackServer;

namespace {

// Drains the queue, as the frame loop does, until the request is done (or a
// generous guard passes, so that a broken fetch fails the test rather than
// hanging it).
bool DrainUntilDone(MainThreadQueue& queue, const WebRequest& request) {
    // The steady clock is used so that a change of the system time cannot shorten or stretch the
    // guard.
    auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!request.Done() && std::chrono::steady_clock::now() < guard) {
        queue.Drain();
        // Done is asked again because the drain may just have finished the request; otherwise a
        // short sleep leaves time for the fetch.
        if (!request.Done()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return request.Done();
}

class CurlWebGetTest : public testing::Test {
protected:
    MainThreadQueue queue;
    // The third option limits the body to 1 << 20 = 1,048,576 bytes.
    CurlWebGet web{CurlWebGetOptions{5000, 2000, 1 << 20}, queue};
};

TEST_F(CurlWebGetTest, ReadsABodyFromALoopbackServer) {
    // The body holds characters outside ASCII, so the final comparison also shows that its bytes
    // arrive unchanged.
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
    // An error status counts as a failure, and no page body is handed out with it.
    EXPECT_EQ(request->Text(), "");
}

TEST_F(CurlWebGetTest, ARefusedConnectionFails) {
    // Declared outside the block because the number is needed after the server has gone.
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
    // Both requests share the queue, so this one may have finished during the wait above; the call
    // then returns at once.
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
    // These requests were done when Get returned, so nothing may be left queued for them.
    EXPECT_TRUE(queue.Empty());
}

TEST_F(CurlWebGetTest, BodiesOverTheLimitFail) {
    // 2 << 20 is 2,097,152 bytes, twice the limit given to the fixture's getter.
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
    // No answer was set for this address: it fails at the drain rather than staying pending.
    auto c = web.Get("https://x.example/c.json");
    EXPECT_FALSE(a->Done() || b->Done() || c->Done());
    queue.Drain();
    EXPECT_TRUE(a->Succeeded());
    EXPECT_EQ(a->Text(), "{}");
    EXPECT_EQ(b->Error(), "offline");
    EXPECT_TRUE(c->Done());
    EXPECT_FALSE(c->Succeeded());
    // The record holds the failed and the unscripted addresses too, not just the one that was
    // served.
    EXPECT_EQ(web.Requested().size(), 3u);
}

}  // namespace
