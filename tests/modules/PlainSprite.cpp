// A sound module whose root is no component.
#include "runtime/app/Module.h"
#include "runtime/display/Sprite.h"

ORDWYN_MODULE(runtime::Sprite)
