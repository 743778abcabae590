#include "forms/testing/ScriptedInteraction.h"
