#pragma once

#include "player/records/Data.h"

namespace player {

/// A part of the interface that the host can switch off. Colours here are 0xRRGGBB.
struct UIOption : Data {
    explicit UIOption(bool enabled = true);

    void parse(const runtime::Value& source) override;

    bool enabled;

protected:
    const runtime::FieldTable& fields() const override;
};

struct SubtitleOption final : UIOption {
    static constexpr int UNDER_PLUGINS = 0;
    static constexpr int ABOVE_PLUGINS = 1;

    bool defaultOn = false;
    int position = UNDER_PLUGINS;
    /// The subtitles stay above this many pixels from the top.
    double yOffset = runtime::NaN;
    /// The opacity of the box behind them.
    double contrast = runtime::NaN;

private:
    void doParse(const runtime::Value& source) override;
    const runtime::FieldTable& fields() const override;
};

struct ControlBarOption final : UIOption {
    static constexpr std::string_view MODE_DEFAULT = "default";
    /// No control bar.
    static constexpr std::string_view MODE_SEEKBAR = "seekbar";
    /// No seek bar.
    static constexpr std::string_view MODE_CONTROLS = "controls";
    static constexpr double DEFAULT_TIMEOUT_MS = 2000;

    /// The bars show whether or not the viewer is active.
    bool always = false;
    bool availableOnMediaEnded = false;
    bool volumeSlider = true;
    std::string mode{MODE_DEFAULT};
    bool popout = false;
    std::string popoutGraphicSrc;
    bool saffrelPlay = false;
    bool spaceControlsPlayback = false;
    bool enableLiveRewind = true;
    /// Idle milliseconds after which the controls hide.
    double timeout = DEFAULT_TIMEOUT_MS;
    /// Pointer moves above this fraction of the display's height are no activity.
    double activeStartsAt = 0;
    /// A factor on the DPI multiplier.
    double sizeAdjust = 1;

private:
    void doParse(const runtime::Value& source) override;
    const runtime::FieldTable& fields() const override;
};

struct MiniModeOption final : UIOption {
    using UIOption::UIOption;

    double backgroundColour = 0xFFFFFF;

private:
    void doParse(const runtime::Value& source) override;
    const runtime::FieldTable& fields() const override;
};

struct GuidanceOption final : UIOption {
    bool pinRequired = false;
    /// The player shows its own forms, rather than asking the host to.
    bool useFlashGuidance = true;

private:
    void doParse(const runtime::Value& source) override;
    const runtime::FieldTable& fields() const override;
};

struct FullScreenOption final : UIOption {
    bool dblclick = true;

private:
    void doParse(const runtime::Value& source) override;
    const runtime::FieldTable& fields() const override;
};

struct PosterOption final : UIOption {
    bool effects = false;
    bool availableWhenPaused = false;
    bool availableWhenSettingUp = false;

private:
    void doParse(const runtime::Value& source) override;
    const runtime::FieldTable& fields() const override;
};

struct CTAOption final : UIOption {
    bool saffrel = false;
    double backgroundColour = 0x808080;

private:
    void doParse(const runtime::Value& source) override;
    const runtime::FieldTable& fields() const override;
};

struct MarkerOption final : UIOption {
    /// NaN: those of `UIOptions`.
    double colour = runtime::NaN;
    double foreColour = runtime::NaN;
    bool spoilerMode = false;
    /// Marker types that are not shown, or null.
    std::shared_ptr<runtime::List> suppressMarkerKinds;
    int hideBelowWidth = 600;
    bool reportProgress = false;

private:
    void doParse(const runtime::Value& source) override;
    const runtime::FieldTable& fields() const override;
};

struct BufferOption final : UIOption {
    std::uint32_t height() const { return width; }
    void setHeight(std::uint32_t height) { width = height; }

    /// Design pixels.
    std::uint32_t width = 60;
    std::uint32_t thickness = 10;
    /// The spinner's place, in percent of the free room.
    int topPercent = 50;
    int leftPercent = 50;

private:
    void doParse(const runtime::Value& source) override;
    const runtime::FieldTable& fields() const override;
};

struct LocaleOption final : Data {
    static constexpr std::string_view DEFAULT_LANG = "en";
    /// Where translation files are, with "{lang}" for the language.
    static std::string defaultPath();

    OptionalText lang{DEFAULT_LANG};
    OptionalText path = defaultPath();

private:
    void doParse(const runtime::Value& source) override;
    const runtime::FieldTable& fields() const override;
};

/// How the player looks and behaves on screen. There is one, and it and its option records are parsed
/// again in place. Every parse, a partial one too, lets mini mode set the spinner and the controls'
/// `always` before the payload's own values for them are read.
struct UIOptions final : Data {
    explicit UIOptions(const runtime::Value& source = nullptr);

    /// The first colours, until they are set.
    double alternateColour() const;
    void setAlternateColour(double colour) { _alternateColour = colour; }
    double alternateForeColour() const;
    void setAlternateForeColour(double colour) { _alternateForeColour = colour; }

    double colour = 0x000000;
    double foreColour = 0xFFFFFF;
    bool touchMode = false;
    /// The video covers the display area, cropped.
    bool displayCover = false;
    bool allowAudioControlsToHide = false;

    const std::shared_ptr<BufferOption> buffer = std::make_shared<BufferOption>();
    const std::shared_ptr<FullScreenOption> fullscreen = std::make_shared<FullScreenOption>();
    const std::shared_ptr<ControlBarOption> controls = std::make_shared<ControlBarOption>();
    const std::shared_ptr<CTAOption> cta = std::make_shared<CTAOption>();
    const std::shared_ptr<UIOption> errorDialog = std::make_shared<UIOption>();
    const std::shared_ptr<GuidanceOption> guidance = std::make_shared<GuidanceOption>();
    const std::shared_ptr<PosterOption> poster = std::make_shared<PosterOption>();
    const std::shared_ptr<SubtitleOption> subtitles = std::make_shared<SubtitleOption>();
    const std::shared_ptr<LocaleOption> locale = std::make_shared<LocaleOption>();
    /// The embed button.
    const std::shared_ptr<UIOption> embed = std::make_shared<UIOption>();
    /// The player sits on a foreign page.
    const std::shared_ptr<UIOption> embedded = std::make_shared<UIOption>(false);
    const std::shared_ptr<UIOption> touchScroll = std::make_shared<UIOption>(false);
    const std::shared_ptr<MiniModeOption> miniMode = std::make_shared<MiniModeOption>(false);
    const std::shared_ptr<MarkerOption> markers = std::make_shared<MarkerOption>();
    const std::shared_ptr<UIOption> chromecast = std::make_shared<UIOption>(false);

private:
    void doParse(const runtime::Value& source) override;
    const runtime::FieldTable& fields() const override;
    void applyMiniMode();

    double _alternateColour = runtime::NaN;
    double _alternateForeColour = runtime::NaN;
};

} // namespace player
