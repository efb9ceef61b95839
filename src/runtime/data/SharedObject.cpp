#include "runtime/data/SharedObject.h"

#include "runtime/base/UriCoding.h"
#include "runtime/data/Json.h"

namespace runtime {

std::shared_ptr<SharedObject> SharedObject::open(std::string_view name)
{
    if (!StorageFolder::current().prepare())
        return nullptr;
    return std::make_shared<SharedObject>(StorageFile(encodeUriComponent(name) + ".json"));
}

SharedObject::SharedObject(StorageFile file)
    : _file(std::move(file))
{
    const auto stored = parseJson(_file.read().value_or(""));
    _data = stored && stored->isRecord() ? *stored : Value::record();
    _written = toJson(_data);
}

SharedObject::~SharedObject()
{
    flush();
}

bool SharedObject::flush()
{
    auto json = toJson(_data);
    if (json != _written && !_file.write(json))
        return false;
    _written = std::move(json);
    return true;
}

} // namespace runtime
