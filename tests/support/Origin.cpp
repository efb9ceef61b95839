/*
 * Runs the origin tool as a child process and gives tests its addresses, samples and request log.
 * The child's input and output are one end of a socket pair, on which it first sends a line of
 * JSON with its environment, samples and mediation address. The other methods answer from that
 * description, so the constructor waits for it. Commands go over HTTP to the port it names, and
 * shutting down the channel tells the child to end.
 */
#include "support/Origin.h"

#include "support/Paths.h"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>

namespace support {

namespace {

constexpr std::chrono::seconds CONTROL_TIMEOUT{60};

std::string nameOf(Origin::Cdn cdn)
{
    return cdn == Origin::Cdn::Primary ? "primary" : "secondary";
}

OriginRequest parseRequest(const std::string& line)
{
    const auto record = nlohmann::json::parse(line);
    // The status is a string in the log, hence the conversion. `at` throws if a field is absent.
    return {
        .method = record.at("method"),
        .host = record.at("host"),
        .target = record.at("target"),
        .status = std::atoi(record.at("status").get<std::string>().c_str()),
        .range = record.at("range"),
        .userAgent = record.at("userAgent"),
        .body = record.at("body"),
    };
}

} // namespace

Origin::Origin(std::vector<std::string> wrapper)
{
    // No destructor runs for an object whose constructor throws, so the child and the channel are
    // cleaned up here.
    try {
        spawn(std::move(wrapper));
        readDescription();
    } catch (...) {
        stop();
        throw;
    }
}

Origin::~Origin()
{
    stop();
}

std::string Origin::mediaUrl(std::string_view sample) const
{
    // A sample that the origin did not describe throws std::out_of_range, here and in the two
    // methods below.
    return _samples.at(std::string(sample)).at("media");
}

std::string Origin::playlistUrl(std::string_view sample) const
{
    return _samples.at(std::string(sample)).at("playlist");
}

std::string Origin::launchString(std::string_view sample) const
{
    return _samples.at(std::string(sample)).at("launch");
}

std::string Origin::mediationUrl() const
{
    return _mediationUrl;
}

int Origin::httpPort() const
{
    return std::stoi(_environment.at("ORDWYN_ORIGIN_PORT"));
}

std::string Origin::url(std::string_view path) const
{
    return "http://www.ordwyn.localhost:" + std::to_string(httpPort()) + std::string(path);
}

std::string Origin::address(Cdn cdn) const
{
    return _environment.at(cdn == Cdn::Primary ? "ORDWYN_ORIGIN_PRIMARY_CDN" : "ORDWYN_ORIGIN_SECONDARY_CDN");
}

std::string Origin::spareAddress() const
{
    const auto primary = address(Cdn::Primary);
    return primary.substr(0, primary.rfind('.')) + ".3";
}

std::string Origin::deploymentPath() const
{
    return _environment.at("ORDWYN_DEPLOYMENT");
}

std::string Origin::mediaFolder() const
{
    return _environment.at("ORDWYN_ORIGIN_MEDIA");
}

std::vector<OriginRequest> Origin::requests() const
{
    std::vector<OriginRequest> requests;
    // The log is read from its beginning on each call. getline sets eof when it meets the end
    // before a line break, which is how the loop recognises an unfinished line.
    std::ifstream log(_environment.at("ORDWYN_ORIGIN_LOG"));
    // A last line without its line break is still being written.
    for (std::string line; std::getline(log, line) && !log.eof();)
        requests.push_back(parseRequest(line));
    return requests;
}

void Origin::kill(Cdn cdn)
{
    control("kill-cdn/" + nameOf(cdn));
}

void Origin::restart(Cdn cdn)
{
    control("restart-cdn/" + nameOf(cdn));
}

void Origin::stopLive()
{
    control("stop-live");
}

void Origin::spawn(std::vector<std::string> words)
{
    int ends[2];
    // One pair carries both directions. Its ends are close-on-exec, but the copies that dup2 makes
    // on the child's standard descriptors are not.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        throw std::runtime_error("no channel to the origin");
    _channel = ends[0];

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    // A socket that the test closes must not live on in the origin.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);

    // The words of the wrapper stay in front, so it starts `env`, which sets the variable and then
    // starts the tool.
    words.insert(
        words.end(), {"env", "ORDWYN_PROGRAMS=" + buildFolder() + "/bin", sourceFolder() + "/tools/origin", "--serve"});
    // Filled only once `words` is complete, since adding to it could move the strings that these
    // pointers lead to.
    std::vector<char*> arguments;
    for (auto& word : words)
        arguments.push_back(word.data());
    arguments.push_back(nullptr);
    const int error = posix_spawnp(&_processId, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With this copy closed, a read on the channel ends when the origin does, instead of waiting
    // for ever.
    close(ends[1]);
    if (error != 0)
        throw std::runtime_error("the origin could not be run");
}

void Origin::readDescription()
{
    std::string line;
    while (!line.ends_with('\n')) {
        char buffer[4096];
        // The line can arrive in parts, so reading goes on up to its break. A call interrupted by
        // a signal is repeated.
        const auto size = TEMP_FAILURE_RETRY(read(_channel, buffer, sizeof buffer));
        if (size <= 0)
            throw std::runtime_error("the origin did not start");
        line.append(buffer, size);
    }

    const auto description = nlohmann::json::parse(line);
    description.at("environment").get_to(_environment);
    description.at("samples").get_to(_samples);
    description.at("mediationUrl").get_to(_mediationUrl);
}

void Origin::stop()
{
    // Unlike closing, this ends the origin's input even while a forked child shares the descriptor.
    shutdown(_channel, SHUT_WR);
    // Without a started child there is nothing to wait for. Otherwise the wait has no limit, so it
    // relies on the origin ending when its input does.
    if (_processId > 0)
        TEMP_FAILURE_RETRY(waitpid(_processId, nullptr, 0));
    close(_channel);
}

std::optional<std::string> Origin::fetch(const std::string& target) const
{
    httplib::Client client("127.0.0.1", httpPort());
    client.set_read_timeout(CONTROL_TIMEOUT);
    const auto answer = client.Get(target);
    // No answer at all and any status but 200 both give an empty result.
    if (!answer || answer->status != 200)
        return std::nullopt;
    return answer->body;
}

void Origin::control(const std::string& action)
{
    httplib::Client client("127.0.0.1", httpPort());
    client.set_read_timeout(CONTROL_TIMEOUT);
    // Returns only after the origin has answered, so the caller can count on the action having
    // been accepted.
    const auto answer = client.Post("/control/" + action);
    if (!answer || answer->status != 200)
        throw std::runtime_error("the origin did not carry out " + action);
}

} // namespace support
