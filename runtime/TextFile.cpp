#include "runtime/TextFile.h"
