/*
 * Polls players and sends what was played as beacons. The sensors sit in a map for the process,
 * one for each site, and own their watches; a watch refers back only weakly, or the two would keep
 * each other alive. Each poll reads the position first and then, if a beacon is due, turns the
 * collected stretches into labels. The sensor adds site and time, and loads the URL.
 */
#include "analytics/senders/PanelSensor.h"

#include "analytics/Utils.h"
#include "analytics/senders/PanelAdapter.h"
#include "runtime/app/Deployment.h"
#include "runtime/base/Date.h"
#include "runtime/base/Log.h"
#include "runtime/base/Text.h"
#include "runtime/net/UrlLoader.h"

namespace analytics {

namespace {

/// A longer step between two polls is a seek.
constexpr std::int64_t MAX_PLAYED_STEP_S = 2;

std::map<std::string, std::shared_ptr<PanelSensor>> sensors;

} // namespace

PanelWatch::PanelWatch(std::weak_ptr<PanelSensor> sensor, std::shared_ptr<PanelAdapter> adapter, Labels attributes)
    : _sensor(std::move(sensor))
    , _adapter(std::move(adapter))
    , _attributes(std::move(attributes))
{
}

void PanelWatch::onCreated()
{
    // The timer also marks the watch as active. It starts before the first read, so a player that
    // cannot answer yet is asked again a second later.
    _polling.repeat(POLL_INTERVAL, {this, &PanelWatch::onPoll});
    observe("start");
}

void PanelWatch::stop()
{
    // Must be asked before destroy cancels the timer; a watch that has already ended sends no
    // second "stop".
    if (isActive())
        observe("stop");
    destroy();
}

void PanelWatch::onPoll()
{
    // With a poll each second, the 30th, the 60th and so on send a beacon.
    if (++_pollCount % POLLS_PER_BEACON == 0)
        observe("progress");
    else
        observe(std::nullopt);
}

void PanelWatch::observe(std::optional<std::string_view> event)
{
    try {
        readPosition();
        if (event)
            sendBeacon(*event);
    } catch (const std::exception& failure) {
        runtime::trace(std::string("The panel sensor cannot read its stream: ") + failure.what());
    }
}

void PanelWatch::readPosition()
{
    const auto positionS = _adapter->getPosition();
    // Positions 10, 11, 12, 40, 41 give the stretches 10-12 and 40-41. A pause repeats the
    // position and stays in its stretch, while a step back begins a new one.
    if (!_played.empty() && positionS >= _played.back().toS && positionS <= _played.back().toS + MAX_PLAYED_STEP_S)
        _played.back().toS = positionS;
    else
        _played.push_back({positionS, positionS});
}

void PanelWatch::sendBeacon(std::string_view event)
{
    const auto positionS = _played.back().toS;
    std::vector<std::string> stretches;
    // The next list starts at the current position, so playback joins up across beacons: after
    // "10-12,40-41" the next may be "41-71".
    for (const auto& [fromS, toS] : std::exchange(_played, {{positionS, positionS}}))
        stretches.push_back(std::to_string(fromS) + "-" + std::to_string(toS));

    const auto& meta = _adapter->getMeta();
    Labels labels{
        {"event", std::string(event)},
        {"played", runtime::join(stretches, ",")},
        {"duration", std::to_string(_adapter->getDuration())},
        {"size", std::to_string(_adapter->getWidth()) + "x" + std::to_string(_adapter->getHeight())},
        {"player", meta.getPlayerName()},
        {"version", meta.getPlayerVersion()},
        {"screen", std::to_string(meta.getScreenWidth()) + "x" + std::to_string(meta.getScreenHeight())},
    };
    Utils::addDictionary(labels, _attributes);
    if (const auto sensor = _sensor.lock())
        sensor->send(std::move(labels));
}

std::shared_ptr<PanelSensor> PanelSensor::forSite(std::string_view site)
{
    auto& sensor = sensors[std::string(site)];
    if (!sensor)
        sensor = runtime::make<PanelSensor>(site);
    return sensor;
}

void PanelSensor::shutDown()
{
    // The map is emptied first, so a later forSite makes a new sensor instead of finding a closed
    // one.
    for (const auto& [site, sensor] : std::exchange(sensors, {}))
        sensor->destroy();
}

PanelSensor::PanelSensor(std::string_view site)
    : _site(site)
    , _loader(runtime::make<runtime::UrlLoader>())
{
}

std::shared_ptr<PanelWatch> PanelSensor::watch(std::shared_ptr<PanelAdapter> adapter, const Labels& attributes)
{
    // Watches that have ended stay in the list until the next one is made.
    std::erase_if(_watches, [](const auto& watch) { return !watch->isActive(); });
    return _watches.emplace_back(runtime::make<PanelWatch>(runtime::weak(this), std::move(adapter), attributes));
}

void PanelSensor::send(Labels labels)
{
    putLabel(labels, "site", _site);
    putLabel(labels, "time", runtime::numberText(runtime::epochMs()));
    const auto host = runtime::Deployment::current().text("hosts.panelMeasurement");
    _loader->load({"http://" + host + "/panel?" + Utils::toQuery(labels)});
}

void PanelSensor::destroy()
{
    // Ends the polling before the loader closes, so no poll sends through it afterwards.
    for (const auto& watch : std::exchange(_watches, {}))
        watch->destroy();
    _loader->close();
}

} // namespace analytics
