/*
 * Decides whether a link or an app identifier is acceptable and starts the matching program
 * detached. Links are checked for prefix, control characters and mail fields before they go to the
 * opener. Identifiers lead to a desktop entry, which is parsed, checked for being launchable and,
 * for a launch, split into a program and its arguments.
 */
#include "runtime/desktop/native/Launcher.h"

#include "runtime/base/Text.h"
#include "runtime/data/Files.h"

#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <array>
#include <map>

namespace runtime {

namespace {

constexpr std::array LINK_PREFIXES{"http://", "https://", "mailto:", "market://", "amzn://"};
constexpr std::array MAIL_FIELDS{"to", "cc", "bcc", "subject", "body"};

using DesktopEntry = std::map<std::string, std::string>;

QString toQt(std::string_view text)
{
    return QString::fromUtf8(text);
}

/// Mail programs obey further fields, such as "attach", with which a link could send off any of the user's files.
bool hasPlainMailFields(std::string_view link)
{
    const auto query = link.find('?');
    if (query == link.npos)
        return true;
    // A second "?" is treated as a separator too, so "mailto:a?cc=b?attach=c" is checked as "cc"
    // and "attach", and refused.
    return std::ranges::all_of(split(replaceAll(link.substr(query + 1), "?", "&"), "&"),
        [](const std::string& field) { return std::ranges::count(MAIL_FIELDS, field.substr(0, field.find('='))) > 0; });
}

bool isOpenable(std::string_view link)
{
    const auto lowered = toLower(link);
    return std::ranges::any_of(LINK_PREFIXES, [&](const char* prefix) { return lowered.starts_with(prefix); })
        && std::ranges::none_of(link, [](unsigned char c) { return c < ' '; })
        && (!lowered.starts_with("mailto:") || hasPlainMailFields(lowered));
}

bool isIdentifier(std::string_view text)
{
    // Without a slash among the accepted characters, an identifier cannot reach into another
    // folder.
    return !text.empty()
        && std::ranges::all_of(text, [](char c) { return isLetter(c) || isDigit(c) || contains("._-", {&c, 1}); });
}

std::string unescaped(std::string_view value)
{
    // Splitting at escaped backslashes first keeps them apart from the other escape: two
    // backslashes followed by "s" become one backslash and "s", not a backslash and a space.
    auto pieces = split(value, "\\\\");
    for (auto& piece : pieces)
        piece = replaceAll(piece, "\\s", " ");
    return join(pieces, "\\");
}

DesktopEntry readEntry(std::string_view file)
{
    DesktopEntry entry;
    bool inMainGroup = false;
    for (const auto& line : split(file, "\n")) {
        const auto text = trim(line);
        // Any other group header turns reading off, so keys of further groups cannot mix with the
        // main ones. For a repeated key, emplace keeps the first value.
        if (text.starts_with('['))
            inMainGroup = text == "[Desktop Entry]";
        else if (const auto equals = text.find('='); inMainGroup && equals != text.npos)
            entry.emplace(trim(text.substr(0, equals)), unescaped(trim(text.substr(equals + 1))));
    }
    return entry;
}

std::optional<DesktopEntry> findApp(std::string_view identifier)
{
    if (!isIdentifier(identifier))
        return std::nullopt;
    const auto path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, toQt(identifier) + ".desktop");
    // A file that cannot be read gives an empty entry, which the Type test below rejects. Looking
    // up a missing key with [] yields an empty string.
    auto entry = readEntry(readFile(path.toStdString()).value_or(""));
    const bool programIsThere =
        entry["TryExec"].empty() || !QStandardPaths::findExecutable(toQt(entry["TryExec"])).isEmpty();
    if (entry["Type"] != "Application" || entry["Hidden"] == "true" || entry["Exec"].empty() || !programIsThere)
        return std::nullopt;
    return entry;
}

/// The words of an entry's command. Its codes, such as "%U", stand for what the app should open, which is nothing.
QStringList wordsOf(std::string_view command)
{
    QStringList words;
    std::optional<std::string> word;
    // The optional tells "no word yet" from "an empty word", so a pair of quotes with nothing
    // between them still yields an argument, while repeated spaces yield none.
    const auto append = [&](std::string_view text) { word = word.value_or("").append(text); };
    const auto finishWord = [&] {
        if (const auto finished = std::exchange(word, std::nullopt))
            words.push_back(toQt(*finished));
    };

    bool quoted = false;
    for (std::size_t i = 0; i < command.size(); ++i) {
        if (command[i] == '"') {
            quoted = !quoted;
            append("");
        } else if (command[i] == '\\' && quoted) {
            // If the backslash is the last character, i now equals the size, for which substr
            // gives an empty view instead of throwing. The "%" case relies on the same.
            append(command.substr(++i, 1));
        } else if (command[i] == '%') {
            if (command.substr(++i, 1) == "%")
                append("%");
        } else if (command[i] == ' ' && !quoted) {
            finishWord();
        } else {
            append(command.substr(i, 1));
        }
    }
    finishWord();
    return words;
}

} // namespace

bool openLink(std::string_view link)
{
    return isOpenable(link) && QProcess::startDetached("xdg-open", {toQt(link).replace(' ', "%20")});
}

bool isAppInstalled(std::string_view identifier)
{
    return findApp(identifier).has_value();
}

bool launchApp(std::string_view identifier)
{
    auto entry = findApp(identifier);
    const auto words = entry ? wordsOf((*entry)["Exec"]) : QStringList();
    // The words are empty when no entry was found, so the first test also guards the dereference
    // of entry. An empty Path leaves the child in this process's working directory.
    return !words.isEmpty() && QProcess::startDetached(words.front(), words.mid(1), toQt((*entry)["Path"]));
}

} // namespace runtime
