#include "player/records/Data.h"

namespace player {

void Data::parse(const runtime::Value& source)
{
    if (source.truthy())
        doParse(source);
}

void Data::read(const runtime::Value& source, std::initializer_list<Key> keys)
{
    for (const auto& key : keys) {
        // Writing a field back would pin what its getter derives from others.
        if (source.has(key.sourceKey.empty() ? key.field : key.sourceKey))
            core::Utils::updateProperty(*this, source, key.field, key.parse, key.sourceKey);
    }
}

} // namespace player
