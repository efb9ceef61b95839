#include "runtime/display/painting/Fonts.h"

#include "runtime/base/Text.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <algorithm>
#include <array>
#include <clocale>
#include <cmath>
#include <map>

namespace runtime {

namespace {

constexpr double DEFAULT_SIZE = 12;
constexpr double SMALLEST_SIZE = 1;
constexpr double LARGEST_SIZE = 2048;
/// In font sizes.
constexpr double WIDEST_SPACING = 10;

QStringList familiesOf(std::string_view name)
{
    // The second family of each has the scripts that the first lacks.
    static const std::map<std::string_view, QStringList> GENERIC{
        {SANS_FONT, {"Liberation Sans", "DejaVu Sans"}},
        {SERIF_FONT, {"Liberation Serif", "DejaVu Serif"}},
        {MONOSPACE_FONT, {"Liberation Mono", "DejaVu Sans Mono"}},
    };
    const auto generic = GENERIC.find(name);
    return generic != GENERIC.end() ? generic->second : QStringList{QString::fromUtf8(name)};
}

QStringList familiesInList(std::string_view list)
{
    QStringList families;
    for (const auto& entry : split(list, ",")) {
        if (const auto name = trim(entry); !name.empty())
            families += familiesOf(name);
    }
    families += familiesOf(SANS_FONT);
    families.removeDuplicates();
    return families;
}

/// Qt has fonts only while it has an application. Without a window, one that shows nothing stands in.
void provideApplication()
{
    if (QCoreApplication::instance())
        return;
    static std::array<std::string, 3> words{"ordwyn", "-platform", "offscreen"};
    static std::array<char*, 4> arguments{words[0].data(), words[1].data(), words[2].data(), nullptr};
    static int count = words.size();
    // Never destroyed: static objects may hold text until the very end.
    [[maybe_unused]] static const auto* const application = new QGuiApplication(count, arguments.data());
    std::setlocale(LC_NUMERIC, "C"); // NOLINT(concurrency-mt-unsafe): once, as the toolkit starts.
}

double within(std::optional<double> number, double fallback, double least, double most)
{
    return number && !std::isnan(*number) ? std::clamp(*number, least, most) : fallback;
}

} // namespace

double fontSize(const TextFormat& format)
{
    return within(format.size, DEFAULT_SIZE, SMALLEST_SIZE, LARGEST_SIZE);
}

double ascenderHeight(const TextFormat& format)
{
    constexpr double MEASURING_SIZE = 1000;
    const double enlargement = MEASURING_SIZE / fontSize(format);
    return -QFontMetricsF(fontFor(format, enlargement)).boundingRect(u'h').top() / enlargement;
}

QFont fontFor(const TextFormat& format, double enlargement)
{
    provideApplication();
    const double size = fontSize(format);
    const double spacing = within(format.letterSpacing, 0, -size, WIDEST_SPACING * size);

    QFont font(familiesInList(format.font.value_or("")));
    font.setPixelSize(std::max(qRound(size * enlargement), 1));
    font.setBold(format.bold.value_or(false));
    font.setItalic(format.italic.value_or(false));
    font.setKerning(format.kerning.value_or(false));
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing * enlargement);
    font.setHintingPreference(QFont::PreferNoHinting);
    // Coloured fringes would show wherever text is turned, faded or laid over video.
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    return font;
}

} // namespace runtime
