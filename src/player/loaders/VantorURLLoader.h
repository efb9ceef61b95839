#pragma once

#include "runtime/net/UrlLoader.h"

namespace player {

/// Fetches text or bytes, and reports every failure to one callback.
class VantorURLLoader : public runtime::UrlLoader {
public:
    using ErrorFunction = runtime::Callback<const runtime::IoErrorEvent&>;

    void setErrorFunction(ErrorFunction function) { _errorFunction = std::move(function); }
    /// Stops the request and drops the callback.
    void destroy();

protected:
    void onCreated() override;

private:
    void onError(const runtime::IoErrorEvent& error) { _errorFunction(error); }

    ErrorFunction _errorFunction;
};

} // namespace player
