#pragma once

#include "runtime/app/ExtensionContext.h"
#include "runtime/base/Replacement.h"

#include <map>
#include <set>

namespace support {

/// The device's side of the app while it lives. At first it is a "Slate One" by "Acme" at API level 19, on Wi-Fi
/// and with the main profile. `report` sends a status, which arrives on the next turn.
class ScriptedNativePart final : public runtime::NativePart {
public:
    ScriptedNativePart();

    /// Operations without an answer give an absent value.
    void answer(std::string operation, runtime::Value result) { _answers[std::move(operation)] = std::move(result); }
    void fail(std::string operation) { _failing.insert(std::move(operation)); }

    /// The calls since the last `takeCalls`, as `showCastDialog(12.5)` and `launchApplication("a.b")`. Log lines and
    /// questions about the device's facts and the launch string are left out.
    const std::vector<std::string>& calls() const { return _calls; }
    std::vector<std::string> takeCalls() { return std::exchange(_calls, {}); }
    /// Each as "tag: line".
    const std::vector<std::string>& logLines() const { return _logLines; }

private:
    bool provides(std::string_view, std::string_view) const override { return true; }
    runtime::Value call(std::string_view operation, const runtime::List& arguments) override;

    runtime::Replacement<NativePart> _installed{*this};
    std::map<std::string, runtime::Value, std::less<>> _answers;
    std::set<std::string, std::less<>> _failing;
    std::vector<std::string> _calls;
    std::vector<std::string> _logLines;
};

} // namespace support
