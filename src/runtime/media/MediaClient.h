#pragma once

#include "runtime/base/EventDispatcher.h"
#include "runtime/base/Value.h"

namespace runtime {

/// Takes by name what a server calls on a connection ("onBWCheck") and the data messages of a stream ("onMetaData").
class IMediaClient : public virtual Object {
public:
    static constexpr std::string_view ON_META_DATA = "onMetaData";
    static constexpr std::string_view ON_PLAY_STATUS = "onPlayStatus";

    /// The result answers a server that asked for one. A name that the client does not know gives absent.
    virtual Value invoke(std::string_view name, const List& arguments) = 0;
};

/// Calls the client if there is one. What it throws becomes an `AsyncErrorEvent` on `source`.
Value invokeClient(
    const std::weak_ptr<IMediaClient>& client, std::string_view name, const List& arguments, EventDispatcher& source);

} // namespace runtime
