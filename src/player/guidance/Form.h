#pragma once

#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"

namespace player {

class TextEngineTextField;
class VantorIconButton;
class VantorTextButton;

/// What the guidance forms share: a dark panel with a title and a close button, an error band that pushes
/// the controls below it down, and a key line above the buttons. Unlike a view it changes at once. It
/// starts hidden.
class Form : public runtime::Sprite {
public:
    static constexpr std::uint32_t TAB_INDEX_OFFSET = 50;

    /// Before any scaling.
    int panelHeight() const { return _panelHeight; }

    bool showError() const { return _showingError; }
    virtual void setShowError(bool show);
    virtual void setHighlightColour(runtime::Colour colour);
    void setEnableToolTips(bool enable);

    virtual void reset();
    virtual void onDPIchange();

protected:
    Form();

    void onCreated() override;
    /// An override calls this first, and then adds its own children.
    virtual void initDisplayObjects();
    /// One that makes way for the error band.
    void addMovingChild(const std::shared_ptr<runtime::DisplayObject>& child);
    /// Places what stands between the title and the key line, as with the band closed, from that height
    /// down. Gives the height at which the key line goes.
    virtual int layOutContent(int y) = 0;
    /// The row under the key line.
    virtual void layOutButtons(int y) = 0;
    void layOut();

    /// Puts a text between the margins, and gives the height of its lower edge.
    static int placeText(TextEngineTextField& text, int y);
    static void placeButton(VantorTextButton& button, int x, int y, int width);
    static std::shared_ptr<VantorTextButton> makeButton(std::string_view controlName, std::string_view label);
    void placeErrorBand(int y);

    void sayAlert(std::string message);
    /// A form pulls the focus in only then.
    static bool lastActionWasKeyPress();

    const std::shared_ptr<VantorIconButton> _closeButton;
    const std::shared_ptr<TextEngineTextField> _errorText;

private:
    static int errorHeight();

    void sizeDisplayObjects();
    void shiftControls(int shift);
    void setPanelHeight(int height);

    const std::shared_ptr<runtime::Shape> _background = runtime::make<runtime::Shape>();
    const std::shared_ptr<TextEngineTextField> _title;
    const std::shared_ptr<runtime::Shape> _errorBackground = runtime::make<runtime::Shape>();
    const std::shared_ptr<runtime::Shape> _keyLine = runtime::make<runtime::Shape>();
    std::vector<std::shared_ptr<runtime::DisplayObject>> _displayObjectsToMoveWhenErroring;
    int _panelHeight = 1;
    /// As of the last layout, so that the band closes by as much as it opened, whatever the DPI has become.
    int _errorYshift = 0;
    bool _showingError = false;
};

} // namespace player
