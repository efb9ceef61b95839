#pragma once

#include "playback/base/IMediaPlayer.h"
#include "runtime/base/Value.h"

namespace player {

/// What the facade drives: the library's player, or the stand-in for a cast device.
class IVantorplayer : public virtual playback::IMediaPlayer {
public:
    /// The video rectangle.
    virtual double x() const = 0;
    virtual double y() const = 0;
    virtual double width() const = 0;
    virtual double height() const = 0;
    virtual bool visible() const = 0;

    virtual void destroy() = 0;

    /// Null without a session.
    virtual std::shared_ptr<playback::PlaylistOptions> getPlaylistOptions() const = 0;
    /// Passes a user's action to the playback statistics. The labels are a record, or null.
    virtual void wyvelReportAction(
        std::string_view actionType, std::string_view actionName, const runtime::Value& labels = nullptr) = 0;
    virtual void convivaCustomLabels(const runtime::Value& data) = 0;
    virtual void setPlaylistObject(const runtime::Value& playlist,
        std::shared_ptr<playback::PlaylistOptions> options = nullptr, int startItemIndex = 0) = 0;
};

} // namespace player
