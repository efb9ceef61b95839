#include "runtime/media/MediaClient.h"

#include "runtime/media/StatusEvent.h"

namespace runtime {

Value invokeClient(
    const std::weak_ptr<IMediaClient>& client, std::string_view name, const List& arguments, EventDispatcher& source)
{
    const auto keepAlive = shared(&source);
    try {
        if (const auto receiver = client.lock())
            return receiver->invoke(name, arguments);
    } catch (const std::exception& error) {
        source.dispatchEvent(AsyncErrorEvent(error.what()));
    }
    return {};
}

} // namespace runtime
