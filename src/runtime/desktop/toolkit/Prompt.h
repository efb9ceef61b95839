#pragma once

#include "runtime/base/Callback.h"

#include <QDialog>
#include <string>
#include <vector>

namespace runtime {

struct Prompt {
    std::string title;
    std::string message;
    bool canDecline = false;
    /// Empty for the desktop's own words.
    std::string acceptText;
    std::string declineText;
};

/// Shows a dialog above the window and returns at once; dropping the result closes it unanswered. The answer comes
/// on a later turn of the loop, and a dialog that is dismissed counts as declined.
std::unique_ptr<QDialog> openPrompt(const Prompt& prompt, QWindow& window, Callback<bool> onAnswer);
/// The same for a list of choices, of which the callback gets the index. A dismissal is not reported.
std::unique_ptr<QDialog> openChoice(
    const std::string& title, const std::vector<std::string>& choices, QWindow& window, Callback<std::size_t> onChoice);

} // namespace runtime
