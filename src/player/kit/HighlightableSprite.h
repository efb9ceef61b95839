#pragma once

#include "player/kit/ObservableSprite.h"
#include "player/kit/UXConstants.h"

namespace player {

/// Gives a view a highlight state and its colours. The concrete view draws them, and clears the flags.
template <std::derived_from<ObservableSprite> View>
class Highlightable : public View {
public:
    /// NaN until it is set, which paints as black.
    virtual double highlightColour() const { return _highlightColour; }
    virtual void setHighlightColour(double colour)
    {
        this->changeProperty(_highlightColour, colour, _changedHighlightColour);
    }
    /// Of what stands on the highlight.
    virtual double highlightForeColour() const { return _highlightForeColour; }
    virtual void setHighlightForeColour(double colour)
    {
        this->changeProperty(_highlightForeColour, colour, _changedHighlightColour);
    }

    virtual void highlight() { setIsHighlighted(true); }
    virtual void unhighlight() { setIsHighlighted(false); }

protected:
    virtual bool isHighlighted() const { return _isHighlighted; }
    virtual void setIsHighlighted(bool highlighted)
    {
        this->changeProperty(_isHighlighted, highlighted, _changedHighlighted);
    }

    /// For either colour.
    bool _changedHighlightColour = false;
    bool _changedHighlighted = false;

private:
    double _highlightColour = runtime::NaN;
    double _highlightForeColour = UXConstants::COLOUR_WHITE;
    bool _isHighlighted = false;
};

/// A view that lights up without taking the focus itself.
class HighlightableSprite : public Highlightable<ObservableSprite> {};

} // namespace player
