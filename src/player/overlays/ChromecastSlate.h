#pragma once

#include "runtime/display/Sprite.h"

#include <array>

namespace player {

class TextEngineTextField;

/// Dims the poster while a cast device is chosen or plays, with two lines of text and an icon. It takes the
/// pointer as a whole.
class ChromecastSlate final : public runtime::Sprite {
public:
    static constexpr int ICON_NONE = 0;
    static constexpr int ICON_CC = 1;
    static constexpr int ICON_PLAY = 2;
    static constexpr int ICON_PAUSE = 3;

    ChromecastSlate();

    double width() const override { return _size.width; }
    double height() const override { return _size.height; }
    /// Null when none shows.
    std::shared_ptr<runtime::Sprite> activeIcon() const;

    void setCopy(std::string_view line1, std::string_view line2);
    void setSize(int width, int height);
    void setCCiconVisibility(int choice);
    void onDPIchange();

protected:
    void onCreated() override;

private:
    static constexpr double BASE_DPI_SCALING = 2.5;
    static constexpr double BASE_PLAY_PAUSE_DPI_SCALING = 4;

    struct Icon {
        int choice;
        double scale;
        std::shared_ptr<runtime::Sprite> picture;
    };

    void layout();

    const std::shared_ptr<TextEngineTextField> _heading;
    const std::shared_ptr<TextEngineTextField> _secondLine;
    const std::array<Icon, 3> _icons;
    runtime::PixelSize _size;
};

} // namespace player
