#include "generator/MenuModule.h"

namespace generator {

bool MenuInitialised = false;
rt::Table MenuArray;
int16_t MenuCount = 0;

} // namespace generator
