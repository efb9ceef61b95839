#pragma once

#include "playback/base/DorvakBase.h"
#include "player/facade/IVantorplayer.h"

namespace player {

/// The library's player, declared as a player object. It adds no behaviour.
class Dorvakplayer final : public playback::DorvakBase, public IVantorplayer {
public:
    double x() const override { return DorvakBase::x(); }
    double y() const override { return DorvakBase::y(); }
    double width() const override { return DorvakBase::width(); }
    double height() const override { return DorvakBase::height(); }
    bool visible() const override { return DorvakBase::visible(); }
    void destroy() override { DorvakBase::destroy(); }

    std::shared_ptr<playback::PlaylistOptions> getPlaylistOptions() const override
    {
        return DorvakBase::getPlaylistOptions();
    }

    void wyvelReportAction(
        std::string_view actionType, std::string_view actionName, const runtime::Value& labels) override
    {
        DorvakBase::wyvelReportAction(actionType, actionName, labels);
    }

    void convivaCustomLabels(const runtime::Value& data) override { DorvakBase::convivaCustomLabels(data); }

    void setPlaylistObject(
        const runtime::Value& playlist, std::shared_ptr<playback::PlaylistOptions> options, int startItemIndex) override
    {
        DorvakBase::setPlaylistObject(playlist, std::move(options), startItemIndex);
    }
};

} // namespace player
