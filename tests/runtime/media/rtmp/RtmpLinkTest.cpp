/*
 * Runs RtmpLink against small servers on the loopback address, each a script that gets the
 * accepted socket and speaks raw RTMP bytes. The helpers build those bytes chunk by chunk, so a
 * test can interleave, cut short or falsify them. The link reports into the fixture's trace, a
 * message as the size of its body and the end as "closed", and the tests compare the order of
 * these lines.
 */
#include "runtime/media/rtmp/RtmpLink.h"

#include "runtime/base/ByteReader.h"
#include "runtime/base/Text.h"
#include "runtime/media/rtmp/RtmpAddress.h"
#include "support/LoopbackListener.h"
#include "support/RealTime.h"
#include "support/RtmpProxy.h"
#include "support/TestServer.h"
#include "support/Trace.h"

#include <gmock/gmock.h>

#include <atomic>

using namespace runtime;
using namespace support;
using testing::ElementsAre;

namespace {

constexpr std::size_t HANDSHAKE_BYTES = 1536;

std::string receiveExactly(int socket, std::size_t size)
{
    std::string bytes;
    while (bytes.size() < size)
        bytes += receiveSome(socket, size - bytes.size());
    return bytes;
}

void answerPlainHandshake(int socket)
{
    // One version byte and 1536 bytes come in; the answer is a version byte, 1536 zeros and the
    // client's own 1536 bytes, 3073 in all. What the client sends in return is left unread.
    const auto greeting = receiveExactly(socket, 1 + HANDSHAKE_BYTES);
    sendAll(socket, '\x03' + std::string(HANDSHAKE_BYTES, '\0') + greeting.substr(1));
}

/// What the client sends until it hangs up.
void collect(int socket, std::string& bytes)
{
    // The way out is an exception from receiveSome, so the bytes go into the caller's string,
    // where they outlast it.
    for (;;)
        bytes += receiveSome(socket, 4096);
}

/// The first chunk of a video message.
std::string firstChunk(int channel, std::size_t messageSize, std::size_t chunkSize = 128)
{
    // Twelve bytes of header: the channel, with the two top bits clear to announce a full header,
    // then time, message length, type and stream. The length is that of the whole message,
    // whatever part this chunk carries.
    return ByteWriter().u8(channel).u24(0).u24(messageSize).u8(9).u32(0).bytes(std::string(chunkSize, 'x')).take();
}

std::string nextChunk(int channel, std::size_t size = 128)
{
    // The two top bits set mean that no further header follows: for channel 5 the byte is 0xC5.
    return ByteWriter().u8(0xC0 | channel).bytes(std::string(size, 'x')).take();
}

std::string steering(RtmpMessage::Type type, std::uint32_t number)
{
    return ByteWriter().u8(2).u24(0).u24(4).u8(static_cast<int>(type)).u32(0).u32(number).take();
}

std::string chunkSize(std::uint32_t size)
{
    return steering(RtmpMessage::Type::ChunkSize, size);
}

class RtmpLinks : public testing::Test {
protected:
    std::unique_ptr<RtmpLink> dial(const std::string& url)
    {
        return RtmpLink::dial(RtmpAddress::parse(url).value(),
            {{trace.owner(), [this](RtmpMessage message) { trace.add(std::to_string(message.body.size())); }},
                {trace.owner(), [this] { trace.add("closed"); }}});
    }

    bool closes()
    {
        // The line stays in the trace until it is taken, so a loop must call trace.take() before
        // it dials again.
        return loop.waitFor([this] { return trace.count("closed") > 0; });
    }

