#pragma once

#include "runtime/app/Deployment.h"
#include "runtime/base/Replacement.h"

namespace support {

/// The deployment while it lives: the packaged settings with "ordwyn.localhost" for "ordwyn.example"
/// throughout, and the fixed secrets below.
class TestDeployment final : public runtime::Deployment {
public:
    static constexpr std::string_view REQUEST_PROOF = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";
    static constexpr std::string_view COLLECTION_KEY = "testkey0testkey0testkey0";
    static constexpr std::string_view CUSTOMER_ID = "12345678";
    static constexpr std::string_view PUBLISHER_SECRET = "0123456789abcdef0123456789abcdef";

    TestDeployment(std::initializer_list<std::pair<std::string_view, runtime::Value>> overrides = {});

    /// Throws for a key that the packaged file lacks.
    void set(std::string_view key, const runtime::Value& value);
    /// Points every setting of the section "hosts" at one host, such as `TestServer::trustedHost`.
    void setAllHosts(std::string_view host);

private:
    runtime::Replacement<Deployment> _installed{*this};
};

} // namespace support
