/*
 * Polls a status address until the expected body arrives, then tells listeners that the network is
 * up. The probe timer, the load and its two outcomes form a loop: a failure or a wrong body
 * schedules the next probe, and the right body ends it by scheduling none. A second timer, started
 * once at creation, reports a long outage.
 */
#include "playback/bitrate/NetworkUpMonitor.h"

#include "runtime/base/Date.h"
#include "runtime/base/Number.h"
#include "runtime/net/UrlLoader.h"

namespace playback {

NetworkUpMonitor::NetworkUpMonitor(std::shared_ptr<const NetworkControllerSettings> settings)
    : _settings(std::move(settings))
    , _probeDelay(_settings->networkUpUpdateTimer)
{
}

void NetworkUpMonitor::onCreated()
{
    EventDispatcher::onCreated();
    _loader = runtime::make<runtime::UrlLoader>();
    _loader->addEventListener(runtime::Event::COMPLETE, {this, &NetworkUpMonitor::onAnswer});
    _loader->addEventListener(runtime::IoErrorEvent::IO_ERROR, {this, &NetworkUpMonitor::scheduleProbe});

    _downTimer.start(NETWORK_DOWN_TIMEOUT_MS,
        {this, [this] { dispatchEvent(NetworkStatusEvent(NetworkStatusEvent::NETWORK_DOWN_TIMEOUT)); }});
    scheduleProbe();
}

void NetworkUpMonitor::setEnabled(bool enabled)
{
    _enabled = enabled;
    announceIfUp();
}

void NetworkUpMonitor::destroy()
{
    _downTimer.cancel();
    _probeTimer.cancel();
    _loader.reset();
    _isUpHeld = false;
}

void NetworkUpMonitor::scheduleProbe()
{
    _probeTimer.start(_probeDelay, {this, &NetworkUpMonitor::probe});
}

void NetworkUpMonitor::probe()
{
    // The time makes every URL a new one, which no cache can answer.
    _loader->load({_settings->networkUpMonitorURL + "?cb=" + runtime::numberText(runtime::epochMs())});
}

void NetworkUpMonitor::onAnswer()
{
    // A captive portal answers 200 too, so only the exact body counts.
    if (_loader->text() != "status=up")
        return scheduleProbe();
    // The success is stored before it is announced, so an answer that comes while the monitor is
    // disabled is not lost.
    _isUpHeld = true;
    announceIfUp();
}

void NetworkUpMonitor::announceIfUp()
{
    // The flag is tested and cleared only when enabled, and cleared before the dispatch, so one
    // answer gives one event.
    if (_enabled && std::exchange(_isUpHeld, false))
        dispatchEvent(NetworkStatusEvent(NetworkStatusEvent::NETWORK_UP));
}

} // namespace playback
