/*
 * Runs one fetch at a time, with completion, load error and timeout all meeting in `finish`.
 * `_loader` is set only while a fetch is under way.
 */
#include "player/loaders/XMLLoader.h"

#include "player/loaders/VantorURLLoader.h"

namespace player {

void XMLLoader::load(const std::string& url, runtime::Milliseconds timeout)
{
    // `destroy` may dispatch `FAILURE`, and a listener may then drop the last reference to this
    // object.
    const auto self = runtime::shared(this);
    destroy();

    // A listener of that failure may have started a fetch of its own, which this one replaces.
    runtime::release(_loader);
    _loader = createLoader();
    _loader->setErrorFunction({this, &XMLLoader::fail});
    _loader->addEventListener(runtime::Event::COMPLETE, {this, &XMLLoader::onComplete});
    _timeout.start(timeout, {this, &XMLLoader::fail});
    _loader->load({.url = url});
}

void XMLLoader::destroy()
{
    // The document goes first, so a listener of the failure finds none.
    _xml.reset();
    if (_loader)
        fail();
}

std::shared_ptr<VantorURLLoader> XMLLoader::createLoader()
{
    return runtime::make<VantorURLLoader>();
}

void XMLLoader::onComplete()
{
    // The data must be read before `finish` releases the loader.
    _xml = runtime::parseXml(_loader->data());
    finish(_xml ? SUCCESS : FAILURE);
}

void XMLLoader::fail()
{
    finish(FAILURE);
}

void XMLLoader::finish(std::string_view outcome)
{
    // Timer and loader are cleared before the event goes out, because a listener may start a new
    // fetch that sets both again.
    _timeout.cancel();
    runtime::release(_loader);
    dispatchEvent(runtime::Event(outcome));
}

} // namespace player
