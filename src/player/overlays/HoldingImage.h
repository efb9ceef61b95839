#pragma once

#include "player/kit/ObservableSprite.h"
#include "runtime/base/Timeout.h"

namespace player {

class ChromecastSlate;
class VantorLoader;

/// One poster, stretched to the view's box, under a casting slate. An image that cannot be fetched is
/// tried again a few times, and then the view stays empty in silence.
class HoldingImage final : public ObservableSprite {
public:
    static constexpr auto RETRY_TIME_MS = 250ms;
    static constexpr int MAX_RETRY = 3;

    /// Given loaders must surface their IO errors.
    explicit HoldingImage(
        std::shared_ptr<VantorLoader> loader1 = nullptr, std::shared_ptr<VantorLoader> loader2 = nullptr);

    const std::string& url() const { return _url; }
    /// The old picture vanishes with the commit. Anything but an HTTP address empties the view.
    void setUrl(std::string_view url) { changeProperty(_url, std::string(url), _changedUrl); }
    /// Of the last image that loaded; 0 before the first.
    int originalImageWidth() const { return _imageSize.width; }
    int originalImageHeight() const { return _imageSize.height; }

    void showChromecastSlate(bool show, std::string_view line1 = {}, std::string_view line2 = {});
    /// One of the slate's `ICON_` choices.
    void setCCiconVisibility(int icon);

    void destroy() override;

protected:
    void onCreated() override;
    void commitProperties() override;

private:
    void fitChildren();
    void reset();
    void startLoad();
    void fetch();
    void onLoaded();
    void onIoError();

    std::shared_ptr<VantorLoader> _activeLoader;
    std::shared_ptr<VantorLoader> _otherLoader;
    const std::shared_ptr<ChromecastSlate> _slate;
    std::string _url;
    runtime::PixelSize _imageSize;
    runtime::Timeout _retry;
    int _retryCount = 0;
    /// A load was started for the present URL.
    bool _requested = false;
    bool _changedUrl = false;
};

} // namespace player
