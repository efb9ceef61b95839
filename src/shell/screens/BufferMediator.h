#pragma once

#include "runtime/base/Object.h"
#include "runtime/display/Colour.h"

namespace runtime {
class Stage;
}

namespace shell {

class Buffer;

/// Keeps the spinner in the middle of the stage while the shell loads.
class BufferMediator final : public runtime::Object {
public:
    BufferMediator(std::weak_ptr<runtime::Stage> stage, runtime::Colour colour);

    /// A spinner that shows already keeps its depth.
    void showBuffer();
    void hideBuffer();
    void destroy();

private:
    void centre();

    const std::weak_ptr<runtime::Stage> _stage;
    const std::shared_ptr<Buffer> _buffer;
};

} // namespace shell
