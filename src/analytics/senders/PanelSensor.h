#pragma once

#include "analytics/Labels.h"
#include "runtime/base/Timeout.h"

#include <vector>

namespace runtime {
class UrlLoader;
}

namespace analytics {

class PanelAdapter;
class PanelSensor;

/// The watch over one stream. It reads the position every second, and reports the stretches that were played: at
/// its start, from time to time, and at its stop. What the adapter throws goes to the trace.
class PanelWatch final : public runtime::Object {
public:
    static constexpr runtime::Milliseconds POLL_INTERVAL = 1s;
    static constexpr int POLLS_PER_BEACON = 30;

    PanelWatch(std::weak_ptr<PanelSensor> sensor, std::shared_ptr<PanelAdapter> adapter, Labels attributes);

    /// Sends a last beacon.
    void stop();
    /// Stops without one.
    void destroy() { _polling.cancel(); }
    bool isActive() const { return _polling.pending(); }

private:
    struct Stretch {
        std::int32_t fromS;
        std::int32_t toS;
    };

    void onCreated() override;
    void onPoll();
    /// With an event, it also sends a beacon.
    void observe(std::optional<std::string_view> event);
    void readPosition();
    void sendBeacon(std::string_view event);

    std::weak_ptr<PanelSensor> _sensor;
    std::shared_ptr<PanelAdapter> _adapter;
    Labels _attributes;
    /// Since the last beacon.
    std::vector<Stretch> _played;
    int _pollCount = 0;
    runtime::Timeout _polling;
};

/// The sender of panel measurements. It belongs to the process, and its watches go on when their makers are gone.
class PanelSensor final : public runtime::Object {
public:
    static std::shared_ptr<PanelSensor> forSite(std::string_view site);
    /// Ends every watch and every request of every sensor.
    static void shutDown();

    explicit PanelSensor(std::string_view site);

    std::shared_ptr<PanelWatch> watch(std::shared_ptr<PanelAdapter> adapter, const Labels& attributes);

private:
    friend class PanelWatch;

    void send(Labels labels);
    void destroy();

    std::string _site;
    std::shared_ptr<runtime::UrlLoader> _loader;
    std::vector<std::shared_ptr<PanelWatch>> _watches;
};

} // namespace analytics
