#include "runtime/Value.h"
