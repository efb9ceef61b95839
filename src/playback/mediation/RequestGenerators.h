#pragma once

#include "playback/model/MediationProviderRequestData.h"
#include "runtime/base/Object.h"

namespace playback {

/// The URL may carry secrets: never log it.
class IMediationRequestGenerator : public virtual runtime::Object {
public:
    /// Nothing when no request can be formed.
    virtual std::optional<std::string> getUrl() const = 0;
};

/// Asks for an item's media: the template, with the version id for "{id}", then the ceiling, the proof that the
/// request comes from this app, and the query.
class CustomRequestGenerator final : public IMediationRequestGenerator {
public:
    /// The query is appended as it stands, with its "?".
    explicit CustomRequestGenerator(std::string_view urlTemplate, std::string_view vpid = "",
        std::string_view query = "", double ceiling = runtime::NaN);

    std::optional<std::string> getUrl() const override;

private:
    std::string _urlTemplate;
    std::string _vpid;
    std::string _query;
    double _ceiling;
};

/// Asks for a token for one stream.
class TobrinRequestGenerator final : public IMediationRequestGenerator {
public:
    explicit TobrinRequestGenerator(TobrinRequestProperties properties);

    std::optional<std::string> getUrl() const override;

private:
    TobrinRequestProperties _properties;
};

} // namespace playback
