#pragma once

#include "runtime/app/PageBridge.h"
#include "runtime/base/Replacement.h"

#include <functional>
#include <map>

namespace support {

/// A hosting page, which is the page bridge while it lives.
class ScriptedPage final : public runtime::PageBridge {
public:
    struct Call {
        std::string function;
        runtime::List arguments;
    };

    bool available() const override { return true; }
    std::string elementId() const override { return "player"; }
    runtime::Value call(std::string_view function, const runtime::List& arguments) override;
    void expose(std::string_view name, const Function& function) override;

    /// What a function of the page returns. The others return an absent value.
    void setResult(std::string function, runtime::Value result);
    /// Every such operation throws the error, until it is set to nothing.
    void setCallError(std::optional<runtime::PageBridgeError> error) { _callError = std::move(error); }
    void setExposeError(std::optional<runtime::PageBridgeError> error) { _exposeError = std::move(error); }

    /// What the player has called, failed calls included.
    const std::vector<Call>& calls() const { return _calls; }
    int exposeAttempts() const { return _exposeAttempts; }
    bool isExposed(const std::string& name) const { return _exposed.contains(name); }
    /// The page calls the player. Throws when the name is not exposed.
    void invoke(const std::string& name, const runtime::List& arguments = {}) const;

    /// Runs inside each call that the player makes.
    std::function<void(const Call&)> onCall;

private:
    runtime::Replacement<PageBridge> _installed{*this};
    std::map<std::string, runtime::Value> _results;
    std::map<std::string, Function> _exposed;
    std::vector<Call> _calls;
    int _exposeAttempts = 0;
    std::optional<runtime::PageBridgeError> _callError;
    std::optional<runtime::PageBridgeError> _exposeError;
};

} // namespace support
