#pragma once

#include <optional>
#include <string_view>

namespace analytics {

enum class ApplicationType { Web, MobileApp, MobileWeb, BigscreenApp, BigscreenHtml, BigscreenFlash, Responsive };
enum class ConsumptionMode { OnDemand, Live };
enum class CrennType { Clip, Episode };
enum class MediaAvType { Audio, Video };
enum class MediaForm { Short, Long };
enum class MediaRetrievalType { Stream, Download };
enum class MediaScheduleMode { On, Off };
enum class WindowState { Normal, Full, Minimised, Maximised, Resized };

/// What is held back instead of being sent.
enum class ThrummCacheMode {
    /// Only what cannot be sent.
    Offline,
    All,
    /// Everything outside playback.
    NonAv,
};

std::string_view toString(ApplicationType type);
std::string_view toString(ConsumptionMode mode);
std::string_view toString(CrennType type);
std::string_view toString(MediaAvType type);
std::string_view toString(MediaForm form);
/// "short" for a stream and "long" for a download, as the collectors expect.
std::string_view toString(MediaRetrievalType type);
std::string_view toString(MediaScheduleMode mode);
std::string_view toString(ThrummCacheMode mode);
std::string_view toString(WindowState state);
/// The word that audience measurement has for the state.
std::string_view getCSString(WindowState state);

/// Both compare exactly.
std::optional<ApplicationType> applicationTypeFromString(std::string_view text);
/// Throws `ArgumentError` for any other text, and for none.
ThrummCacheMode cacheModeFromString(std::optional<std::string_view> text);

} // namespace analytics
