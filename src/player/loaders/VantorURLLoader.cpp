/*
 * Listens for its own I/O errors from creation on, and forwards them to a callback that `destroy`
 * empties.
 */
#include "player/loaders/VantorURLLoader.h"

namespace player {

void VantorURLLoader::onCreated()
{
    UrlLoader::onCreated();
    addEventListener(runtime::IoErrorEvent::IO_ERROR, {this, &VantorURLLoader::onError});
}

void VantorURLLoader::destroy()
{
    close();
    _errorFunction = {};
}

} // namespace player
