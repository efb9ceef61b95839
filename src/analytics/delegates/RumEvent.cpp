/*
 * Turns a RUM event into the record that the collector reads: six plain fields, and the two label
 * maps as nested records of their own.
 */
#include "analytics/delegates/RumEvent.h"

#include "analytics/ThrummLabelKeys.h"
#include "runtime/base/Value.h"

namespace analytics {

using runtime::Value;

namespace {

Value toRecord(const Labels& labels)
{
    // An empty map gives an empty record, so toDictionary writes both label blocks even when no
    // label was set.
    const auto record = Value::record();
    for (const auto& [key, value] : labels)
        record.set(key, value);
    return record;
}

} // namespace

Value RumEvent::toDictionary() const
{
    using Key = ThrummLabelKeys;
    return Value::record({
        {Key::RUM_API_VERSION, RUM_API_VERSION},
        {Key::RUM_CLIENT_TIMESTAMP, timestamp},
        {Key::RUM_PRODUCT_NAME, prodName},
        {Key::RUM_EVENT_ID, eventId},
        {Key::RUM_DEVICE_ID, deviceId},
        {Key::RUM_SESSION_ID, sessionId},
        {Key::RUM_EVENT_DATA_BLOCK, toRecord(rumData)},
        {Key::RUM_USER_LABEL_BLOCK, toRecord(userLabels)},
    });
}

} // namespace analytics
