/*
 * Implements the shell's interface to native features by forwarding to a MediaPlayerExtension that
 * it creates and holds. Most methods only pass their arguments on; the rest add what the shell
 * knows, such as the application name, the log tag, menu links or rules for particular devices.
 * Status events travel the other way, from the extension through relay() to this object's
 * listeners. The methods use _extension without a null test, so onCreated() must have run before
 * any of them.
 */
#include "shell/native/NativeExtensionMediator.h"

#include "runtime/app/Application.h"
#include "runtime/app/Deployment.h"
#include "runtime/base/Text.h"
#include "runtime/base/UriCoding.h"
#include "shell/native/MediaPlayerExtension.h"
#include "shell/utils/ApplicationDefaults.h"

namespace shell {

namespace {

// The bound is inclusive, and the -1 that getOSNumber() gives without a context falls below it.
constexpr double FIRST_API_LEVEL_WITH_STATUS_BAR = 11;

} // namespace

// The extension is made before the listener is added, so status events sent while it is being
// created are not relayed.
void NativeExtensionMediator::onCreated()
{
    INativeExtensionMediator::onCreated();
    _extension = runtime::make<MediaPlayerExtension>();
    _extension->addEventListener(runtime::NativeStatusEvent::STATUS, relay());
}

// The native calls must come before _extension->destroy(), because without a context they would be
// dropped silently. The extension object itself is kept, so later calls still reach it and get its
// defaults.
void NativeExtensionMediator::destroy()
{
    relinquishAudioFocus();
    aquireWakeLock();
    removeNotificationBar();
    _extension->destroy();
}

void NativeExtensionMediator::takeUserToStore(std::string_view url)
{
    _extension->takeUserToMarket(url);
}

// Passing no button texts leaves the wording to the native part.
void NativeExtensionMediator::createNativePrompt(std::string_view title, std::string_view message, int buttons)
{
    _extension->createUserPrompt(title, message, buttons, std::nullopt, std::nullopt);
}

std::string NativeExtensionMediator::getLaunchParameters()
{
    return _extension->getLaunchParameters();
}

// An empty text or application name makes this a no-op: a bar that already shows stays as it is,
// and only removeNotificationBar() asks for its removal.
void NativeExtensionMediator::showNotificationBar(std::string_view text)
{
    const auto header = runtime::ApplicationDescriptor::current().name;
    if (!header.empty() && !text.empty())
        _extension->displayNotificationBar(header, text);
}

void NativeExtensionMediator::removeNotificationBar()
{
    _extension->removeNotificationBar();
}

void NativeExtensionMediator::cast(double timeIndex)
{
    _extension->showCastDialog(timeIndex);
}

bool NativeExtensionMediator::requestAudioFocus()
{
    return _extension->requestAudioFocus();
}

void NativeExtensionMediator::relinquishAudioFocus()
{
    _extension->relinquishAudioFocus();
}

void NativeExtensionMediator::setRemoteControlPlaybackState(std::string_view state)
{
    _extension->setRemoteControlPlaybackState(state);
}

void NativeExtensionMediator::initRemoteControlPlaybackControls(bool isLive)
{
    _extension->initRemoteControlPlaybackControls(isLive);
}

// The shell supplies no holding image, so the second argument is empty.
void NativeExtensionMediator::setRemoteControlMetaData(std::string_view playlistTitle)
{
    _extension->setRemoteControlMetaData(playlistTitle, "");
}

double NativeExtensionMediator::getOSNumber()
{
    return _extension->getOSNumber();
}

void NativeExtensionMediator::log(std::string_view message)
{
    _extension->log(ApplicationDefaults::LOG_TAG, message);
}

void NativeExtensionMediator::hideSystemNavigationBar()
{
    _extension->hideSystemNavigationBar();
}

void NativeExtensionMediator::aquireWakeLock()
{
    _extension->acquireWakeLock();
}

bool NativeExtensionMediator::hasHardwareButtons()
{
    return _extension->hasHardwareButtons();
}

// Lower-cased, so compare with lower-case names: "Model-X1" comes back as "model-x1".
// getManufacturerName() keeps its case.
std::string NativeExtensionMediator::getModelName()
{
    return runtime::toLower(_extension->getModelName());
}

std::string NativeExtensionMediator::getOSVersion()
{
    return _extension->getOSVersion();
}

std::string NativeExtensionMediator::getManufacturerName()
{
    return _extension->getManufacturerName();
}

void NativeExtensionMediator::setWindowFocusListener(bool enabled)
{
    _extension->setWindowFocusListener(enabled);
}

// Labels and links are paired by index, so each label added needs its link at the same place. An
// empty feedbackOption gives two entries, any other gives three.
void NativeExtensionMediator::showNativeOptionsMenu(std::string_view feedbackOption)
{
    const auto& deployment = runtime::Deployment::current();
    std::vector<std::string> labels{"Privacy and Cookies", "Terms of Use"};
    std::vector<std::string> links{deployment.text("links.privacy"), deployment.text("links.terms")};
    if (!feedbackOption.empty()) {
        labels.emplace_back("Report a bug");
        // The subject contains spaces, so it is encoded before it joins the query. feedbackOption
        // must not have a query already, since "?" is always added.
        links.push_back(std::string(feedbackOption) + "?subject=" + runtime::encodeUri(bugReportSubject()));
    }
    _extension->showOptionsDialog(labels, links);
}

// The model appears in lower case here because it comes from this class's getModelName().
std::string NativeExtensionMediator::bugReportSubject()
{
    return runtime::join({"Ordwyn Media Player", ApplicationDefaults::APP_VERSION, getManufacturerName(),
                             getModelName(), getOSVersion()},
        " ");
}

// The level is tested first, so the manufacturer is asked for only from 11 up. Level 10 gives 0 at
// once; level 11 on a device of another make gives the native height.
double NativeExtensionMediator::getStatusBarHeight()
{
    const bool hasStatusBar = getOSNumber() >= FIRST_API_LEVEL_WITH_STATUS_BAR && !isDeviceAmazon();
    return hasStatusBar ? _extension->getStatusBarHeight() : 0;
}

// An exact, case-sensitive match; an empty name, as given without a context, counts as another
// make.
bool NativeExtensionMediator::isDeviceAmazon()
{
    return getManufacturerName() == "Amazon";
}

// The duration is cut to a 32-bit integer because the extension takes the playlist length as an
// int, while progress stays a double.
void NativeExtensionMediator::storeResumeTime(std::string_view playbackStorageURL, double progress, double duration,
    std::string_view playlist, const std::optional<std::string>& vpid, std::string_view actionType)
{
    _extension->storeInPickupProvider(
        playbackStorageURL, progress, runtime::toInt32(duration), playlist, vpid, actionType);
}

void NativeExtensionMediator::showSystemNavigationBar()
{
    _extension->showSystemNavigationBar();
}

bool NativeExtensionMediator::isMainProfileSupported()
{
    return _extension->isMainProfileSupported();
}

std::string NativeExtensionMediator::getDeviceChipset()
{
    return _extension->getChipSet();
}

bool NativeExtensionMediator::checkInstalledPackage(std::string_view id)
{
    return _extension->checkInstalledPackage(id);
}

void NativeExtensionMediator::launchApplication(std::string_view packageID)
{
    _extension->launchApplication(packageID);
}

// Gives "unknown" when the extension has no context.
std::string NativeExtensionMediator::getConnectionType()
{
    return _extension->getConnectionType();
}

} // namespace shell
