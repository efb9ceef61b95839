#pragma once

#include "runtime/app/PageBridge.h"
#include "runtime/base/Replacement.h"

#include <deque>
#include <iosfwd>
#include <map>

namespace runtime {

/// A page whose scripts are another program. Calls travel both ways as lines of JSON:
/// {"function": NAME, "arguments": [...]}. It is the page bridge while it lives.
class StreamPage final : public PageBridge, public Object {
public:
    /// Both streams outlive it. It answers the query for its address by itself.
    StreamPage(std::string address, std::string elementId, std::ostream& output, std::ostream& errors);

    /// A call waits until its function is exposed. A bad line is reported on the error stream.
    void receive(std::string_view line);

    bool available() const override { return true; }
    std::string elementId() const override { return _elementId; }
    /// Gives an absent value, since nothing waits for the other program.
    Value call(std::string_view function, const List& arguments) override;
    void expose(std::string_view name, const Function& function) override;

private:
    struct Call {
        std::string function;
        List arguments;
    };

    void deliver();

    Replacement<PageBridge> _installed{*this};
    const std::string _address;
    const std::string _elementId;
    std::ostream& _output;
    std::ostream& _errors;
    std::map<std::string, Function, std::less<>> _exposed;
    std::deque<Call> _waiting;
    int _lineNumber = 0;
};

} // namespace runtime
