#pragma once

#include "runtime/display/TextFormat.h"

namespace shell {

struct StringUtils {
    /// Whether it is an http or https URL, without user information, on a host below a trusted domain.
    static bool isValidDomain(std::string_view url);
    /// The same for a text that is nothing but a host and an optional port.
    static bool isValidHost(std::string_view host);

    /// Left-aligned sans-serif. The size is a design size.
    static runtime::TextFormat getTextFormat(double size, runtime::Colour colour);
};

} // namespace shell
