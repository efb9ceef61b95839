#pragma once

#include "runtime/app/ModuleSignature.h"

namespace support {

class TestDeployment;

/// Signs modules with a fresh key, which it makes the deployment trust.
class ModulePublisher {
public:
    explicit ModulePublisher(TestDeployment& deployment);

    /// The signed bytes of a module that `add_module` built under that name.
    std::string publish(std::string_view name) const;
    std::string sign(std::string_view bytes) const { return _key.sign(bytes); }

private:
    runtime::SigningKey _key = runtime::SigningKey::generate();
};

} // namespace support
