/*
 * Runs one fetch at a time and turns its end into an onResult or onFault call. load clears what
 * the previous fetch left and starts the time limit before it hands over the request; completion,
 * network error and timeout each stop that timer before they report. The responder is held weakly,
 * so the outcome for one that is gone is dropped.
 */
#include "playback/playlist/XMLLoader.h"

namespace playback {

XMLLoader::XMLLoader(std::weak_ptr<ILoaderResponder> responder, runtime::HttpHeaders headers)
    : _responder(std::move(responder))
    , _headers(std::move(headers))
{
}

void XMLLoader::onCreated()
{
    _loader->addEventListener(runtime::Event::COMPLETE, {this, &XMLLoader::onComplete});
    _loader->addEventListener(runtime::IoErrorEvent::IO_ERROR, {this, &XMLLoader::onIoError});
}

void XMLLoader::setRedirectFilter(runtime::UrlLoader::RedirectFilter filter)
{
    _loader->setRedirectFilter(std::move(filter));
}

void XMLLoader::load(std::string_view url)
{
    forgetLoad();
    _timeLimit.start(TIME_LIMIT, {this, &XMLLoader::onTimeout});
    _loader->load({.url = std::string(url), .headers = _headers});
}

void XMLLoader::destroy()
{
    forgetLoad();
    _responder.reset();
}

void XMLLoader::onComplete(const runtime::Event& completion)
{
    _timeLimit.cancel();
    _data = _loader->text();
    auto document = runtime::parseXml(_data);
    // _data is already set here, so a body that is refused can still be read through data(), while
    // xml() stays empty.
    if (!document || !document->isElement())
        return reportFault(runtime::ErrorEvent("error", ""));

    _xml = std::move(document);
    if (const auto responder = _responder.lock())
        responder->onResult(completion);
}

void XMLLoader::onIoError(const runtime::IoErrorEvent& error)
{
    _timeLimit.cancel();
    _data = error.body();
    reportFault(error);
}

void XMLLoader::onTimeout()
{
    // Closes the request before the fault is reported. It also empties _data, so data() has no
    // body after a timeout, unlike after a network error.
    forgetLoad();
    reportFault(runtime::IoErrorEvent(std::string(TIMEOUT_ERROR_MSG)));
}

void XMLLoader::reportFault(const runtime::ErrorEvent& fault)
{
    if (const auto responder = _responder.lock())
        responder->onFault(fault);
}

void XMLLoader::forgetLoad()
{
    _timeLimit.cancel();
    _loader->close();
    _data.clear();
    _xml.reset();
}

} // namespace playback
