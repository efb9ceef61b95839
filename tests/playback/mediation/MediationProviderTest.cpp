#include "playback/mediation/MediationProvider.h"

#include "playback/connection/ConnectionProvider.h"
#include "playback/errors/InternalErrorEvent.h"
#include "playback/fixtures/Media.h"
#include "playback/mediation/ReAuthMonitor.h"
#include "playback/validation/ValidatedMediaContainerProvider.h"
#include "playback/validation/ValidationProfiles.h"
#include "support/ScriptedHttp.h"
#include "support/TestDeployment.h"
#include "support/Trace.h"
#include "support/VirtualTime.h"

#include <gmock/gmock.h>

namespace playback {

namespace {

using namespace fixtures;
using namespace testing;
using runtime::make;
using support::HttpAnswer;

const MediationProviderRequestData ITEM = {.vpid = "p01"};
const MediationProviderRequestData TOKEN_ITEM = {
    .tobrinRequestProperties = {
        {.application = "live", .identifier = "mp4:a&b {kind}", .server = "s.example", .tokenIssuer = "allowUk"}}};

HttpAnswer renewable(const std::string& auth = "a=1")
{
    return {.body = selectionXml(
                {{.name = "akamai", .bitrates = {800}, .auth = auth, .authSeconds = 3600}}, "captions.xml")};
}

class Mediation : public Test {
protected:
    Mediation() { use({std::string(MEDIATION_URL), "http://saml.test/{ID}\\/", make<MediaParser>()}); }

    void use(MediationProfile profile)
    {
        provider = make<MediationProvider>(std::move(profile));
        on("error", [this](const InternalErrorEvent& error) { trace.add(std::to_string(error.code())); });
        on("onMediationCaptionsSuccess", [this](const MediationEvent& event) { trace.add(event.text()); });
        on("onMediationTobrinSuccess", [this](const MediationEvent& event) { trace.add("token " + event.text()); });
        on("onMediationSuccess",
            [this](const MediationEvent& event) { trace.add("media " + ladders(event.suppliers())); });
        trace.watch(*provider, {"onReAuthSuccess"});
    }

    void on(std::string_view type, auto function) { provider->addEventListener(type, trace.listener(function)); }
    void serve(HttpAnswer answer) { http.answerPrefix("http://", std::move(answer)); }

    std::vector<std::string> outcomeOf(HttpAnswer answer, const MediationProviderRequestData& request = ITEM)
    {
        serve(std::move(answer));
        provider->requestMediation(request);
        time.advance(30s);
        return trace.take();
    }

