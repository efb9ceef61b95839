#pragma once

#include <string>
#include <string_view>

namespace runtime {

/// The system clipboard, for plain text. This base is the form without a desktop, which keeps the text
/// inside the process; the window puts the desktop's in its place.
class Clipboard {
public:
    static Clipboard& current();

    virtual ~Clipboard();

    virtual std::string text() const { return _text; }
    virtual void setText(std::string_view text) { _text = text; }

private:
    std::string _text;
};

} // namespace runtime
