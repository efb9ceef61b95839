#include "player/texts/TranslationManager.h"

#include "player/fixtures/PlayerTest.h"
#include "player/texts/Copy.h"
#include "player/texts/Locale.h"

using namespace player;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

struct Translations : PlayerTest {
    Translations()
    {
        manager->addEventListener(runtime::Event::COMPLETE,
            trace.listener([this] { trace.add("complete at " + runtime::numberText(runtime::uptimeMs())); }));
    }

    const std::shared_ptr<TranslationManager> manager = runtime::make<TranslationManager>();
};

TEST_F(Translations, EnglishAndInvalidCodesFetchNothingAndCompleteAtOnce)
{
    for (const auto* lang : {"en-GB", "en", "", "pt_BR", "zh-Hant-TW", "../x"}) {
        manager->init("", lang);
        EXPECT_THAT(trace.take(), ElementsAre("complete at 0")) << lang;
        EXPECT_EQ(Locale::code(), "en");
    }
    EXPECT_THAT(http.urls(), IsEmpty());
}

TEST_F(Translations, OneFileIsFetchedAndItsKnownTextsApply)
{
    const auto url = "http://static.ordwyn.localhost/dorvak/translations/vantor/cy.xml";
    http.answer(
        url, {.body = R"(<t xmlns="urn:t"><message name="tryAgain">old</message><message name="other">x</message>
        <message name="tryAgain"> Ceisio eto </message><message name="play"> </message>
        <message name="audioToolTipVolume11">Un ar ddeg</message></t>)"});

    manager->init("", "cy-GB");
    clock.advance(5s);

    EXPECT_THAT(http.urls(), ElementsAre(url));
    EXPECT_THAT(trace.lines(), ElementsAre("complete at 0"));
    EXPECT_EQ(Copy::tryAgain(), "Ceisio eto");
    EXPECT_EQ(Copy::play(), "Play");
    EXPECT_EQ(Copy::getVolumeCopy(11), "Un ar ddeg");
    EXPECT_EQ(Copy::getVolumeCopy(12), "");
}

TEST_F(Translations, AFailureKeepsEnglishButNotItsDirection)
{
    for (const auto& answer : {support::HttpAnswer::silence(), {.body = "<broken>"}, {.status = 404}}) {
        http.answer("http://h/ar.xml", answer);
        manager->init("http://h/{lang}.xml", "ar");
        clock.advance(10s);
    }

    EXPECT_THAT(trace.lines(), ElementsAre("complete at 2000", "complete at 12000", "complete at 20000"));
    EXPECT_EQ(Copy::tryAgain(), "Try again");
    EXPECT_TRUE(Locale::isRightToLeft());
}

} // namespace
