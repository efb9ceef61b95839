#pragma once

#include "runtime/display/InputEvents.h"

class QKeyEvent;

namespace runtime {

/// A key that the tree has no code for gets 0, and may still type its character.
KeyStroke toKeyStroke(const QKeyEvent& event);

} // namespace runtime
