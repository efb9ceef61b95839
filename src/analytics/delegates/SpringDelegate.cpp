/*
 * Keeps what the panel sensor needs to know, and holds at most one watch at a time. Player name
 * and version must come before the media, and the media and a player before a play. A play hands
 * the adapter and the media labels to the sensor, whose watch then polls without further calls
 * from here. A call out of order goes to refuse and changes nothing.
 */
#include "analytics/delegates/SpringDelegate.h"

#include "analytics/Media.h"
#include "analytics/delegates/SpringPlayerDelegate.h"
#include "analytics/senders/PanelSensor.h"
#include "runtime/base/Number.h"

namespace analytics {

namespace {

constexpr auto SITE = "ordwyn";
constexpr auto STREAM_KEY = "stream";
constexpr auto SITE_NAME_KEY = "sitename";
constexpr auto CONTENT_ID_KEY = "cq";
constexpr auto MEDIA_LENGTH_KEY = "dur";

} // namespace

Config SpringDelegate::getDefaultConfig()
{
    return {{ThrummConfigKeys::SPRING_ENABLED, "false"}};
}

SpringDelegate::SpringDelegate(bool debug)
    : _sensor(PanelSensor::forSite(SITE))
    , _debug(debug)
{
}

void SpringDelegate::setPlayerName(std::string_view name)
{
    if (name.empty())
        return refuse("null player name is not valid");
    _playerName = name;
}

void SpringDelegate::setPlayerVersion(std::string_view version)
{
    if (version.empty())
        return refuse("null player version is not valid");
    _playerVersion = version;
}

void SpringDelegate::setMedia(const Media& media)
{
    if (_playerName.empty())
        return refuse("player name must be set first");
    if (_playerVersion.empty())
        return refuse("player version must be set first");
    // Replaces the labels as a whole. Live media with the content id "n1" gets the stream
    // "live/n1", other media get "od".
    _mediaAttributes = Labels{
        {STREAM_KEY, media.isLive() ? "live/" + media.contentId() : "od"},
        {SITE_NAME_KEY, SITE},
        {CONTENT_ID_KEY, media.contentId()},
        {MEDIA_LENGTH_KEY, runtime::numberText(media.length())},
    };
}

void SpringDelegate::setMediaLength(double length)
{
    if (!_mediaAttributes)
        return refuse("You must set media before you can change its length!");
    // A running watch has its own copy of the labels, so the new length counts from the next watch
    // on.
    putLabel(*_mediaAttributes, MEDIA_LENGTH_KEY, runtime::numberText(length));
}

void SpringDelegate::avPlayEvent(double, Labels&)
{
    if (!_adapter)
        return refuse("player delegate has not been set!");
    if (!_mediaAttributes)
        return refuse("media has not been set!");
    // A play during a watch, such as after a pause, must not start a second one, or the same
    // seconds would be reported twice.
    if (!_watch)
        _watch = _sensor->watch(_adapter, *_mediaAttributes);
}

void SpringDelegate::avEndEvent(double, Labels&)
{
    stopWatch("asked to end a spring stream object that doesn't exist");
}

void SpringDelegate::setPlayerDelegateFromNetStream(const std::shared_ptr<runtime::MediaStream>& stream)
{
    // No stream clears the adapter, so later plays are refused; a watch already running keeps the
    // one it was given.
    _adapter = stream ? PanelAdapter::forStream(stream) : nullptr;
}

void SpringDelegate::setPlayerDelegate(const std::shared_ptr<PlayerDelegate>& delegate)
{
    _adapter = delegate ? std::make_shared<SpringPlayerDelegate>(delegate) : nullptr;
}

void SpringDelegate::avStopEvent(double, Labels&)
{
    stopWatch("asked to stop a spring stream object that doesn't exist");
}

void SpringDelegate::stopWatch(const char* refusal)
{
    if (!_watch)
        return refuse(refusal);
    // Emptied along with the stop, so the next play starts a new watch and a second end is
    // refused.
    std::exchange(_watch, nullptr)->stop();
}

void SpringDelegate::refuse(const char* message) const
{
    if (_debug)
        throw IllegalOperationError(message);
}

} // namespace analytics
