/*
 * Parses the input as XML and puts it to the use its root element calls for. Subtitles are shown
 * on a small stage by a model and a view, while the other kinds go through a whole base player in
 * a `Viewing`. What does not parse is dropped at once.
 */
#include "fuzz/Target.h"
#include "fuzz/Viewing.h"
#include "player/Statics.h"
#include "player/subtitles/SubtitlesModel.h"
#include "player/subtitles/SubtitlesParser.h"
#include "player/subtitles/SubtitlesView.h"
#include "runtime/data/Xml.h"
#include "support/TestDeployment.h"
#include "support/TestStage.h"

namespace fuzz {

namespace {

void showSubtitles(const runtime::XmlNode& document)
{
    support::VirtualTime clock;
    support::ScriptedHttp http;
    support::TestStage stage{clock, {160, 90}};
    const auto subtitles = player::SubtitlesParser::parse(document);
    const auto model = runtime::make<player::SubtitlesModel>();
    const auto view = stage.add<player::SubtitlesView>(model, 160, 90, 80);
    view->setCanShow(true);
    model->setSubtitles(subtitles);
    model->setTurnedOn(true);
    // The end comes before the start, so the time jumps back within each subtitle as well as
    // moving on between them.
    for (const auto& subtitle : subtitles->subtitleObjects) {
        model->updateTime(subtitle.endTime);
        model->updateTime(subtitle.startTime);
    }
    stage.runFrames();
    player::resetStatics();
}

void playAsPlaylist(std::string_view text)
{
    Viewing viewing;
    const auto url = viewing.origin.publish();
    viewing.http.answer(url, {.body = std::string(text)});
    viewing.player->setPlayOptions(url, viewing.options);
    viewing.watch();
}

// The playlist is the origin's own here, and only the selection for its item p01 comes from the
// input.
void playAsSelection(std::string_view text)
{
    Viewing viewing;
    const auto url = viewing.origin.publish();
    viewing.origin.answerSelection("p01", {.body = std::string(text)});
    viewing.player->setPlayOptions(url, viewing.options);
    viewing.watch();
}

/// An XML document, whose root says what it is used as: subtitles, a playlist, or else a media selection.
class DocumentsTarget final : public Target {
    void run(std::string_view input) override
    {
        const auto document = runtime::parseXml(input);
        if (!document)
            return;
        // The result is not needed. The call takes the parsed tree through the writer too,
        // whatever the root is.
        document->markup();
        if (document->name() == "tt")
            showSubtitles(*document);
        else if (document->name() == "playlist")
            playAsPlaylist(input);
        else
            playAsSelection(input);
    }

    // Lasts as long as the target, since each `Viewing` needs a deployment.
    support::TestDeployment _deployment;
};

} // namespace

const char* const Target::FOLDER = "documents";

std::unique_ptr<Target> Target::create()
{
    return std::make_unique<DocumentsTarget>();
}

} // namespace fuzz
