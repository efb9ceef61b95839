/*
 * Declares the mediator between the shell and the player, which takes its input through the
 * overridden `onCreated` and `handlePlayerEvent` and passes payloads to its private handlers as
 * runtime values. It shares ownership of the launch, settings and history objects it is given, but
 * holds the stage weakly and so never keeps it alive. What is known of the current playlist is
 * kept in the mutable fields at the end.
 */
#pragma once

#include "shell/mediators/PlayerBridgeMediator.h"

namespace runtime {
class Stage;
}

namespace shell {

class ConfigurationFile;
class LaunchParametersMediator;
class ParentalGuidanceMediator;
class PlayHistory;
class ResumePointKeeper;
class SettingsCookie;

/// Gives the player what to play, remembers how far it got, and ends the app when the playlist has ended.
class PlayerMediator final : public PlayerBridgeMediator {
public:
    PlayerMediator(std::weak_ptr<bridge::IShellBridge> playerBridge, std::weak_ptr<runtime::Stage> stage,
        std::shared_ptr<ParentalGuidanceMediator> parentalGuidance,
        std::shared_ptr<LaunchParametersMediator> launchParameters,
        std::shared_ptr<ConfigurationFile> configurationFile, std::shared_ptr<PlayHistory> playHistory,
        std::shared_ptr<SettingsCookie> cookie);
    // Has to be defined where `ResumePointKeeper` is a complete type, because `_resumePoint`
    // deletes one and this header only forward-declares it.
    ~PlayerMediator() override;

    /// Sends the look options, the guidance state, the plug-ins and the playlist of the current launch.
    void initialisePlayer();
    void destroy() override;

protected:
    void onCreated() override;
    void handlePlayerEvent(std::string_view type, const runtime::Value& data) override;

private:
    // An empty optional is distinct from a value that is itself null or false.
    std::optional<runtime::Value> launchedJson(std::string_view key) const;
    std::string playHistoryKey(bool isPlaylistObject) const;
    std::vector<std::string> plugins() const;
    void loadPlugins();
    void setStartTime();

    void onPlaylistLoaded(const runtime::Value& data);
    void sendWebcastTimes();
    void onMediaItemChanged(const runtime::Value& item);
    void onMetadata(const runtime::Value& metadata);
    void onTimeUpdate(const runtime::Value& time);
    void onSeeking();
    void onPlaying();
    void onPaused();
    void onError(const runtime::Value& error);
    void onUiInfo(const runtime::Value& info);
    void onPlaylistEnded();

    void restoreSubtitlesChoice();
    void updateNativeCallback(std::string_view action);
    void stopPlayback();
    void dispatchExit();

    // Lock it for each use and expect null once the stage is gone.
    const std::weak_ptr<runtime::Stage> _stage;
    const std::shared_ptr<ParentalGuidanceMediator> _parentalGuidance;
    const std::shared_ptr<LaunchParametersMediator> _launchParameters;
    const std::shared_ptr<ConfigurationFile> _configurationFile;
    const std::shared_ptr<PlayHistory> _playHistory;
    const std::shared_ptr<SettingsCookie> _cookie;
    const std::unique_ptr<ResumePointKeeper> _resumePoint;

    runtime::Value _playlist;
    runtime::Value _uiInfoObj;
    std::optional<std::string> _vpid;
    // Empty is not the same as 0, which is a real position at the start.
    std::optional<double> _lastPosition;
    bool _isLive = false;
    bool _endOfPlaylist = false;
    bool _subtitlesChecked = false;
};

} // namespace shell
