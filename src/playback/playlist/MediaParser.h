#pragma once

#include "playback/model/MediaParserResult.h"
#include "runtime/base/Object.h"

namespace runtime {
class XmlNode;
}

namespace playback {

/// The XML namespace of the media selection service, which depends on the deployment.
std::string mediaSelectionNamespace();

/// The result holds no reference to the document.
class IMediaParser : public virtual runtime::Object {
public:
    virtual MediaParserResult parseMedia(const runtime::XmlNode& document) = 0;
};

/// Reads the `media` children of an answer of media selection, or of a playlist item. The document lists
/// connections by rendition; the result lists them by supplier.
class MediaParser final : public IMediaParser {
public:
    /// Decides among several captions connections, and nothing else.
    const std::string& protocol() const { return _protocol; }
    void setProtocol(std::string_view protocol) { _protocol = protocol; }

    MediaParserResult parseMedia(const runtime::XmlNode& document) override;

private:
    std::string _protocol = "http";
};

/// Reads the token of a token-issuing answer.
class TobrinParser final : public IMediaParser {
public:
    MediaParserResult parseMedia(const runtime::XmlNode& document) override;
};

} // namespace playback
