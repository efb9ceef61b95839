#pragma once

#include "runtime/base/Timeout.h"
#include "runtime/data/Xml.h"
#include "runtime/net/UrlLoader.h"

namespace playback {

/// Hears the outcome of each load of an `XMLLoader`, and may destroy the loader as it does.
class ILoaderResponder : public virtual runtime::Object {
public:
    virtual void onFault(const runtime::ErrorEvent& fault) = 0;
    virtual void onResult(const runtime::Event& completion) = 0;
    virtual void destroy() = 0;
};

/// Fetches one XML document at a time. A body that is no XML is a fault, like any failure of the network.
class XMLLoader final : public runtime::Object {
public:
    static constexpr std::string_view TIMEOUT_ERROR_MSG = "XMLLoader Timeout";

    explicit XMLLoader(std::weak_ptr<ILoaderResponder> responder, runtime::HttpHeaders headers = {});

    /// A redirect that the filter refuses is a fault.
    void setRedirectFilter(runtime::UrlLoader::RedirectFilter filter);

    /// The responder hears exactly one outcome, and never inside this call.
    void load(std::string_view url);
    void destroy();

    /// The body of the last load, also when it came with an error status or is no XML.
    const std::string& data() const { return _data; }
    /// The root element, after a load that succeeded.
    const std::optional<runtime::XmlNode>& xml() const { return _xml; }

private:
    /// For the whole load, however steadily its bytes arrive.
    static constexpr auto TIME_LIMIT = 30s;

    void onCreated() override;
    void onComplete(const runtime::Event& completion);
    void onIoError(const runtime::IoErrorEvent& error);
    void onTimeout();
    void reportFault(const runtime::ErrorEvent& fault);
    void forgetLoad();

    std::weak_ptr<ILoaderResponder> _responder;
    runtime::HttpHeaders _headers;
    std::shared_ptr<runtime::UrlLoader> _loader = runtime::make<runtime::UrlLoader>();
    runtime::Timeout _timeLimit;
    std::string _data;
    std::optional<runtime::XmlNode> _xml;
};

} // namespace playback
