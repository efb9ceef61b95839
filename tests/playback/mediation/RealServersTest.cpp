#include "playback/errors/InternalErrorEvent.h"
#include "playback/fixtures/Media.h"
#include "playback/mediation/MediationProvider.h"
#include "playback/model/MediaContainerUtils.h"
#include "playback/playlist/PlaylistLoader.h"
#include "playback/playlist/PlaylistProvider.h"
#include "playback/validation/ValidatedMediaContainerProvider.h"
#include "playback/validation/ValidationProfiles.h"
#include "runtime/base/Text.h"
#include "support/Origin.h"
#include "support/RealTime.h"
#include "support/TestDeployment.h"
#include "support/TestServer.h"
#include "support/Trace.h"

#include <gmock/gmock.h>

namespace playback {

namespace {

using namespace fixtures;
using namespace testing;
using runtime::make;

class RealServers : public Test {
protected:
    /// "ok", or the error's code.
    std::string await(runtime::EventDispatcher& source, std::string_view success)
    {
        support::Trace trace;
        source.addEventListener(success, trace.listener([&] { trace.add("ok"); }));
        source.addEventListener(
            "error", trace.listener([&](const InternalErrorEvent& error) { trace.add(std::to_string(error.code())); }));
        return time.waitFor([&] { return !trace.lines().empty(); }) ? trace.lines().front() : "nothing";
    }

    std::string select(const std::string& urlTemplate, MediaContainer& item)
    {
        support::Trace trace;
        const auto provider = make<MediationProvider>(MediationProfile{urlTemplate, "", make<MediaParser>()});
        provider->addEventListener(MediationEvent::SUCCESS,
            trace.listener([&](const MediationEvent& event) { item.supplierData = event.suppliers(); }));
        provider->requestMediation(MediaContainerUtils::createMediationProviderRequestData(item));
        return await(*provider, MediationEvent::SUCCESS);
    }

    support::RealTime time;
};

TEST_F(RealServers, TheServerSeesTheIdEscapedAndTheProofOfTheRawId)
{
    const support::TestDeployment deployment;
    support::TestServer server;
    server.serve("/s/p01/*", {.status = 403, .body = selectionErrorXml("geolocation")});
    server.serve("/s/a*", {.status = 500});

    EXPECT_EQ(select(server.url("/s/{id}{filter}/?x=1"), *container({"p01"})), "1019");
    EXPECT_EQ(select(server.url("/s/{id}{filter}/?x=1"), *container({"a/b?c"})), "1026");

    EXPECT_THAT(server.targets(),
        ElementsAre("/s/p01/atk/0f4fb9142ba9b76c17c0bea211553cecfca39620/asn/1/",
            "/s/a%2Fb%3Fc/atk/fe3827834ae66ad7551ab9bc38175564fbb5aff4/asn/1/"));
}

TEST_F(RealServers, EverySampleOfTheOriginIsSelectedAndPassesValidationWhole)
{
    const support::Origin origin;
    auto deployment = runtime::Deployment::fromFile(origin.deploymentPath());
    const runtime::Replacement<runtime::Deployment> installed(deployment);

    const std::pair<std::string_view, std::string_view> samples[] = {
        {"progressive", "plain"},
        {"mp3", "plain"},
        {"rtmp", "rtmp rtmp"},
        {"rtmp-live", "rtmp rtmp"},
        {"adaptive", "hds"},
        {"adaptive-live", "hds"},
        {"failover", "rtmp rtmp"},
        {"playlist", "plain hds"},
        {"sync-progressive", "plain"},
        {"sync-rtmp", "rtmp rtmp"},
        {"sync-adaptive", "hds"},
    };
    for (const auto& [sample, expected] : samples) {
        SCOPED_TRACE(sample);
        const auto playlist = make<PlaylistProvider>(make<PlaylistLoader>(std::make_shared<PlaylistOptions>()));
        playlist->loadPlaylist(origin.playlistUrl(sample));
        ASSERT_EQ(await(*playlist, PlaylistProviderEvent::PLAYLIST_LOAD_COMPLETE), "ok");

        std::vector<std::string> formats;
        for (const auto& item : playlist->mediaContainers()) {
            ASSERT_EQ(select(origin.mediationUrl(), *item), "ok");
            const auto selected = ladders(item->supplierData);
            const auto validation = make<ValidatedMediaContainerProvider>(make<SingleValidationProfile>());
            if (item->supplierData.size() > 1)
                validation->setProfile(make<DefaultVideoValidationProfile>());
            validation->validate(*item);
            EXPECT_EQ(ladders(item->supplierData), selected);

            for (const auto& supplier : item->supplierData)
                formats.push_back(supplier->supplierConnections.front()->transferFormat);
        }
        EXPECT_EQ(runtime::join(formats, " "), expected);
    }
}

} // namespace

} // namespace playback
