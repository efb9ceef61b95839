#pragma once

#include "analytics/Enumerations.h"
#include "analytics/Labels.h"
#include "runtime/base/Object.h"

#include <cstdint>
#include <exception>

namespace runtime {
class MediaStream;
}

namespace analytics {

class Media;

/// A caller's description of its player, asked whenever an answer is needed. Times are whole seconds.
class PlayerDelegate {
public:
    virtual ~PlayerDelegate() = default;

    virtual std::int32_t getPosition() const = 0;
    virtual std::int32_t getDuration() const = 0;
    virtual std::int32_t getWidth() const = 0;
    virtual std::int32_t getHeight() const = 0;
    virtual std::string getPlayerName() const = 0;
    virtual std::string getPlayerVersion() const = 0;
};

/// What the app and its user do.
class LifecycleActions {
public:
    virtual ~LifecycleActions() = default;

    /// Names the page. This or a view comes before any media.
    virtual void setCounterName(std::string_view name) = 0;
    /// These travel with every later event.
    virtual void addLabels(const Labels& labels) = 0;
    virtual void addLabel(std::string_view key, std::string_view value) = 0;
    /// Only the keys matter.
    virtual void removeLabels(const Labels& labels) = 0;
    virtual void removeLabel(std::string_view key) = 0;
    virtual void appForegrounded() = 0;
    virtual void appBackgrounded() = 0;
    virtual void viewEvent(std::string_view counterName, Labels& labels) = 0;
    virtual void userActionEvent(std::string_view actionType, std::string_view actionName, Labels& labels) = 0;
    virtual void errorEvent(const std::exception& error, Labels& labels) = 0;
};

/// What the player and its media do. Positions and lengths are in the caller's own unit.
class AVActions {
public:
    virtual ~AVActions() = default;

    virtual void setPlayerName(std::string_view name) = 0;
    virtual void setPlayerVersion(std::string_view version) = 0;
    virtual void setPlayerIsPopped(bool popped) = 0;
    virtual void setPlayerWindowState(std::optional<WindowState> state) = 0;
    /// From 0 to 100.
    virtual void setPlayerVolume(std::int32_t volume) = 0;
    virtual void setPlayerIsSubtitled(bool subtitled) = 0;

    /// Comes before everything below, and after the end of the previous media.
    virtual void setMedia(const Media& media) = 0;
    /// Once, for on-demand media whose record had no length.
    virtual void setMediaLength(double length) = 0;
    virtual void setMediaBitrate(std::int32_t kbps) = 0;

    virtual void avPlayEvent(double position, Labels& labels) = 0;
    virtual void avPauseEvent(double position, Labels& labels) = 0;
    virtual void avBufferEvent(double position, Labels& labels) = 0;
    virtual void avEndEvent(double position, Labels& labels) = 0;
    virtual void avRewindEvent(double position, std::int32_t rate, Labels& labels) = 0;
    virtual void avFastForwardEvent(double position, std::int32_t rate, Labels& labels) = 0;
    virtual void avSeekEvent(double position, Labels& labels) = 0;
    virtual void avUserActionEvent(
        std::string_view actionType, std::string_view actionName, double position, Labels& labels) = 0;

    virtual void setPlayerDelegateFromNetStream(const std::shared_ptr<runtime::MediaStream>& stream) = 0;
    virtual void setPlayerDelegate(const std::shared_ptr<PlayerDelegate>& delegate) = 0;
};

/// The face of the analytics client, and of each delegate behind it. An event may add labels of its own to the
/// map that it is given.
class Thrumm : public virtual runtime::Object, public AVActions, public LifecycleActions {
public:
    virtual std::string_view getAPIVersion() const = 0;
    virtual std::string_view getImplementationVersion() const = 0;
    virtual void setContentLanguage(std::string_view language) = 0;
    virtual std::optional<ThrummCacheMode> getCacheMode() const = 0;
    virtual void setCacheMode(std::optional<ThrummCacheMode> mode) = 0;
    virtual void flushCache() = 0;
};

} // namespace analytics
