#pragma once

#include "runtime/base/Callback.h"
#include "runtime/base/Value.h"

namespace player {

class VantorLoader;
struct StatsData;

/// Sends a usage beacon for each thing that the viewer does, and hands it on to the playback statistics.
struct StatsLogger {
    /// Takes the action type, the control id, and a record of labels or null.
    using ReportAction = runtime::Callback<const std::string&, const std::string&, const runtime::Value&>;

    /// Builds the fixed part of the beacons, so call it again when the record has changed.
    static void init(std::shared_ptr<VantorLoader> loader, std::shared_ptr<StatsData> statsData);
    /// Forgets the loader and the record, which ends the beacons.
    static void destroy();
    /// Back to the state in which the process started.
    static void reset();

    /// `additionalData` is a record of further fields. With `track` false, only `lastAction` changes.
    static void trackAction(std::string_view controlID, std::string_view actionType,
        const runtime::Value& additionalData = nullptr, bool track = true);
    /// Hands an action on without a beacon.
    static void userAction(
        std::string_view actionType, std::string_view actionName, const runtime::Value& additionalData = nullptr);

    static std::shared_ptr<StatsData> statsData();
    /// The type of the last action, sent or not: it tells keyboard use from pointer use.
    static const std::string& lastAction();
    static bool enableWyvelReporting();
    static void setEnableWyvelReporting(bool enabled);
    static void setWyvelReportAction(ReportAction action);
};

} // namespace player
