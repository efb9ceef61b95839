#pragma once

#include "shell/launch/LaunchParameters.h"

namespace shell {

struct LaunchParametersParser {
    /// The defaults, the pairs after the string's "/?", and what follows from them. Endpoints outside the trusted
    /// domains are left out, and a string with a malformed escape counts as empty.
    static LaunchParameters getParameters(std::string_view launchString);
};

} // namespace shell
