/*
 * Checks and cleans each analytics call, then repeats it on the delegates that the constructor
 * obtained from the factory. Calls run their work inside guard(), so a throw ends that call early
 * and leaves it only in debug mode. Settings go through forward(), while events first pass
 * completeLabels() and then forwardEvent(). The order of calls matters: a counter name must be set
 * before setMedia(), and a media must be held before an av event. Flags for the counter name, the
 * foreground state and running media carry this order from one call to the next.
 */
#include "analytics/ThrummClient.h"

#include "analytics/ThrummLabelKeys.h"
#include "analytics/delegates/ComScoreDelegate.h"
#include "analytics/delegates/RumDelegate.h"
#include "analytics/delegates/SpringDelegate.h"
#include "runtime/base/Log.h"
#include "runtime/base/Number.h"
#include "runtime/base/Text.h"

#include <algorithm>

namespace analytics {

namespace {

// The order sets the priority: the client's defaults come first, then those of the delegates, and
// the caller's settings last so that they win.
Config collate(const Config& given)
{
    auto config = ThrummClient::getDefaultConfig();
    config.overrideWith(ComScoreDelegate::getDefaultConfig());
    config.overrideWith(RumDelegate::getDefaultConfig());
    config.overrideWith(SpringDelegate::getDefaultConfig());
    config.overrideWith(given);
    return config;
}

// Rewords the failure of cacheModeFromString() so that it names the setting and quotes the value.
// checkConfig() calls it for the throw alone, and the constructor calls it again for the result.
ThrummCacheMode configuredCacheMode(const Config& config)
{
    const auto text = config.find(ThrummConfigKeys::THRUMM_CACHE_MODE);
    try {
        return cacheModeFromString(text);
    } catch (const ArgumentError&) {
        throw ArgumentError(quoting("Invalid configuration for ThrummConfigKeys.THRUMM_CACHE_MODE:", text));
    }
}

// Trims only for the test. A name such as " tv " passes and is forwarded with its spaces, while "
// " is refused.
void requireText(std::string_view text, std::string_view complaint)
{
    if (runtime::trim(text).empty())
        throw ArgumentError(quoting(complaint, text));
}

} // namespace

// Delegates are called in the order of their map keys, so "csd" comes before "rum" and "rum"
// before "spring". If one throws, those before it have already acted and those after it are not
// called.
template <class Operation, class... Arguments>
void ThrummClient::forward(Operation operation, const Arguments&... arguments)
{
    for (const auto& [key, delegate] : _delegates)
        std::invoke(operation, *delegate, arguments...);
}

// The labels come before the pack here so that the pack can be deduced, but they are passed to the
// delegate as its last argument. Event methods must therefore take their labels last.
template <class Operation, class... Arguments>
void ThrummClient::forwardEvent(Operation operation, const Labels& labels, const Arguments&... arguments)
{
    for (const auto& [key, delegate] : _delegates) {
        // A delegate writes into the labels, and the next one must not see that.
        auto ownLabels = labels;
        std::invoke(operation, *delegate, arguments..., ownLabels);
    }
}

// Tests for a media before it completes the labels, so an event refused for want of one leaves the
// caller's map unchanged.
template <class Operation, class... Arguments>
void ThrummClient::forwardAvEvent(
    std::string_view eventName, Operation operation, Labels& labels, const Arguments&... arguments)
{
    requireMedia();
    forwardEvent(operation, completeLabels(eventName, labels), arguments...);
}

Config ThrummClient::getDefaultConfig()
{
    return {{ThrummConfigKeys::THRUMM_ENABLED, "true"}, {ThrummConfigKeys::THRUMM_DEBUG, "0"},
        {ThrummConfigKeys::THRUMM_CACHE_MODE, "offline"}};
}

// The debug level is read from the caller's configuration, because the base class is built before
// the defaults are merged. Outside debug mode a failed setup leaves a usable object with no
// delegates and no cache mode. In debug mode the exception leaves the constructor, so no object
// exists.
ThrummClient::ThrummClient(std::string_view appName, std::optional<ApplicationType> appType,
    std::string_view startCounterName, DisplayContext context, const Config& config,
    std::shared_ptr<ThrummDelegateFactory> delegateFactory,
    std::shared_ptr<ThrummDeviceDataProvider> deviceDataProvider)
    : NameCleaner(runtime::parseLeadingInteger(config.text(ThrummConfigKeys::THRUMM_DEBUG)) > 0)
    , _context(std::move(context))
    , _deviceData(deviceDataProvider ? std::move(deviceDataProvider) : std::make_shared<DefaultDeviceDataProvider>())
{
    runtime::trace(isDebug() ? "debug : true" : "debug : false");
    if (!delegateFactory)
        delegateFactory = std::make_shared<DefaultDelegateFactory>();

    guard([&] {
        auto collated = collate(config);
        // Must come before the check and the factory call, since both are to see the device id and
        // the library labels.
        completeConfig(collated);
        const auto name = cleanAppName(appName);
        // This name goes to the factory only. _isCounterNameSet stays false, so setMedia() still
        // needs a viewEvent() or setCounterName() first.
        const auto counterName = validateAndCleanCounterName(startCounterName, /*isStartCounter=*/true);
        // A false result ends the setup without an exception, even in debug mode. Passing the
        // check also proves that appType holds a value, which the dereference below relies on.
        if (!checkConfig(collated, name, appType))
            return;

        const auto cacheMode = configuredCacheMode(collated);
        auto delegates = delegateFactory->getDelegates(name, *appType, counterName, _context, collated);
        // Works on the local map, so that a delegate that throws here leaves the client with none
        // instead of a partly prepared set.
        for (const auto& [key, delegate] : delegates)
            delegate->setCacheMode(cacheMode);
        _delegates = std::move(delegates);
        _cacheMode = cacheMode;
    });
}

// The flag is set last, so a name that is refused, or that a delegate fails on, does not open the
// way for setMedia().
void ThrummClient::setCounterName(std::string_view name)
{
    guard([&] {
        forward(&Thrumm::setCounterName, validateAndCleanCounterName(name, /*isStartCounter=*/false));
        _isCounterNameSet = true;
    });
}

void ThrummClient::addLabels(const Labels& labels)
{
    guard([&] {
        // Cleaning may leave nothing, and then no delegate is called.
        if (const auto cleaned = sanitizeLabels(labels); !cleaned.empty())
            forward(&Thrumm::addLabels, cleaned);
    });
}

void ThrummClient::addLabel(std::string_view key, std::string_view value)
{
    addLabels({{std::string(key), std::string(value)}});
}

void ThrummClient::removeLabels(const Labels& labels)
{
    guard([&] {
        if (const auto cleaned = sanitizeLabels(labels); !cleaned.empty())
            forward(&Thrumm::removeLabels, cleaned);
    });
}

void ThrummClient::removeLabel(std::string_view key)
{
    // Removal takes a label map too, so "true" fills the place of the value.
    removeLabels({{std::string(key), "true"}});
}

void ThrummClient::appForegrounded()
{
    guard([&] {
        // The exchange stores the new state and tests the old one in a single step. A repeated
        // call throws in debug mode before any delegate hears of it, but is forwarded otherwise.
        if (std::exchange(_isInForeground, true) && isDebug())
            throw IllegalOperationError("Application has already been foregrounded.");
        forward(&Thrumm::appForegrounded);
    });
}

void ThrummClient::appBackgrounded()
{
    guard([&] {
        // The flag starts as false, so in debug mode this also refuses a call made before the
        // first appForegrounded().
        if (!std::exchange(_isInForeground, false) && isDebug())
            throw IllegalOperationError("Application has already been backgrounded.");
        forward(&Thrumm::appBackgrounded);
    });
}

void ThrummClient::viewEvent(std::string_view counterName, Labels& labels)
{
    guard([&] {
        const auto name = validateAndCleanCounterName(counterName, /*isStartCounter=*/false);
        const auto cleaned = completeLabels("view", labels);
        // Set after the name and labels have passed but before forwarding, so a delegate's failure
        // does not block a later setMedia().
        _isCounterNameSet = true;
        forwardEvent(&Thrumm::viewEvent, cleaned, name);
    });
}

void ThrummClient::userActionEvent(std::string_view actionType, std::string_view actionName, Labels& labels)
{
    guard([&] {
        // Without a counter name, the event must bring one in its "name" label, which is cleaned
        // in the caller's own map. The flag stays unset, so the next user action needs the label
        // again. Once a name is set, this check is skipped.
        if (!_isCounterNameSet) {
            // An entry without a value is no counter name, as everywhere in the labels.
            const auto name = labels.find(ThrummLabelKeys::ORDWYN_COUNTER_NAME);
            if (name == labels.end() || name->second.empty())
                throw IllegalOperationError(
                    "userActionEvent not avalable before a call to viewEvent (to set counter name).");
            name->second = validateAndCleanCounterName(name->second, /*isStartCounter=*/false);
        }
        forwardEvent(&Thrumm::userActionEvent, completeLabels("userAct", labels), actionType, actionName);
    });
}

void ThrummClient::errorEvent(const std::exception& error, Labels& labels)
{
    // An error can be reported at any time, as neither a counter name nor a media is required.
    guard([&] { forwardEvent(&Thrumm::errorEvent, completeLabels("error", labels), error); });
}

void ThrummClient::setPlayerName(std::string_view name)
{
    guard([&] {
        requireText(name, "Player name cannot be null / empty:");
        forward(&Thrumm::setPlayerName, name);
    });
}

void ThrummClient::setPlayerVersion(std::string_view version)
{
    guard([&] {
        requireText(version, "Player version cannot be null / empty:");
        forward(&Thrumm::setPlayerVersion, version);
    });
}

void ThrummClient::setPlayerIsPopped(bool popped)
{
    guard([&] { forward(&Thrumm::setPlayerIsPopped, popped); });
}

void ThrummClient::setPlayerWindowState(std::optional<WindowState> state)
{
    guard([&] {
        if (!state)
            throw ArgumentError(quoting("Player window state cannot be null:", std::nullopt));
        forward(&Thrumm::setPlayerWindowState, state);
    });
}

void ThrummClient::setPlayerVolume(std::int32_t volume)
{
    guard([&] {
        // Outside debug mode a volume out of range is corrected, not dropped: 130 is forwarded as
        // 100 and -5 as 0. In debug mode both throw.
        const auto clamped = std::clamp(volume, 0, 100);
        if (clamped != volume && isDebug())
            throw ArgumentError(quoting("Player volume must be between 0 and 100. Not valid:", std::to_string(volume)));
        forward(&Thrumm::setPlayerVolume, clamped);
    });
}

void ThrummClient::setPlayerIsSubtitled(bool subtitled)
{
    guard([&] { forward(&Thrumm::setPlayerIsSubtitled, subtitled); });
}

// Without a counter name, debug mode throws and the earlier media stays, while otherwise the
// earlier media is cleared. Once cleared, av events stop at requireMedia() until a valid media is
// set.
void ThrummClient::setMedia(const Media& media)
{
    guard([&] {
        if (!_isCounterNameSet && isDebug())
            throw IllegalOperationError("ViewEvent() must be called before setting Media.");
        // The events that follow belong to the refused media, so they must not be counted for the previous one.
        if (!_isCounterNameSet || !media.isValid(isDebug()))
            return _media.reset();
        forward(&Thrumm::setMedia, media);
        // A copy is kept, and only after the delegates have accepted the media. setMediaLength()
        // later changes this copy, not the caller's object.
        _media = media;
    });
}

void ThrummClient::setMediaLength(double length)
{
    guard([&] {
        if (!_media)
            throw IllegalOperationError("setMedia must be called prior to this method");
        if (_media->isLive())
            throw IllegalOperationError(
                "Length should be set to zero prior to passing the media object to Thrumm for live media");
        if (_media->isLengthSet())
            throw IllegalOperationError("Length can only be set once for a single piece of media");
        // Written as a negation so that NaN is refused too, since NaN > 0 is false and NaN <= 0
        // would be false as well.
        if (!(length > 0))
            throw ArgumentError(quoting(
                "Length must be gretaer than zero for on-demand media. Not valid:", runtime::numberText(length)));
        forward(&Thrumm::setMediaLength, length);
        // Storing the length is what makes a second call fail. It comes after forwarding, so the
        // length can be given again if a delegate threw.
        _media->setLength(length);
    });
}

void ThrummClient::setMediaBitrate(std::int32_t kbps)
{
    guard([&] {
        if (kbps <= 0)
            throw ArgumentError(quoting("Bitrate value must be greater than zero. Not valid:", std::to_string(kbps)));
        forward(&Thrumm::setMediaBitrate, kbps);
    });
}

void ThrummClient::avPlayEvent(double position, Labels& labels)
{
    guard([&] {
        forwardAvEvent("avPlay", &Thrumm::avPlayEvent, labels, reportedPosition(position));
        // From here until avEndEvent() succeeds, setCacheMode() and flushCache() do nothing. A
        // play refused for want of a media does not reach this line.
        _isMediaActive = true;
    });
}

void ThrummClient::avPauseEvent(double position, Labels& labels)
{
    guard([&] { forwardAvEvent("avPause", &Thrumm::avPauseEvent, labels, reportedPosition(position)); });
}

void ThrummClient::avBufferEvent(double position, Labels& labels)
{
    guard([&] { forwardAvEvent("avBuffer", &Thrumm::avBufferEvent, labels, reportedPosition(position)); });
}

void ThrummClient::avEndEvent(double position, Labels& labels)
{
    guard([&] {
        forwardAvEvent("avEnd", &Thrumm::avEndEvent, labels, reportedPosition(position));
        // Reached only if the end was forwarded without a throw. Pausing, buffering and seeking
        // leave the flag as it is.
        _isMediaActive = false;
    });
}

void ThrummClient::avRewindEvent(double position, std::int32_t rate, Labels& labels)
{
    guard([&] { forwardAvEvent("avRW", &Thrumm::avRewindEvent, labels, reportedPosition(position), rate); });
}

void ThrummClient::avFastForwardEvent(double position, std::int32_t rate, Labels& labels)
{
    guard([&] { forwardAvEvent("avFF", &Thrumm::avFastForwardEvent, labels, reportedPosition(position), rate); });
}

void ThrummClient::avSeekEvent(double position, Labels& labels)
{
    guard([&] { forwardAvEvent("avSeek", &Thrumm::avSeekEvent, labels, reportedPosition(position)); });
}

void ThrummClient::avUserActionEvent(
    std::string_view actionType, std::string_view actionName, double position, Labels& labels)
{
    guard([&] {
        // The arguments keep the order of the delegate's method, with the position third, and
        // forwardEvent() adds the labels at the end.
        forwardAvEvent(
            "avUserAct", &Thrumm::avUserActionEvent, labels, actionType, actionName, reportedPosition(position));
    });
}

void ThrummClient::setPlayerDelegateFromNetStream(const std::shared_ptr<runtime::MediaStream>& stream)
{
    guard([&] {
        // Tested directly, because this call carries no labels and so does not go through
        // forwardAvEvent().
        requireMedia();
        forward(&Thrumm::setPlayerDelegateFromNetStream, stream);
    });
}

void ThrummClient::setPlayerDelegate(const std::shared_ptr<PlayerDelegate>& delegate)
{
    guard([&] {
        requireMedia();
        forward(&Thrumm::setPlayerDelegate, delegate);
    });
}

void ThrummClient::setContentLanguage(std::string_view language)
{
    guard([&] { forward(&Thrumm::setContentLanguage, language); });
}

void ThrummClient::setCacheMode(std::optional<ThrummCacheMode> mode)
{
    // Returns outside guard(), so the call is ignored silently even in debug mode.
    if (_isMediaActive)
        return;
    guard([&] {
        forward(&Thrumm::setCacheMode, mode);
        _cacheMode = mode;
    });
}

void ThrummClient::flushCache()
{
    if (!_isMediaActive)
        guard([&] { forward(&Thrumm::flushCache); });
}

void ThrummClient::completeConfig(Config& config)
{
    if (!config.has(ThrummConfigKeys::THRUMM_DEVICE_ID))
        config.set(ThrummConfigKeys::THRUMM_DEVICE_ID, _deviceData->getDeviceId(_context));
    // Read back from the configuration, so that getDeviceId() reports the same id whether the
    // caller or the provider supplied it.
    _deviceId = config.find(ThrummConfigKeys::THRUMM_DEVICE_ID);
    // Set after the merge, so a caller's own entries under these two keys are replaced.
    config.set(ThrummLabelKeys::MEASUREMENT_LIB_NAME, std::string(THRUMM_LIB_NAME));
    config.set(ThrummLabelKeys::MEASUREMENT_LIB_VERSION, std::string(BUILD_VERSION));
}

// Has two ways to refuse: a bad value throws, while a delegate's validation can also return false.
// The second validation is not run if the first returns false.
bool ThrummClient::checkConfig(
    const Config& config, std::string_view appName, std::optional<ApplicationType> appType) const
{
    // The comparison is exact, so "TRUE" or an absent value is refused.
    if (const auto enabled = config.find(ThrummConfigKeys::THRUMM_ENABLED); enabled != "true" && enabled != "false")
        throw ArgumentError(quoting("Thrumm enabled flag must be 'true' or 'false'. Not valid:", enabled));
    requireText(appName, "Application name cannot be null or empty. Not valid:");
    if (!appType)
        throw ArgumentError(quoting("Application type cannot be null:", std::nullopt));
    // The context is held weakly, so this proves only that it exists now. It may be gone by the
    // time an event is reported.
    if (_context.expired())
        throw ArgumentError(quoting("Application context cannot be null", std::nullopt));
    configuredCacheMode(config);
    return ComScoreDelegate::validateConfig(config, isDebug()) && RumDelegate::validateConfig(config, isDebug());
}

void ThrummClient::requireMedia() const
{
    if (!_media)
        throw IllegalOperationError("setMedia() must be called prior to this method");
}

// The labels are written one by one, so if the provider throws because there is no stage, the
// event is dropped but the caller's map already holds the event name.
Labels ThrummClient::completeLabels(std::string_view eventName, Labels& labels) const
{
    putLabel(labels, ThrummLabelKeys::THRUMM_EVENT_NAME, eventName);
    putLabel(labels, ThrummLabelKeys::ORDWYN_UI_ORIENTATION, _deviceData->getOrientationString(_context));
    putLabel(labels, ThrummLabelKeys::ORDWYN_SCREENREADER_ENABLED, _deviceData->getScreenReaderEnabled(_context));
    return sanitizeLabels(labels);
}

// Live media has no position of its own to report: 125.5 becomes 0, but stays 125.5 for on-demand
// media. The test for a media is needed because callers evaluate this before forwardAvEvent()
// checks for one.
double ThrummClient::reportedPosition(double position) const
{
    return _media && _media->isLive() ? 0 : position;
}

// The bare throw keeps the exception's own type, so callers in debug mode can still tell an
// ArgumentError from an IllegalOperationError. Nothing is rolled back: changes made before the
// throw remain.
void ThrummClient::guard(const std::function<void()>& operation) const
{
    try {
        operation();
    } catch (const std::exception&) {
        if (isDebug())
            throw;
    }
}

} // namespace analytics
