#include "end_to_end/fixtures/MediaViewer.h"
#include "runtime/base/Number.h"
#include "runtime/base/Text.h"
#include "runtime/data/Files.h"
#include "support/Origin.h"
#include "support/TestServer.h"

#include <gmock/gmock.h>

#include <mutex>
#include <random>

using namespace support;
using testing::AllOf;
using testing::Contains;
using testing::Not;

namespace {

/// The origin's HDS programme, or the folder that ORDWYN_HDS_PROGRAMME names (`tools/origin --long-hds SECS` makes a
/// longer one), from a server of the test's own, whose fragments fail now and then. ORDWYN_FAULT_SEED, a number, draws
/// other random faults.
class FragmentFaults : public testing::Test {
protected:
    enum class Fault { None, Refused, CutShort };
    /// Given the fragment's number and how often it has been asked for before, at any rung.
    using Faults = std::function<Fault(int number, int earlier)>;

    FragmentFaults()
    {
        const char* folder = std::getenv("ORDWYN_HDS_PROGRAMME");
        _folder = folder ? folder : origin.mediaFolder() + "/programme-hds";
        server.handle("/hds/*", [this](const TestServer::Request& request) { return answer(request); });
    }

    /// Plays the programme to its end, and gives all that the viewer said.
    std::vector<std::string> playToTheEnd(Faults faults)
    {
        _faults = std::move(faults);
        const auto manifest = runtime::readFile(_folder + "/index.f4m").value();
        const double duration = runtime::parseLeadingReal(runtime::split(manifest, "<duration>").at(1));
        // A lower rung shows as well, and takes less of a busy machine.
        MediaViewer viewer({server.url("/hds/index.f4m"), "--do", "on ready: cap 1"});
        std::vector<std::string> story;
        while (story.empty() || (story.back() != "complete" && story.back() != "mediaError")) {
            const auto line = viewer.process().readLine(runtime::Seconds(duration) + 2min);
            if (!line)
                break;
            story.push_back(line->substr(0, line->rfind(" @ ")));
        }
        RecordProperty("fragments", _served);
        RecordProperty("faults", _faulted);
        RecordProperty("longestRunOfFaults", _longestRun);
        return story;
    }

    Origin origin;
    TestServer server;

private:
    TestServer::Reply answer(const TestServer::Request& request)
    {
        const auto name = request.target.substr(std::string_view("/hds/").size());
        auto body = runtime::readFile(_folder + "/" + name);
        if (!body)
            return {.status = 404};
        if (!runtime::contains(name, "Frag"))
            return {.body = *body};

        const std::scoped_lock lock(_mutex);
        const int number = runtime::toInt32(runtime::parseNumber(runtime::split(name, "Frag").at(1)));
        const auto fault = _faults(number, _asked[number]++);
        const int run = fault == Fault::None ? std::exchange(_runs[number], 0) : ++_runs[number];
        _longestRun = std::max(_longestRun, run);
        if (fault == Fault::None) {
            ++_served;
            return {.body = *body};
        }
        ++_faulted;
        if (fault == Fault::Refused)
            return {.status = 503};
        return {.body = *body, .cutAt = body->size() / 2};
    }

    std::string _folder;
    Faults _faults;
    std::mutex _mutex;
    std::map<int, int> _asked;
    std::map<int, int> _runs;
    int _served = 0;
    int _faulted = 0;
    int _longestRun = 0;
};

TEST_F(FragmentFaults, APlayOutlastsFragmentsRefusedAtRandom)
{
    const char* seed = std::getenv("ORDWYN_FAULT_SEED");
    std::mt19937 random(seed ? runtime::toUint32(runtime::parseNumber(seed)) : 1);
    std::bernoulli_distribution refused(0.2);
    const auto story = playToTheEnd([&](int number, int earlier) {
        // One fragment at least is refused three times in a row.
        return (number == 10 && earlier < 3) || refused(random) ? Fault::Refused : Fault::None;
    });

    EXPECT_THAT(story, AllOf(Contains("complete"), Not(Contains("mediaError"))));
}

TEST_F(FragmentFaults, APlayOutlastsFragmentsCutShort)
{
    const auto story = playToTheEnd(
        [](int number, int earlier) { return number % 4 == 0 && earlier == 0 ? Fault::CutShort : Fault::None; });

    EXPECT_THAT(story, AllOf(Contains("complete"), Not(Contains("mediaError"))));
}

} // namespace
