#pragma once

#include <string_view>

// Links and identifiers come from remote files, so neither can name a file or a command, and no shell reads them.
namespace runtime {

/// Hands a web, mail or store link to the desktop's opener. False for any other link, for a mail link that asks for
/// more than addresses, a subject and a body, and without an opener.
bool openLink(std::string_view link);

/// An app is the desktop entry whose file name is its identifier and ".desktop".
bool isAppInstalled(std::string_view identifier);
/// False when it is not installed or does not start.
bool launchApp(std::string_view identifier);

} // namespace runtime