    support::VirtualTime time;
    support::ScriptedHttp http;
    support::TestDeployment deployment;
    support::Trace trace;
    std::shared_ptr<MediationProvider> provider;
};

TEST_F(Mediation, OnlyTheSamlRequestCarriesTheCeilingAndTheToken)
{
    const std::string proof = "/atk/0f4fb9142ba9b76c17c0bea211553cecfca39620/asn/1/";
    outcomeOf({}, {.vpid = "p01", .ceiling = 1500});
    outcomeOf({}, {.vpid = "p01", .samltoken = "a+b&c=", .ceiling = 1.5});
    outcomeOf({}, {.vpid = "p01", .samltoken = "t", .ceiling = 0});

    EXPECT_THAT(http.urls(),
        ElementsAre("http://select.ordwyn.localhost/s/p01" + proof,
            "http://saml.test/p01/ceiling/1.5" + proof + "?saml_auth=a%2Bb%26c%3D",
            "http://saml.test/p01" + proof + "?saml_auth=t"));
}

TEST_F(Mediation, ATokenIssuingItemGetsATokenInPlaceOfMedia)
{
    auto withSaml = TOKEN_ITEM;
    withSaml.samltoken = "t";

    EXPECT_THAT(outcomeOf({.body = tokenXml("a=1&b=2")}, TOKEN_ITEM), ElementsAre("token a=1&b=2"));
    EXPECT_THAT(outcomeOf({.body = tokenXml("")}, withSaml), ElementsAre("media "));
    EXPECT_THAT(http.urls(),
        AllOf(SizeIs(2),
            Each("http://token.ordwyn.localhost/pickwell/4/tobrin/"
                 "?server=s.example&identifier=mp4%3Aa%26b%20%7Bkind%7D&kind=null&application=live")));
}

TEST_F(Mediation, ARequestThatCannotBeFormedFailsAtOnce)
{
    provider->requestMediation(std::nullopt);
    provider->requestMediation({{.vpid = "."}});
    provider->requestMediation({{.vpid = ".."}});
    use({.mediaParser = make<MediaParser>()});
    provider->requestMediation(ITEM);
    use({.customMediationString = std::string(MEDIATION_URL)});
    provider->requestMediation(TOKEN_ITEM);

    EXPECT_THAT(trace.lines(), ElementsAre("1027", "1033", "1033", "1033", "1027"));
    time.settle();
    EXPECT_THAT(http.urls(), IsEmpty());
}

TEST_F(Mediation, EachFailureIsOneCodeAndARenewalsFailureIsAWarning)
{
    struct Case {
        HttpAnswer answer;
        std::string code;
        std::string tokenCode;
    };
    const Case cases[] = {
        {{.status = 403, .body = selectionErrorXml("geolocation")}, "1019", "1016"},
        {{.status = 404, .body = selectionErrorXml("notavailable")}, "1021", "1013"},
        {{.body = "<s><media><connection/></media><error id='notukerror'/></s>"}, "1016", "1015"},
        {{.body = selectionErrorXml("Geolocation")}, "1016", "1016"},
        {{.status = 403, .body = "<s><x:error xmlns:x='urn:other' id='forbidden'/></s>"}, "1026", "1026"},
        {{.status = 500}, "1026", "1026"},
        {{.body = "no XML"}, "1026", "1026"},
        {HttpAnswer::silence(), "1026", "1026"},
    };
    for (const auto& [answer, code, tokenCode] : cases) {
        SCOPED_TRACE(answer.body);
        EXPECT_THAT(outcomeOf(answer), ElementsAre(code));
        EXPECT_THAT(outcomeOf(answer, TOKEN_ITEM), ElementsAre(tokenCode));

        outcomeOf(renewable());
        serve(answer);
        time.advance(5h);
        EXPECT_THAT(trace.take(), ElementsAre("1030"));
    }
}

TEST_F(Mediation, AParserThatFailsGivesItsOwnCodes)
{
    struct ChoosyParser final : IMediaParser {
        MediaParserResult parseMedia(const runtime::XmlNode& document) override
        {
            return std::exchange(accepts, false) ? make<MediaParser>()->parseMedia(document)
                                                 : throw std::runtime_error("no");
        }
        bool accepts = true;
    };
    use({std::string(MEDIATION_URL), "", make<ChoosyParser>()});

    outcomeOf(renewable());
    time.advance(1h);
    EXPECT_THAT(outcomeOf(renewable()), ElementsAre("1029", "1028"));
}

TEST_F(Mediation, ARenewalReachesThePlayingConnectionOfEitherFamily)
{
    const auto answerWith = [](const std::string& auth) {
        return HttpAnswer{
            .body = selectionXml({{.name = "akamai_hds", .format = "hds", .auth = "hds-" + auth, .authSeconds = 3600},
                {.name = "akamai", .auth = "rtmp-" + auth, .authSeconds = 3600}})};
    };
    const auto item = container({});
    const auto connections = make<ConnectionProvider>();
    on("onMediationSuccess", [&](const MediationEvent& event) { item->supplierData = event.suppliers(); });
    on("onReAuthSuccess",
        [&](const MediationEvent& event) { connections->updateMediaWithReAuthResponse(event.suppliers()); });
    outcomeOf(answerWith("old"));
    make<ValidatedMediaContainerProvider>(make<DefaultVideoValidationProfile>())->validate(*item);
    connections->setFilteredMediaContainer(item);
    const auto playing = connections->requestSupplierConnection();
    ASSERT_EQ(item->currentSupplierData->supplier, "akamai_hds");

    serve(answerWith("new"));
    time.advance(1h);

    ASSERT_THAT(http.urls(), SizeIs(2));
    EXPECT_EQ(http.urls()[1], http.urls()[0]);
    EXPECT_EQ(playing->authString, "hds-new");
    EXPECT_FALSE(connections->didCurrentSupplierFailReAuth());
    connections->cdnFailOver();
    EXPECT_EQ(item->currentSupplierData->currentSupplierConnection->authString, "rtmp-new");
    EXPECT_FALSE(connections->didCurrentSupplierFailReAuth());
}

TEST_F(Mediation, RenewalsRepeatAndWaitWhileDisabled)
{
    EXPECT_THAT(outcomeOf(renewable()), ElementsAre("captions.xml", "media akamai 800"));
    time.advance(2h);
    EXPECT_THAT(trace.take(), ElementsAre("onReAuthSuccess", "onReAuthSuccess"));

    provider->setEnabled(false);
    time.advance(5h);
    EXPECT_THAT(http.urls(), SizeIs(3));
    provider->setEnabled(true);
    provider->setEnabled(true);
    time.settle();
    EXPECT_THAT(http.urls(), SizeIs(4));
}

TEST_F(Mediation, AFinishedItemIsNeverRenewed)
{
    const auto expectSilence = [&](std::string_view when) {
        trace.take();
        http.forgetRequests();
        provider->setEnabled(true);
        time.advance(5h);
        EXPECT_THAT(trace.lines(), IsEmpty()) << when;
        EXPECT_THAT(http.urls(), IsEmpty()) << when;
    };

    outcomeOf(renewable());
    provider->destroyReAuthMonitor();
    expectSilence("timed");

    outcomeOf(renewable());
    provider->setEnabled(false);
    time.advance(1h);
    provider->destroyReAuthMonitor();
    expectSilence("queued");

    outcomeOf(renewable());
    provider->setEnabled(false);
    time.advance(1h);
    provider->setEnabled(true);
    provider->destroyReAuthMonitor();
    expectSilence("under way");

    on("onMediationSuccess", [this] { provider->destroyReAuthMonitor(); });
    outcomeOf(renewable());
    expectSilence("ended by a listener");
}

TEST_F(Mediation, ANewRequestAbandonsTheOldOneEvenFromInsideItsAnswer)
{
    serve(renewable());
    http.answerPrefix(selectionPrefix("p02"), {.body = selectionXml({{"next", {400}}})});
    on("onMediationCaptionsSuccess", [this] { provider->requestMediation({{.vpid = "p02"}}); });
    provider->requestMediation(ITEM);
    provider->requestMediation(ITEM);
    time.advance(5h);

    EXPECT_THAT(trace.lines(), ElementsAre("captions.xml", "media next 400"));
}

TEST_F(Mediation, AListenerMayDropTheProvider)
{
    for (const auto& answer : {renewable(), HttpAnswer{.status = 500}, HttpAnswer::silence()}) {
        use({std::string(MEDIATION_URL), "", make<MediaParser>()});
        for (const auto type : {"onMediationCaptionsSuccess", "error"})
            on(type, [this] { runtime::release(provider); });

        EXPECT_THAT(outcomeOf(answer), SizeIs(1));
        EXPECT_EQ(http.pending(), 0U);
    }
}

TEST(ReAuthMonitorTest, FallsDueInTheLastTenthOfAnAuthorisationThatIsWorthRenewing)
{
    constexpr auto NEVER = -1;
    const std::string far = "2015-07-15";
    struct Case {
        std::vector<double> offsets;
        std::vector<std::string> mediaEnds;
        double draw;
        int dueSeconds;
    };
    const Case cases[] = {
        {{3600}, {far}, 0, 3240},
        {{3600}, {far}, 0.5, 3420},
        {{7200, 3600}, {far}, 0.999, 3600},
        {{3600}, {"2015-06-15T14:20:00+01:00"}, 0, 3240},
        {{3600}, {"2015-06-15T13:19:00Z"}, 0, NEVER},
        {{3600}, {"soon"}, 0, NEVER},
        {{3600}, {}, 0, NEVER},
        {{1300}, {far}, 0.999, NEVER},
        {{1e7}, {far}, 0, NEVER},
        {{runtime::INFINITE}, {far}, 0, NEVER},
    };
    for (const auto& [offsets, mediaEnds, draw, dueSeconds] : cases) {
        support::VirtualTime time;
        support::Trace trace;
        const auto monitor = make<ReAuthMonitor>();
        monitor->addEventListener(
            "onRequestReauthorisation", trace.listener([&] { trace.add(runtime::numberText(time.now() / 1s)); }));
        time.setRandom({draw});
        monitor->update({offsets, {"2015-06-15T13:00:00Z"}, mediaEnds});
        time.advance(24h);

        EXPECT_EQ(
            trace.lines(), dueSeconds == NEVER ? std::vector<std::string>() : std::vector{std::to_string(dueSeconds)})
            << offsets[0];
        EXPECT_TRUE(time.idle());
    }
}

} // namespace

} // namespace playback
