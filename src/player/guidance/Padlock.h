#pragma once

#include "player/kit/BaseButton.h"

namespace player {

/// The banner's button for the guidance lock. It only shows the lock: its owner decides what a press does.
class Padlock final : public Reporting<BaseButton> {
public:
    /// Its side.
    static int DIMENSIONS() { return UXConstants::cut(30); }

    bool locked() const { return _locked; }
    /// Without a PIN, an open padlock offers to set one up.
    void setLocked(bool locked, bool pinSet);

    void highlight() override;
    void unhighlight() override;
    void onDPIchange();

protected:
    void onCreated() override;

private:
    void initIcon();
    void draw();

    std::shared_ptr<runtime::Sprite> _icon;
    bool _locked = false;
};

} // namespace player
