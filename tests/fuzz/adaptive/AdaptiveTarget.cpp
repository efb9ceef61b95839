/*
 * Feeds one input to an adaptive player as the replies of its server. The input is cut at the
 * separator, and each request takes the next piece, whatever address it asks for. The player is
 * then driven through loading, playing and a seek on virtual time.
 */
#include "fuzz/Target.h"
#include "runtime/base/Text.h"
#include "runtime/media/adaptive/AdaptivePlayer.h"
#include "runtime/media/adaptive/MediaElement.h"
#include "runtime/media/adaptive/MediaFactory.h"
#include "runtime/media/adaptive/MediaResource.h"
#include "support/ScriptedHttp.h"
#include "support/ScriptedMedia.h"
#include "support/VirtualTime.h"

namespace fuzz {

using namespace runtime;

namespace {

/// Plays from a server that answers each request with the next document of the input: manifests, bootstraps and
/// fragments, in the order in which they are asked for.
class AdaptiveTarget final : public Target {
    void run(std::string_view input) override
    {
        support::VirtualTime clock;
        support::ScriptedMedia media;
        support::ScriptedHttp http;
        const auto documents = split(input, SEPARATOR);
        auto next = documents.begin();
        // The handler holds `next` and `documents` by reference, so both must outlive the
        // requests. With two documents, the third request is left without a reply.
        http.respond("", [&](const HttpRequest&) {
            return next == documents.end() ? support::HttpAnswer::silence()
                                           : support::HttpAnswer{.body = *next++, .delay = 50ms};
        });

        MediaFactory factory;
        factory.addItem("manifest", std::make_shared<ManifestLoader>());
        const auto player = make<AdaptivePlayer>();
        player->setMedia(factory.createMediaElement(std::make_shared<MediaResource>("http://cdn/a/index.f4m?token")));
        clock.advance(500ms);
        // Replies take 50 ms each, so at most ten that wait on one another fit into the time
        // allowed for loading.
        if (player->state() != AdaptivePlayer::State::Ready)
            return;

        player->play();
        clock.advance(3s);
        player->seek(player->duration() / 2);
        clock.advance(3s);
    }
};

} // namespace

const char* const Target::FOLDER = "adaptive";

std::unique_ptr<Target> Target::create()
{
    return std::make_unique<AdaptiveTarget>();
}

} // namespace fuzz
