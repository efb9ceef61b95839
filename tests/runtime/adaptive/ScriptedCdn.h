#pragma once

#include "runtime/base/Number.h"
#include "support/ScriptedHttp.h"

#include <map>

/// An HDS server on virtual time, with rungs of 400, 800 and 1500 kbit/s. Times are in seconds.
class ScriptedCdn {
public:
    static constexpr const char* MANIFEST = "http://cdn/index.f4m";
    /// The live edge when the clock starts.
    static constexpr double FIRST_EDGE = 36'600;

    ScriptedCdn();

    /// The names asked for, such as "800Seg1-Frag3", since the last call.
    std::vector<std::string> takeFragmentRequests();

    support::ScriptedHttp http;
    double linkKbps = 20'000;
    double duration = 60;
    /// By bitrate.
    std::map<int, double> fragmentDurations = {{400, 2}, {800, 2}, {1500, 2}};
    bool inlineBootstraps = false;
    bool multiLevel = false;

    bool live = false;
    bool dvr = false;
    double window = 600;
    /// The edge moves with the clock up to here, and then stalls or ends.
    double lastEdge = runtime::INFINITE;
    bool endsAtLastEdge = false;
    /// Added to every number that the bootstraps list, as by a source that has started again and numbers anew.
    int renumbering = 0;
    /// Added to every time that the bootstraps list.
    double retiming = 0;

private:
    support::HttpAnswer answer(const std::string& name) const;
    std::string manifest(const std::vector<int>& bitrates, bool links) const;
    std::string bootstrap(int bitrate) const;
    support::HttpAnswer fragment(int bitrate, int number) const;
    double edge() const;
};
