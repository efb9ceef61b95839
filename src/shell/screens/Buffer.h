#pragma once

#include "runtime/display/Sprite.h"

namespace shell {

/// The shell's spinner: a ring that fades along its length and turns once a second.
class Buffer final : public runtime::Sprite {
public:
    explicit Buffer(runtime::Colour colour);

    /// They do not vary as the ring turns.
    double width() const override { return _size; }
    double height() const override { return _size; }

    void show();
    /// Stops turning and fades out.
    void hide();
    void destroy();

protected:
    void onCreated() override;

private:
    void rotate();

    const runtime::Colour _colour;
    const double _size;
    const std::shared_ptr<runtime::Sprite> _ring = runtime::make<runtime::Sprite>();
};

} // namespace shell
