#pragma once
// The buttons of the generated start page.

#include "runtime/Value.h"

#include <cstdint>

namespace generator {

// True while MenuArray holds a built menu; never stored.
extern bool MenuInitialised;
// Indexed (attribute, button): label, address, tool tip, kind.
extern rt::Table MenuArray;
extern int16_t MenuCount;

} // namespace generator
