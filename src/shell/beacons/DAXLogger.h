#pragma once

#include "runtime/base/Value.h"

namespace shell {

/// The shell's page statistics. It sends and forgets, and is silent until it is set up.
struct DAXLogger {
    struct Settings {
        bool enabled = false;
        std::string sessionID;
        /// In place of the maker's collection URL, unless it is empty.
        std::string customDAXURL;
    };

    static void init(const Settings& statsData);
    static void destroy();

    /// Each field of the record becomes a further parameter.
    static void trackAction(std::string_view countername, std::string_view controlID = {},
        std::string_view actionType = {}, const runtime::Value& additionalData = nullptr);
};

} // namespace shell
