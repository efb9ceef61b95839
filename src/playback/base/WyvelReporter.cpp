/*
 * Turns playback events into calls on an analytics client, and keeps the labels, media
 * description, duration and play head that go with them. Calls on the client pass through one
 * guard, which skips them when there is no client and logs what they throw. An item has to be set
 * before its play, pause, seek and end events, because that resets the duration and live flag they
 * depend on. The labels and the play head are kept up to date even without a client.
 */
#include "playback/base/WyvelReporter.h"

#include "analytics/ThrummClient.h"
#include "playback/controllers/MediaData.h"
#include "playback/errors/Console.h"
#include "playback/model/ItemKinds.h"
#include "playback/model/MediaContainer.h"
#include "playback/model/PlaylistOptions.h"
#include "playback/model/SessionData.h"
#include "playback/reporting/StatsUtils.h"
#include "runtime/app/Deployment.h"
#include "runtime/base/Random.h"
#include "runtime/base/Text.h"
#include "runtime/base/UriCoding.h"

namespace playback {

using namespace analytics;

namespace {

constexpr auto VERSION_ID_LABEL = "version_id";
constexpr auto BYTES_LOADED_LABEL = "ordwyn_vantor_bd";
constexpr auto LIVE_REWIND_LABEL = "ordwyn_vantor_lr";
constexpr auto LIVE_OFFSET_LABEL = "ordwyn_vantor_lo";
constexpr auto BUMP_VERSION_LABEL = "ordwyn_vantor_bv";
constexpr auto PLAYER_VERSION_LABEL = "ordwyn_vantor_sf";
constexpr auto IDENTITY_LABEL = "ordwyn_identity";

constexpr std::string_view UNKNOWN = "unknown";
constexpr std::string_view UNDEFINED = "undefined";
constexpr std::string_view PLAYER_NAME = "pellmora";
constexpr std::string_view DEFAULT_COUNTER_NAME = "vantor.player.page";

std::string textOr(std::string_view text, std::string_view fallback)
{
    return std::string(text.empty() ? fallback : text);
}

/// Empty when the host has not given it.
std::string statsInfo(const PlaylistOptions& options, std::string_view key)
{
    return options.statsInfo[key].as<std::string>();
}

/// It holds a key, so it is never logged.
std::string collectionUrl(const PlaylistOptions& options)
{
    // An option that is empty or still holds the unset marker falls through to the deployment's
    // own collection address.
    if (!options.comscoreURL.empty() && options.comscoreURL != PlaylistOptions::UNSET_STATS_VALUE)
        return options.comscoreURL;
    const auto& deployment = runtime::Deployment::current();
    return "http://" + deployment.text("hosts.analyticsCollection")
        + "/thrummchamber/comscore?api_key=" + runtime::encodeUriComponent(deployment.text("statistics.collectionKey"));
}

Config clientConfig(const PlaylistOptions& options)
{
    const auto url = collectionUrl(options);
    Config config;
    config.set(ThrummConfigKeys::RUM_ENABLED, "false");
    config.set(ThrummConfigKeys::CS_URL, url);
    config.set(ThrummConfigKeys::THRUMM_DEVICE_ID, statsInfo(options, "deviceId"));
    // The deployment's address contains this text, so it gets a trace; an address from the options
    // gets one only if it contains it too. A random number tells apart the traces of hosts that
    // give none.
    if (runtime::contains(url, "thrummchamber")) {
        const auto trace =
            textOr(statsInfo(options, "trace"), "DORVAK_TESTING_" + runtime::numberText(runtime::randomFraction()));
        config.set(ThrummConfigKeys::THRUMM_TRACE, trace);
        logToConsole("Trace: " + trace);
    }
    return config;
}

// Works on its own copy of the text. "v2.14-rc3" becomes "2.143": the digits of a suffix are kept
// and join the last number.
std::string digitsAndPoints(std::string text)
{
    std::erase_if(text, [](char c) { return !runtime::isDigit(c) && c != '.'; });
    return text;
}

// A volume of 0.5 becomes 50.
std::int32_t percent(double volume)
{
    return runtime::toInt32(volume * 100);
}

void describeSupplier(Media& media, const SupplierList& suppliers)
{
    // Only the first supplier is described. An empty list, a null entry or a supplier without a
    // current connection gives the text "undefined" rather than an empty one.
    const auto supplier = suppliers.empty() ? nullptr : suppliers.front();
    const auto connection = supplier ? supplier->currentSupplierConnection : nullptr;
    media.setCDN(textOr(supplier ? supplier->supplier : "", UNDEFINED));
    media.setCodec(textOr(connection ? connection->encoding : "", UNDEFINED));
}

} // namespace

WyvelReporter::WyvelReporter(
    std::weak_ptr<runtime::DisplayObject> basePlayer, const PlaylistOptions& options, std::shared_ptr<Thrumm> client)
{
    // These placeholders must come before setStatsData, which overwrites the two versions only
    // when the options give them.
    _vantorLabels[BUMP_VERSION_LABEL] = UNDEFINED;
    _vantorLabels[PLAYER_VERSION_LABEL] = UNDEFINED;
    _vantorLabels[VERSION_ID_LABEL] = UNKNOWN;
    setStatsData(options);

    const auto config = clientConfig(options);
    // Without a device id even a client passed in is left unused. The labels are already filled by
    // now, so the getters still work.
    if (config.text(ThrummConfigKeys::THRUMM_DEVICE_ID).empty())
        return;

    const auto counterName = textOr(options.counterName, DEFAULT_COUNTER_NAME);
    // A type that is not recognised counts as a web application.
    const auto appType = applicationTypeFromString(options.appType).value_or(ApplicationType::Web);
    // If creation throws, the client stays null and the two guarded steps below do nothing.
    try {
        _client = client ? std::move(client)
                         : runtime::make<ThrummClient>(
                               textOr(options.appName, PLAYER_NAME), appType, counterName, basePlayer, config);
    } catch (const std::exception& failure) {
        logToConsole(std::string("Failed to create thrumm client: ") + failure.what());
    }
    introducePlayer(options);
    guarded("Failed to setCounterName: ", [&](Thrumm& thrumm) { thrumm.setCounterName(counterName); });
}

// Has to run before setMediaItem, which reads the content id set here. An identity missing from
// the new options is removed, whereas the two version labels keep their earlier values.
void WyvelReporter::setStatsData(const PlaylistOptions& options)
{
    _contentId = textOr(statsInfo(options, "parentPID"), UNKNOWN);
    _vantorLabels.erase(IDENTITY_LABEL);
    if (auto identity = statsInfo(options, "ordwynIdentity"); !identity.empty())
        _vantorLabels[IDENTITY_LABEL] = std::move(identity);
    if (!options.bumpVersion.empty())
        _vantorLabels[BUMP_VERSION_LABEL] = runtime::toLower(options.bumpVersion);
    if (!options.prependVersionInfo.empty())
        _vantorLabels[PLAYER_VERSION_LABEL] = runtime::toLower(options.prependVersionInfo);
}

void WyvelReporter::setMediaItem(const MediaContainer& container)
{
    const auto item = container.itemData ? *container.itemData : ItemData();
    const auto versionId = textOr(container.mediatorIdentifer, UNKNOWN);
    // Cleared so that setMediaLength accepts a length for the new item.
    _durationS = 0;
    _isLive = item.isLive || item.isLiveRewind;
    updateVantorLabels(&container, nullptr);
    _vantorLabels[VERSION_ID_LABEL] = versionId;
    // Without an id from the host, the first item with a version id lends it to those that follow.
    // Items A and then B are both reported under content id A, until setStatsData resets it.
    if (_contentId == UNKNOWN)
        _contentId = versionId;

    // Replaces the previous item's description. The version id is passed a second time for live
    // items only; on-demand ones pass an empty text there.
    auto& media = _currentMedia.emplace(_contentId, std::nullopt, versionId, _isLive ? versionId : "",
        ItemKinds::isAudio(item.kind) ? MediaAvType::Audio : MediaAvType::Video,
        _isLive ? ConsumptionMode::Live : ConsumptionMode::OnDemand, MediaRetrievalType::Stream);
    if (_isLive)
        media.setLength(0);
    describeSupplier(media, container.supplierData);
    tellClient("setMedia", [&](Thrumm& client) { client.setMedia(media); });
}

void WyvelReporter::playResume(double positionS)
{
    sendAvEvent("avPlayEvent", &Thrumm::avPlayEvent, positionS);
}

void WyvelReporter::pause(double positionS)
{
    sendAvEvent("avPauseEvent", &Thrumm::avPauseEvent, positionS);
}

void WyvelReporter::buffering(double positionS)
{
    sendAvEvent("avBufferEvent", &Thrumm::avBufferEvent, positionS);
}

void WyvelReporter::seek(double positionS)
{
    sendAvEvent("avSeekEvent", &Thrumm::avSeekEvent, positionS);
}

void WyvelReporter::end(double positionS)
{
    // A position of 0 stands for the end of the item. With a duration of 90, end() reports 90
    // seconds and end(42) reports 42. While no duration is known, 0 is sent as it is.
    const bool playedToEnd = runtime::toInt32(positionS) == 0 && _durationS > 0;
    sendAvEvent("avEndEvent", &Thrumm::avEndEvent, playedToEnd ? _durationS : positionS);
}

void WyvelReporter::setMediaLength(double lengthS)
{
    // The first length of at least one second holds for the whole item. After 0.5 a length of 60
    // is still accepted, but then 61 is ignored.
    if (_isLive || _durationS >= 1)
        return;
    tellClient("setMediaLength", [&](Thrumm& client) {
        client.setMediaLength(lengthS);
        // Recorded only after the client has taken it. If the call throws or there is no client,
        // the next length is tried again.
        _durationS = lengthS;
    });
}

void WyvelReporter::setMediaBitrate(double kbps)
{
    // Zero, negative and NaN rates are not sent.
    if (kbps > 0)
        tellClient("setMediaBitrate", [&](Thrumm& client) { client.setMediaBitrate(runtime::toInt32(kbps)); });
}

void WyvelReporter::setVolume(double volume)
{
    tellClient("setPlayerVolume", [&](Thrumm& client) { client.setPlayerVolume(percent(volume)); });
}

void WyvelReporter::updateVantorLabels(const MediaContainer* container, const MediaData* progress)
{
    if (container)
        _vantorLabels[LIVE_REWIND_LABEL] = container->itemData && container->itemData->isLiveRewind ? "1" : "0";
    if (progress) {
        _vantorLabels[BYTES_LOADED_LABEL] = runtime::numberText(progress->bytesLoaded);
        // The distance behind the live point: a duration of 150 and a time of 120 give 30. It is 0
        // while snapped to live, whatever the two values say.
        _vantorLabels[LIVE_OFFSET_LABEL] =
            runtime::numberText(progress->isSnappedToLive ? 0 : progress->currentDuration - progress->currentTime);
    }
}

void WyvelReporter::userAction(std::string_view actionType, std::string_view controlId, const runtime::Value& labels)
{
    // This action type changes what the client knows of the player and is not sent as a user
    // action.
    if (actionType == "WYVEL_INFO")
        return passInformation(controlId, labels);

    tellClient("userActionEvent", [&](Thrumm& client) {
        if (!labels.isRecord())
            return client.userActionEvent(actionType, controlId, _vantorLabels);
        // The extra labels go into a clone, so they belong to this one action and do not stick to
        // later events.
        auto allLabels = StatsUtils::cloneStatsLabels(_vantorLabels);
        StatsUtils::addMoreStatsLabels(allLabels, labels);
        client.userActionEvent(actionType, controlId, allLabels);
    });
}

void WyvelReporter::setPlayHeadPosition(double positionS)
{
    _playHeadPosition = runtime::toInt32(positionS);
}

void WyvelReporter::destroy()
{
    // Later calls on the client are skipped by the guard, while the getters keep their last
    // values.
    _client.reset();
}

void WyvelReporter::introducePlayer(const PlaylistOptions& options)
{
    // All the setters share one guarded call, so if one throws, those after it are skipped. The
    // log line is then just the exception's own text.
    guarded("", [&](Thrumm& client) {
        client.setPlayerName(PLAYER_NAME);
        client.setPlayerVersion(digitsAndPoints(options.prependVersionInfo));
        client.setPlayerIsPopped(false);
        client.setPlayerWindowState(WindowState::Normal);
        client.setPlayerVolume(percent(SessionData::DEFAULT_VOLUME_LEVEL));
        client.setPlayerIsSubtitled(false);
    });
}

void WyvelReporter::passInformation(std::string_view controlId, const runtime::Value& labels)
{
    // Other control ids are dropped without a word.
    if (controlId != "SUBS")
        return;
    tellClient(
        "setPlayerIsSubtitled", [&](Thrumm& client) { client.setPlayerIsSubtitled(labels["isSubtitled"].truthy()); });
}

void WyvelReporter::sendAvEvent(std::string_view name, AvEvent event, double positionS)
{
    // Stored outside the guarded call, so the play head moves even without a client. Live items
    // report 0.
    setPlayHeadPosition(_isLive ? 0 : positionS);
    // The client gets whole seconds as milliseconds: 12 becomes 12000. Multiplying by a double
    // keeps long positions from overflowing 32 bits. The labels go by modifiable reference, so
    // whatever a client changes in them stays for later events.
    tellClient(name, [&](Thrumm& client) { (client.*event)(_playHeadPosition * 1000.0, _vantorLabels); });
}

void WyvelReporter::tellClient(std::string_view operation, const ClientCall& call)
{
    guarded("Thrumm's " + std::string(operation) + " exception: ", call);
}

void WyvelReporter::guarded(std::string_view failurePrefix, const ClientCall& call)
{
    if (!_client)
        return;
    try {
        call(*_client);
    } catch (const std::exception& failure) {
        logToConsole(std::string(failurePrefix) + failure.what());
    }
}

} // namespace playback
