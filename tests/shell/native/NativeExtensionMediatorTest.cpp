#include "shell/fixtures/Device.h"

namespace shell {
namespace {

using namespace testing;

using NativeExtension = Device;

TEST(NativeExtensionWithoutAPart, AnswersItsDefaults)
{
    support::TestDeployment deployment;
    const auto device = runtime::make<NativeExtensionMediator>();
    device->showNotificationBar("title");
    EXPECT_EQ(device->getOSNumber(), -1);
    EXPECT_EQ(device->getConnectionType(), "unknown");
    EXPECT_EQ(device->getModelName() + device->getLaunchParameters(), "");
    EXPECT_FALSE(device->isMainProfileSupported() || device->requestAudioFocus());
}

TEST_F(NativeExtension, PassesStatusesOnALaterTurnUntilItIsDestroyed)
{
    device->addEventListener(runtime::NativeStatusEvent::STATUS,
        story.listener(
            [&](const runtime::NativeStatusEvent& status) { story.add(status.code() + " " + status.level()); }));
    native.report("ANY", "warning");
    EXPECT_THAT(story.take(), IsEmpty());
    clock.settle();
    EXPECT_THAT(story.take(), ElementsAre("ANY warning"));

    // This status is still waiting when the mediator is destroyed, so it must be dropped and not
    // delivered late.
    native.report("LATE");
    device->destroy();
    // Empties the record, so that the last expectation speaks of cast() alone: after destroy() it
    // must not reach the native side.
    native.takeCalls();
    device->cast(1);
    clock.settle();
    EXPECT_THAT(story.take(), IsEmpty());
    EXPECT_THAT(native.calls(), IsEmpty());
}

TEST_F(NativeExtension, FillsInWhatTheDialogsShow)
{
    // Four calls lead to three native ones, because an empty text shows no notification.
    device->showNotificationBar("");
    device->showNotificationBar("News");
    device->showNativeOptionsMenu();
    device->showNativeOptionsMenu("mailto:a@b");
    EXPECT_THAT(native.calls(),
        ElementsAre(R"(displayNotificationBar("Ordwyn Media Player", "News"))",
            R"(ShowOptionsDialog(["Privacy and Cookies", "Terms of Use"], )"
            R"(["http://www.ordwyn.localhost/privacy/", "http://www.ordwyn.localhost/terms/"]))",
            AllOf(HasSubstr(R"("Report a bug"])"),
                EndsWith(R"("mailto:a@b?subject=Ordwyn%20Media%20Player%201.0.0%20Acme%20slate%20one%204.4.2"]))"))));
}

TEST_F(NativeExtension, JudgesTheDevice)
{
    native.answer("getStatusBarHeight", 25);
    // The native height stays 25 throughout, so a 0 comes from the mediator's own judgement of
    // maker and level.
    for (const auto& [maker, level, height] : {std::tuple{"amazon", 11, 25}, {"Acme", 10, 0}, {"Amazon", 19, 0}}) {
        native.answer("GetManufacturerName", maker);
        native.answer("GetOsNumber", level);
        EXPECT_EQ(device->getStatusBarHeight(), height) << maker;
    }

    // Relies on the loop's last answers, "Amazon" and 19, which still stand here and select the
    // kindle policy path.
    ApplicationDefaults::init(device->isDeviceAmazon(), *application, *device);
    EXPECT_THAT(ApplicationDefaults::POLICY_FILE_URL, EndsWith("/1.0.0/kindle/policy.json"));
    EXPECT_EQ(ApplicationDefaults::MORE_STORE_URL, "amzn://apps/android?asin=B000000000&showAll=1");

    // A native call that fails reads as false and does not throw at the caller.
    native.fail("isMainProfileSupported");
    EXPECT_FALSE(device->isMainProfileSupported());
}

} // namespace
} // namespace shell
