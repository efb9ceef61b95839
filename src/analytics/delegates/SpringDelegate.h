#pragma once

#include "analytics/Config.h"
#include "analytics/delegates/AbstractDelegate.h"

namespace analytics {

class PanelAdapter;
class PanelSensor;
class PanelWatch;

/// Feeds panel measurement: from a play to its end, the sensor watches the player by itself.
class SpringDelegate final : public AbstractDelegate {
public:
    static Config getDefaultConfig();

    /// With `debug`, a refused call throws an `IllegalOperationError`.
    explicit SpringDelegate(bool debug = false);

    void setPlayerName(std::string_view name) override;
    void setPlayerVersion(std::string_view version) override;
    void setMedia(const Media& media) override;
    void setMediaLength(double length) override;
    void avPlayEvent(double position, Labels& labels) override;
    void avEndEvent(double position, Labels& labels) override;
    void setPlayerDelegateFromNetStream(const std::shared_ptr<runtime::MediaStream>& stream) override;
    void setPlayerDelegate(const std::shared_ptr<PlayerDelegate>& delegate) override;
    /// An end by another name.
    void avStopEvent(double position, Labels& labels);

private:
    void stopWatch(const char* refusal);
    void refuse(const char* message) const;

    std::shared_ptr<PanelSensor> _sensor;
    bool _debug;
    std::string _playerName;
    std::string _playerVersion;
    std::shared_ptr<PanelAdapter> _adapter;
    std::optional<Labels> _mediaAttributes;
    std::shared_ptr<PanelWatch> _watch;
};

} // namespace analytics