    RealTime loop;
    Trace trace;
};

TEST(RtmpAddress, KeepsTheApplicationVerbatimAndRefusesWhatItCannotOpen)
{
    const std::pair<const char*, const char*> cases[]{
        {"rtmp://cdn.example/a/b?auth=x y&live=1%2F", "cdn.example:1935 a/b?auth=x y&live=1%2F"},
        {"RTMPTE://[::1]", "[::1]:80 "},
        {"rtmpe://[::1]:443/a", "[::1]:443 a"},
        {"rtmps://host/a", "none"},
        {"rtmp:///a", "none"},
        {"rtmp://host:0/a", "none"},
        {"rtmp://host:99999/a", "none"},
        {"rtmp://user@host/a", "none"},
        {"rtmp://host socks=evil/a", "none"},
    };
    for (const auto& [url, expected] : cases) {
        const auto address = RtmpAddress::parse(url);
        EXPECT_EQ(address ? address->server + ' ' + address->application : "none", expected) << url;
    }
}

TEST_F(RtmpLinks, JoinsInterleavedChunksUntilTheLineIsCut)
{
    const LoopbackListener server([](int socket) {
        answerPlainHandshake(socket);
        receiveExactly(socket, HANDSHAKE_BYTES + 16);
        // Channel 5 completes first with 128 + 2 bytes, then channel 4 with 128 + 72. The message
        // of 999 is given up by the abort, the 70,000 arrive in one chunk under the raised chunk
        // size, and of the last 500 only 20 come before the script ends.
        sendAll(socket,
            firstChunk(4, 200) + firstChunk(5, 130) + nextChunk(5, 2) + nextChunk(4, 72) + firstChunk(4, 999)
                + steering(RtmpMessage::Type::Abort, 4) + chunkSize(0x7FFFFFFF) + firstChunk(4, 70'000, 70'000)
                + firstChunk(4, 500, 20));
    });
    const auto link = dial("rtmp://" + server.server());

    ASSERT_TRUE(closes());
    EXPECT_THAT(trace.lines(), ElementsAre("130", "200", "70000", "closed"));
}

TEST_F(RtmpLinks, HangsUpOnHostileChunks)
{
    // 0x44 is channel 4 with a shorter header, which claims 60,000 bytes in the middle of a
    // message of 200.
    const auto regrown = ByteWriter().u8(0x44).u24(0).u24(60'000).u8(9).bytes(std::string(128, 'x')).take();
    std::string overrun, manyAtOnce;
    for (int count = 0; count < 400; ++count)
        overrun += nextChunk(4);
    // 57 channels announce about 16.8 million bytes each, some 956 million together, and send 128
    // each.
    for (int channel = 3; channel < 60; ++channel)
        manyAtOnce += firstChunk(channel, 0xFFFFFF);

    const std::pair<const char*, std::string> cases[]{
        {"chunks of no size", chunkSize(0)},
        {"a message that grows", firstChunk(4, 200) + regrown + overrun},
        {"a chunk that grows", firstChunk(4, 200) + chunkSize(60'000) + regrown + overrun},
        {"a message inside another", firstChunk(4, 200) + firstChunk(4, 300)},
        {"a short message inside another", firstChunk(4, 200) + firstChunk(4, 10, 10)},
        {"many huge messages", manyAtOnce},
    };
    for (const auto& [name, bytes] : cases) {
        const LoopbackListener server([&bytes](int socket) {
            answerPlainHandshake(socket);
            sendAll(socket, bytes);
            std::string ignored;
            // Holds the socket open, so that the closing has to come from the link.
            collect(socket, ignored);
        });
        const auto link = dial("rtmp://" + server.server());
        ASSERT_TRUE(closes()) << name;
        EXPECT_THAT(trace.take(), ElementsAre("closed")) << name;
    }
}

TEST_F(RtmpLinks, SendsNothingToAServerThatWillNotEncrypt)
{
    std::string received;
    {
        const LoopbackListener server([&received](int socket) {
            answerPlainHandshake(socket);
            collect(socket, received);
        });
        const auto link = dial("rtmpe://" + server.server());
        link->send(RtmpMessage::command(0, {"connect", 1, "secret"}));
        ASSERT_TRUE(closes());
    }
    EXPECT_FALSE(contains(received, "secret"));
}

TEST_F(RtmpLinks, ClosesWhereThereIsNoRtmpServer)
{
    TestServer web;
    // An ordinary web page in place of a tunnel's answer; the single request at the end shows that
    // the link does not ask again.
    web.serve("/open/1", {.body = "<html>Welcome</html>"});
    const LoopbackListener rude([](int) {});
    const auto webServer = "127.0.0.1:" + std::to_string(web.port());

    for (const auto& url : {std::string("rtmp://127.0.0.1:1"), std::string("rtmpt://127.0.0.1:1"),
             "rtmp://" + rude.server(), "rtmpe://" + rude.server(), "rtmpt://" + webServer}) {
        const auto link = dial(url);
        ASSERT_TRUE(closes()) << url;
        EXPECT_THAT(trace.take(), ElementsAre("closed")) << url;
    }
    EXPECT_THAT(web.targets(), ElementsAre("/open/1"));
}

TEST_F(RtmpLinks, DroppingItHangsUpSilentlyInMidHandshake)
{
    for (const std::string scheme : {"rtmp", "rtmpt"}) {
        std::atomic<bool> hasCalled = false, hasLeft = false;
        const LoopbackListener mute([&](int socket) {
            std::string ignored = receiveSome(socket, 1);
            // The first byte has come and no answer will, so the link is dropped in the middle of
            // the handshake.
            hasCalled = true;
            EXPECT_ANY_THROW(collect(socket, ignored));
            hasLeft = true;
        });
        auto link = dial(scheme + "://" + mute.server());
        ASSERT_TRUE(loop.waitFor([&] { return hasCalled.load(); }));

        link.reset();
        ASSERT_TRUE(loop.waitFor([&] { return hasLeft.load(); })) << scheme;
    }
    loop.pass(50ms);
    EXPECT_THAT(trace.lines(), ElementsAre());
}

} // namespace
