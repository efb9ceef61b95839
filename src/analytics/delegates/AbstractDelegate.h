/*
 * Gives the events and setters of `Thrumm` empty bodies, so a call that a delegate does not
 * override is dropped without an error. `ComScoreDelegate` and `RumDelegate` both build on it. The
 * one piece of state is the cache mode, which both read back through `getCacheMode()` to decide
 * what may be sent. The two version queries throw rather than return a made-up value.
 */
#pragma once

#include "analytics/Errors.h"
#include "analytics/Thrumm.h"

namespace analytics {

/// Remembers the cache mode and ignores everything else, so that a delegate states only what it measures.
class AbstractDelegate : public Thrumm {
public:
    void setCounterName(std::string_view) override {}
    void addLabels(const Labels&) override {}
    void addLabel(std::string_view, std::string_view) override {}
    void removeLabels(const Labels&) override {}
    void removeLabel(std::string_view) override {}
    void appForegrounded() override {}
    void appBackgrounded() override {}
    // The label set belongs to the caller and may come back changed: `ComScoreDelegate` writes the
    // counter name into it.
    void viewEvent(std::string_view, Labels&) override {}
    void userActionEvent(std::string_view, std::string_view, Labels&) override {}
    void errorEvent(const std::exception&, Labels&) override {}

    void setPlayerName(std::string_view) override {}
    void setPlayerVersion(std::string_view) override {}
    void setPlayerIsPopped(bool) override {}
    void setPlayerWindowState(std::optional<WindowState>) override {}
    void setPlayerVolume(std::int32_t) override {}
    void setPlayerIsSubtitled(bool) override {}

    void setMedia(const Media&) override {}
    void setMediaLength(double) override {}
    void setMediaBitrate(std::int32_t) override {}

    void avPlayEvent(double, Labels&) override {}
    void avPauseEvent(double, Labels&) override {}
    // `RumDelegate` keeps this empty body, so buffering sends nothing there.
    void avBufferEvent(double, Labels&) override {}
    void avEndEvent(double, Labels&) override {}
    void avRewindEvent(double, std::int32_t, Labels&) override {}
    void avFastForwardEvent(double, std::int32_t, Labels&) override {}
    void avSeekEvent(double, Labels&) override {}
    void avUserActionEvent(std::string_view, std::string_view, double, Labels&) override {}

    void setPlayerDelegateFromNetStream(const std::shared_ptr<runtime::MediaStream>&) override {}
    void setPlayerDelegate(const std::shared_ptr<PlayerDelegate>&) override {}

    /// The client answers these two itself.
    std::string_view getAPIVersion() const override { throw IllegalOperationError(""); }
    std::string_view getImplementationVersion() const override { throw IllegalOperationError(""); }
    void setContentLanguage(std::string_view) override {}
    std::optional<ThrummCacheMode> getCacheMode() const override { return _cacheMode; }
    void setCacheMode(std::optional<ThrummCacheMode> mode) override { _cacheMode = mode; }
    void flushCache() override {}

private:
    // Empty until a mode is set. An empty optional equals no mode, so a test such as
    // `getCacheMode() == ThrummCacheMode::All` is then false and holds nothing back.
    std::optional<ThrummCacheMode> _cacheMode;
};

} // namespace analytics
