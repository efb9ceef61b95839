#include "runtime/base/Object.h"

namespace runtime {

Object::~Object() = default;

} // namespace runtime
