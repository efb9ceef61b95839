#pragma once

#include "player/records/Data.h"

namespace player {

/// A chapter or a key moment.
struct Marker final : Data {
    static constexpr std::string_view TYPE_START = "programme.start";
    static constexpr std::string_view TYPE_END = "programme.end";
    static constexpr std::string_view TYPE_CHAPTER = "chapter";
    static constexpr std::string_view TYPE_KEY = "key";
    static constexpr std::string_view TYPE_HIGHLIGHT = "highlight";
    static constexpr std::string_view TYPE_PROGRAMME = "programme";
    static constexpr std::string_view TYPE_INVISIBLE = "invisible";

    explicit Marker(const runtime::Value& source = nullptr);

    OptionalText id;
    OptionalText type;
    /// Seconds.
    double start = runtime::NaN;
    double end = runtime::NaN;
    OptionalText text;
    OptionalText description;
    double colour = 0xFFFFFF;
    bool available = true;
    bool spoiler = false;
    /// The host has been told.
    bool startFired = false;
    bool endFired = false;

private:
    void doParse(const runtime::Value& source) override;
    const runtime::FieldTable& fields() const override;
};

} // namespace player
