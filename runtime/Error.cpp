#include "runtime/Error.h"
