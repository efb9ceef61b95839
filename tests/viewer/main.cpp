// media-viewer URL [STREAM] [--do COMMAND]...
//
// Plays an HTTP file, an MP3, an F4M manifest, or a stream of an RTMP application in a window. Each thing that happens
// is a line of standard output, "WHAT @ SECONDS". Each line of standard input is a command, and its end ends the
// viewer:
//
//     pause | resume | seek SECONDS | volume 0..1 | buffer SECONDS | close
//     switch NAME | reset NAME    play2, for files and RTMP
//     cap INDEX                   the highest rung, for a manifest
//     on WHAT: COMMAND            once, inside the next such notification
//     frames                      from now on, says "frame N" for each picture
//     report                      says "dropped N"

#include "runtime/base/Number.h"
#include "runtime/base/Worker.h"
#include "runtime/desktop/DesktopLoop.h"
#include "runtime/desktop/Window.h"
#include "runtime/display/Stage.h"
#include "runtime/display/VideoPlane.h"
#include "viewer/FrameNumber.h"
#include "viewer/Players.h"

#include <poll.h>
#include <unistd.h>

#include <iostream>
#include <map>

using namespace runtime;

namespace viewer {

namespace {

/// Hands over each line, and then nothing for the end of the input.
void readCommands(const std::stop_token& stop, const std::function<void(std::optional<std::string>)>& take)
{
    std::string line;
    while (!stop.stop_requested()) {
        pollfd input{STDIN_FILENO, POLLIN, 0};
        if (poll(&input, 1, 200) <= 0)
            continue;
        char character = 0;
        if (read(STDIN_FILENO, &character, 1) != 1)
            return take(std::nullopt);
        if (character == '\n')
            take(std::exchange(line, {}));
        else
            line += character;
    }
}

class Viewer final : public Object {
public:
    explicit Viewer(DesktopLoop& loop)
        : _window(make<Window>(loop, _stage, WindowOptions{.title = "Media viewer"}))
    {
    }

    void play(const std::string& url, const std::string& streamName, const std::vector<std::string>& commands)
    {
        _stage->addEventListener(StageEvent::RESIZE, {this, &Viewer::fillStage});
        fillStage();
        _player = createPlayer(url, {this, &Viewer::onNotification});
        _player->start(url, streamName);
        for (const auto& command : commands)
            obey(command);

        const Callback<std::optional<std::string>> onInput(this, &Viewer::onInput);
        _input = Worker("commands", [onInput, mailbox = Loop::current().mailbox()](const std::stop_token& stop) {
            readCommands(stop, [&](auto line) { mailbox.post([=] { onInput(line); }); });
        });
    }

private:
    void fillStage()
    {
        _stage->videoPlane()->setViewport(Rectangle(0, 0, _stage->stageWidth(), _stage->stageHeight()));
    }

    void onInput(const std::optional<std::string>& line)
    {
        if (line)
            obey(*line);
        else
            Loop::current().requestExit();
    }

    void obey(const std::string& line)
    {
        const auto blank = line.find(' ');
        const auto command = line.substr(0, blank);
        const auto argument = blank == std::string::npos ? "" : line.substr(blank + 1);
        if (const auto colon = argument.find(": "); command == "on" && colon != std::string::npos)
            _triggers.emplace(argument.substr(0, colon), argument.substr(colon + 2));
        else if (command == "frames")
            _saysFrames = true;
        else if (command == "report")
            say("dropped " + numberText(_player->droppedFrames()));
        else
            _player->obey(command, argument);
    }

    void onNotification(std::string_view what)
    {
        if (const auto pictures = _player->pictures(); pictures != _frames.source()) {
            _stage->videoPlane()->setSource(pictures);
            _frames.setSource(pictures, {this, &Viewer::onPicture});
        }
        say(what);
        if (const auto trigger = _triggers.extract(std::string(what)))
            obey(trigger.mapped());
    }

    void onPicture()
    {
        if (const int number = _saysFrames ? readFrameNumber(_frames.picture()) : -1; number >= 0)
            say("frame " + std::to_string(number));
    }

    void say(std::string_view what) const { std::cout << what << " @ " << fixedText(_player->timeS(), 3) << std::endl; }

    std::shared_ptr<Stage> _stage = make<Stage>();
    std::shared_ptr<Window> _window;
    std::shared_ptr<Player> _player;
    PictureView _frames;
    bool _saysFrames = false;
    std::multimap<std::string, std::string> _triggers;
    Worker _input;
};

} // namespace

} // namespace viewer

int main(int count, char** arguments)
{
    std::vector<std::string> places;
    std::vector<std::string> commands;
    for (int index = 1; index < count; ++index) {
        if (arguments[index] == std::string_view("--do") && index + 1 < count)
            commands.emplace_back(arguments[++index]);
        else
            places.emplace_back(arguments[index]);
    }
    if (places.empty()) {
        std::cerr << "usage: media-viewer URL [STREAM] [--do COMMAND]...\n";
        return 2;
    }
    places.resize(2);

    DesktopLoop loop("media-viewer");
    const auto viewer = make<viewer::Viewer>(loop);
    viewer->play(places[0], places[1], commands);
    return loop.run();
}
