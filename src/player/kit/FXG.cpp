#include "player/kit/FXG.h"

#include "runtime/base/Number.h"

namespace player {

namespace {

constexpr std::string_view WHITE = "#FFFFFF";

// A hole is a contour that winds against the one around it.
constexpr std::string_view PLAY_MARK =
    "M0 2 C0 1.27 0.4 0.6 1.04 0.25 C1.68 -0.1 2.46 -0.08 3.07 0.31 L25.07 14.31 C25.65 14.68 26 15.32 26 16 "
    "C26 16.68 25.65 17.32 25.07 17.69 L3.07 31.69 C2.46 32.08 1.68 32.1 1.04 31.75 C0.4 31.4 0 30.73 0 30 Z "
    "M6 9.29 L6 22.71 16.55 16 Z";
constexpr std::string_view SMALL_PLAY_MARK =
    "M0 1.25 C0 0.79 0.25 0.37 0.65 0.15 C1.05 -0.07 1.54 -0.05 1.92 0.2 L15.67 8.95 C16.03 9.17 16.25 9.57 "
    "16.25 10 C16.25 10.43 16.03 10.83 15.67 11.05 L1.92 19.8 C1.54 20.05 1.05 20.07 0.65 19.85 C0.25 19.63 0"
    " 19.21 0 18.75 Z M4 6.26 L4 13.74 9.88 10 Z";
constexpr std::string_view INNER_ARC = "M1.58 0 C4.99 4.42 4.99 10.58 1.58 15 L0 13.78 C2.85 10.08 2.85 4.92 0 1.22 Z";
constexpr std::string_view OUTER_ARC =
    "M1.52 0 C6.99 6.41 6.99 15.84 1.52 22.26 L0 20.96 C4.83 15.29 4.83 6.96 0 1.3 Z";
constexpr std::string_view LARGE_INNER_ARC =
    "M2.68 0 C9.14 8.23 9.14 19.81 2.68 28.04 L0 25.94 C5.49 18.94 5.49 9.1 0 2.1 Z";
constexpr std::string_view LARGE_OUTER_ARC =
    "M2.58 0 C12.1 11.13 12.1 27.53 2.58 38.66 L0 36.45 C8.43 26.59 8.43 12.07 0 2.21 Z";
constexpr std::string_view LETTER_G =
    "M6.1 2.25 L4.7 2.25 C4.5 1.6 4 1.22 3.25 1.22 C2.1 1.22 1.42 2.03 1.42 3.38 C1.42 4.73 2.1 5.55 3.28 "
    "5.55 C4.25 5.55 4.85 5.05 4.9 4.25 L3.35 4.25 3.35 3.15 6.237 3.15 6.237 4 C6.237 5.7 5.05 6.766 3.26 "
    "6.766 C1.27 6.766 0 5.45 0 3.39 C0 1.3 1.3 0 3.23 0 C4.75 0 5.9 0.9 6.1 2.25 Z";
constexpr std::string_view LOCK_BODY =
    "M0 1 C0 0.45 0.45 0 1 0 L13 0 C13.55 0 14 0.45 14 1 L14 8 C14 8.55 13.55 9 13 9 L1 9 C0.45 9 0 8.55 0 8 "
    "Z M8.4 4.4 C8.4 3.63 7.77 3 7 3 C6.23 3 5.6 3.63 5.6 4.4 C5.6 5.17 6.23 5.8 7 5.8 C7.77 5.8 8.4 5.17 8.4"
    " 4.4 Z";
constexpr std::string_view LOCK_SHACKLE =
    "M0 4.2 C0 1.88 1.88 0 4.2 0 C6.52 0 8.4 1.88 8.4 4.2 L8.4 14.4 6.5 14.4 6.5 4.2 C6.5 2.93 5.47 1.9 4.2 "
    "1.9 C2.93 1.9 1.9 2.93 1.9 4.2 L1.9 14.4 0 14.4 Z";
constexpr std::string_view OPEN_LOCK =
    "M0 7.8 C0 7.25 0.45 6.8 1 6.8 L11 6.8 C11.55 6.8 12 7.25 12 7.8 L12 14.8 C12 15.35 11.55 15.8 11 15.8 L1"
    " 15.8 C0.45 15.8 0 15.35 0 14.8 Z M7.4 11.2 C7.4 10.43 6.77 9.8 6 9.8 C5.23 9.8 4.6 10.43 4.6 11.2 C4.6 "
    "11.97 5.23 12.6 6 12.6 C6.77 12.6 7.4 11.97 7.4 11.2 Z M7.4 4.2 C7.4 1.88 9.28 0 11.6 0 C13.92 0 15.8 "
    "1.88 15.8 4.2 L15.8 6.8 13.9 6.8 13.9 4.2 C13.9 2.93 12.87 1.9 11.6 1.9 C10.33 1.9 9.3 2.93 9.3 4.2 L9.3"
    " 7.5 7.4 7.5 Z";
constexpr std::string_view CAST_WAVES =
    "M0 9.18 L0 6.48 C1.49 6.48 2.7 7.69 2.7 9.18 Z M0 3.23 C3.29 3.23 5.95 5.89 5.95 9.18 L4.25 9.18 C4.25 "
    "6.83 2.35 4.93 0 4.93 Z M0 0 C5.07 0 9.18 4.11 9.18 9.18 L7.48 9.18 C7.48 5.05 4.13 1.7 0 1.7 Z";
constexpr std::string_view CAST_SCREEN =
    "M0 0 L21.43 0 21.43 16.07 9.66 16.07 9.66 14.3 19.66 14.3 19.66 1.77 1.77 1.77 1.77 6.6 0 6.6 Z";

std::string attribute(std::string_view name, std::string_view text)
{
    return " " + std::string(name) + "=\"" + std::string(text) + "\"";
}

std::string attribute(std::string_view name, double number)
{
    return attribute(name, runtime::numberText(number));
}

std::string at(double x, double y)
{
    return attribute("x", x) + attribute("y", y);
}

std::string sized(double width, double height)
{
    return attribute("width", width) + attribute("height", height);
}

std::string element(const std::string& name, const std::string& attributes, const std::string& content = {})
{
    return "<" + name + attributes + ">" + content + "</" + name + ">";
}

std::string fill(std::string_view colour)
{
    return element("fill", "", element("SolidColor", attribute("color", colour)));
}

std::string path(
    double x, double y, std::string_view data, std::string_view blendMode = "normal", std::string_view colour = WHITE)
{
    return element("Path",
        at(x, y) + attribute("winding", "nonZero") + attribute("data", data) + attribute("blendMode", blendMode),
        fill(colour));
}

std::string rect(double x, double y, double width, double height, double rotation = 0)
{
    return element("Rect", at(x, y) + sized(width, height) + attribute("rotation", rotation), fill(WHITE));
}

std::string frame(double width, double height)
{
    return element("Rect", sized(width, height));
}

std::string group(double x, double y, const std::string& parts, std::string_view blendMode = "normal")
{
    return element("Group", at(x, y) + attribute("blendMode", blendMode), parts);
}

std::string graphic(const std::string& parts)
{
    return element("Graphic", "", parts);
}

} // namespace

const std::string FXG::RECT = frame(44, 44);
const std::string FXG::RECT_CTA = frame(40, 40);
const std::string FXG::SAFFREL_LOGO_XML = path(0, 4, PLAY_MARK);
const std::string FXG::S_PATH =
    "M6.7 2.45 L5.05 2.45 C4.95 1.75 4.4 1.38 3.42 1.38 C2.5 1.38 1.95 1.73 1.95 2.3 C1.95 2.85 2.4 3.08 3.3 "
    "3.28 L4.3 3.5 C6.1 3.9 6.949 4.6 6.949 5.85 C6.949 7.4 5.65 8.326 3.55 8.326 C1.4 8.326 0.08 7.35 0 5.65"
    " L1.7 5.65 C1.78 6.5 2.45 6.94 3.6 6.94 C4.6 6.94 5.22 6.56 5.22 5.96 C5.22 5.42 4.8 5.16 3.8 4.94 L2.8 "
    "4.72 C1.1 4.35 0.25 3.62 0.25 2.4 C0.25 0.92 1.48 0 3.43 0 C5.4 0 6.62 0.92 6.7 2.45 Z";
const std::string FXG::VOLUME_CONE = path(0, 3, "M0 5 L4 5 10 0 10 16 4 11 0 11 Z");
const std::string FXG::CTA_VOLUME_CONE = path(0, 6, "M0 8 L8 8 19 0 19 28 8 20 0 20 Z");
const std::string FXG::AUDIO_CURVES = group(12.96, 0, path(0, 3.63, INNER_ARC) + path(3.645, 0, OUTER_ARC));
const std::string FXG::CTA_AUDIO_CURVES =
    group(25.321, 0, path(0, 5.807, LARGE_INNER_ARC) + path(4.799, 0.5, LARGE_OUTER_ARC));

const std::string FXG::CTA_VIDEO = graphic(RECT_CTA + path(8, 5, "M0 0 L26 15 0 30 Z"));
const std::string FXG::CTA_AUDIO = graphic(RECT_CTA + CTA_VOLUME_CONE + CTA_AUDIO_CURVES);
const std::string FXG::CTA_SAFFREL_VIDEO = graphic(RECT_CTA + group(7, 0, SAFFREL_LOGO_XML));
const std::string FXG::CTA_SAFFREL_AUDIO = graphic(RECT_CTA + CTA_AUDIO_CURVES + SAFFREL_LOGO_XML);

const std::string FXG::PLAY = graphic(RECT + path(16, 14, "M0 0 L14 8 0 16 Z"));
const std::string FXG::SAFFREL_PLAY = graphic(RECT + path(14, 12, SMALL_PLAY_MARK));
const std::string FXG::PAUSE = graphic(RECT + rect(16, 15, 4, 14) + rect(24, 15, 4, 14));
const std::string FXG::MUTE = graphic(RECT + group(11, 11, AUDIO_CURVES + VOLUME_CONE));
const std::string FXG::UNMUTE = graphic(RECT
    + group(11, 11,
        group(13.657, 6.601, rect(1.486, 0, 10.869, 1.802, 45) + rect(7.714, 0, 1.802, 10.869, 45)) + VOLUME_CONE));
const std::string FXG::POP_OUT = graphic(RECT
    + group(16, 16,
        path(0, 4, "M0 0 L3 0 3 2 1 2 1 7 7 7 7 5 8 5 8 8 0 8 Z")
            + path(4, 0, "M0 0 L8 0 8 8 0 8 Z M1 2 L1 7 7 7 7 2 Z")));
const std::string FXG::EMBED = graphic(RECT
    + group(12, 16,
        rect(11.41, 3.16, 1.89, 5.88, 45) + rect(11.41, 3.16, 1.34, 1.34) + rect(7.25, 7.32, 1.34, 1.34)
            + path(0, 0, "M5.92 0 L5.92 2.67 2.67 5.91 5.92 9.15 5.92 11.82 0 5.91 Z")
            + path(14.09, 0, "M0 0 L5.91 5.91 0 11.82 0 9.15 3.24 5.91 0 2.67 Z")));
const std::string FXG::SUBTITLES =
    graphic(group(0, 0, rect(0, 0, 16, 16) + path(4.525, 3.837, S_PATH, "erase"), "layer"));
const std::string FXG::TO_FULL_SCREEN =
    graphic(path(0, 0, "M0 0 L7 0 0 7 Z M20 0 L20 7 13 0 Z M20 20 L13 20 20 13 Z M0 20 L0 13 7 20 Z")
        + path(5, 5, "M0 0 L10 0 10 10 0 10 Z M1 1 L1 9 9 9 9 1 Z"));
const std::string FXG::FROM_FULL_SCREEN =
    graphic(path(0, 0, "M8 0 L8 8 0 8 Z M14 0 L22 8 14 8 Z M14 14 L22 14 14 22 Z M0 14 L8 14 8 22 Z"));
const std::string FXG::CHROMECAST =
    graphic(RECT + group(10, 14, path(0, 8.22, CAST_WAVES) + path(1.34, 0, CAST_SCREEN)));

const std::string FXG::PADLOCK_LOCKED = graphic(path(0, 6.8, LOCK_BODY) + path(2.8, 0, LOCK_SHACKLE));
const std::string FXG::PADLOCK_UNLOCKED = graphic(path(0, 0, OPEN_LOCK));
const std::string FXG::GUIDANCE =
    graphic(element("Ellipse", sized(13, 13), fill("#CC0000")) + path(3.25, 3.117, LETTER_G));
const std::string FXG::CLOSE = graphic(rect(10.865, 0, 3.019, 15.366, 45) + rect(0, 2.135, 3.019, 15.366, 315));
const std::string FXG::BACKSPACE = graphic(frame(30, 14) + rect(2, 6, 28, 2) + path(0, 0, "M0 7 L11 0 11 14 Z"));
const std::string FXG::TICK = graphic(rect(0, 0, 25, 25)
    + path(6.316, 6.804, "M0 6.2 L1.8 4.4 4.6 7.2 11.05 0 12.95 1.7 4.7 10.88 Z", "normal", "#141414"));

} // namespace player
