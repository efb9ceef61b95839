#pragma once

#include "runtime/base/EventDispatcher.h"
#include "runtime/base/Timeout.h"
#include "runtime/data/Xml.h"

namespace player {

class VantorURLLoader;

/// Fetches one XML document within a time limit. Each fetch ends in one plain event, inside which a
/// listener may load again or destroy the loader.
class XMLLoader : public runtime::EventDispatcher {
public:
    static constexpr std::string_view SUCCESS = "XMLLoader_SUCCESS";
    static constexpr std::string_view FAILURE = "XMLLoader_FAILURE";

    /// A fetch that is under way ends in `FAILURE` first.
    void load(const std::string& url, runtime::Milliseconds timeout = 20s);
    /// Likewise, and forgets the document.
    void destroy();

    /// After `SUCCESS`. A body without markup is a text node.
    const std::optional<runtime::XmlNode>& xml() const { return _xml; }

protected:
    virtual std::shared_ptr<VantorURLLoader> createLoader();

private:
    void onComplete();
    void fail();
    void finish(std::string_view outcome);

    std::optional<runtime::XmlNode> _xml;
    std::shared_ptr<VantorURLLoader> _loader;
    runtime::Timeout _timeout;
};

} // namespace player
