#pragma once

#include "analytics/Labels.h"

namespace analytics {

/// Reduces names and labels to the characters that the collectors accept. In debug mode it throws an
/// `ArgumentError` for a blank name or key, and for anything but a counter name that cleaning would change.
class NameCleaner {
public:
    explicit NameCleaner(bool debug)
        : _debug(debug)
    {
    }

    bool isDebug() const { return _debug; }

    std::string cleanAppName(std::string_view name) const;
    /// The result ends in "page".
    std::string validateAndCleanCounterName(std::string_view name, bool isStartCounter) const;
    /// Drops the entries whose key or value cleans to nothing.
    Labels sanitizeLabels(const Labels& labels) const;
    std::string validateAndCleanLabelKey(std::string_view key) const;
    /// Takes the clean key.
    std::string validateAndCleanLabelValueForKey(std::string_view value, std::string_view key) const;

private:
    std::string vetted(std::string cleaned, std::string_view given, std::string_view complaint) const;

    bool _debug;
};

} // namespace analytics
