#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace support {

/// One request that the origin received.
struct OriginRequest {
    /// "GET", "HEAD" or "POST"; from an RTMP server "connect", "play" or "play2".
    std::string method;
    /// Without the port.
    std::string host;
    /// Path and query as they were sent; from an RTMP server the application or the stream name.
    std::string target;
    /// 0 for RTMP.
    int status = 0;
    std::string range;
    std::string userAgent;
    std::string body;
};

/// A local origin of the test's own (docs/origin.md), serving for the life of this object. It stops
/// by itself if the test crashes. Samples go by the names of `tools/origin --list`. Failures throw.
class Origin {
public:
    /// The two RTMP servers, in the order in which the samples' suppliers are tried.
    enum class Cdn { Primary, Secondary };

    /// `wrapper` starts the origin, such as in a network namespace; the control calls below need it on the test's own.
    explicit Origin(std::vector<std::string> wrapper = {});
    ~Origin();
    Origin(const Origin&) = delete;
    Origin& operator=(const Origin&) = delete;

    /// The top rung, or the manifest, at the sample's first supplier.
    std::string mediaUrl(std::string_view sample) const;
    std::string playlistUrl(std::string_view sample) const;
    std::string launchString(std::string_view sample) const;
    /// The media selection template, with its "{id}" and "{filter}".
    std::string mediationUrl() const;

    int httpPort() const;
    /// `path`, such as "/media/programme-400.flv", on a host of the trusted domain.
    std::string url(std::string_view path) const;
    /// The 127.x address at whose port 1935 the server listens.
    std::string address(Cdn cdn) const;
    /// A third address that no other origin has, where nothing listens unless the test does.
    std::string spareAddress() const;

    std::string deploymentPath() const;
    /// The folder that is served as "/media/". It is shared with other origins: only read it.
    std::string mediaFolder() const;
    /// The variables that `tools/origin -- COMMAND` sets, for a program that the test starts.
    const std::map<std::string, std::string>& environment() const { return _environment; }

    /// The body of a 200 answer to a GET of that path and query on the HTTP port; nothing for any other answer.
    std::optional<std::string> fetch(const std::string& target) const;

    /// An HTTP request is logged when its answer ends, which can be a moment after the client has it.
    std::vector<OriginRequest> requests() const;

    /// Drops the server's connections and refuses new ones, until `restart`.
    void kill(Cdn cdn);
    void restart(Cdn cdn);
    /// The RTMP publishers leave, and the live HDS stream gains no more fragments.
    void stopLive();

private:
    using Urls = std::map<std::string, std::string>;

    void spawn(std::vector<std::string> words);
    void readDescription();
    void stop();
    void control(const std::string& action);

    int _processId = 0;
    /// The origin's standard input and output.
    int _channel = -1;
    std::map<std::string, std::string> _environment;
    std::map<std::string, Urls> _samples;
    std::string _mediationUrl;
};

} // namespace support
