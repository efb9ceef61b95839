#pragma once

#include "player/kit/ObservableSprite.h"
#include "runtime/display/Shape.h"

namespace runtime {
class TextField;
}

namespace player {

class SubtitlesModel;

/// Draws the model's current subtitle, centred, over a translucent black box. The pointer passes through it.
class SubtitlesView final : public ObservableSprite {
public:
    /// Which edge of the text lies on the anchor line.
    enum Direction { FROM_TOP = 1, FROM_BOTTOM = 2 };

    SubtitlesView(std::shared_ptr<SubtitlesModel> model, double width, double height, double yOffset);

    /// As `SubtitleMarkup`.
    const std::string& text() const { return _markup; }
    void setText(std::string_view markup);
    std::string textUnformatted() const;

    /// The anchor line.
    double yOffset() const { return _yOffset; }
    void setYoffset(double yOffset, Direction direction = FROM_BOTTOM);
    /// The view is visible while this holds and there is a subtitle.
    bool canShow() const { return _canShow; }
    void setCanShow(bool canShow);
    /// The opacity of the box.
    double contrast() const { return _box->alpha(); }
    void setContrast(double contrast) { _box->setAlpha(contrast); }
    /// In full screen the text grows with the view.
    bool isFullScreen() const { return _isFullScreen; }
    void setIsFullScreen(bool isFullScreen) { changeProperty(_isFullScreen, isFullScreen, _changedSize); }

    void destroy() override;

protected:
    void onCreated() override;
    void commitProperties() override;

private:
    double fontSize() const;
    void setUpField();
    void showCurrentSubtitle();
    void applyFormats();
    void updateVisibility();
    void layout();

    const std::shared_ptr<SubtitlesModel> _model;
    const std::shared_ptr<runtime::Shape> _box = runtime::make<runtime::Shape>();
    const std::shared_ptr<runtime::TextField> _field;
    std::string _markup;
    double _yOffset;
    Direction _direction = FROM_BOTTOM;
    bool _canShow = false;
    bool _isFullScreen = false;
};

} // namespace player
