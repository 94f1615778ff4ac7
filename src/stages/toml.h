// toml++ as every file of the game includes it: without exceptions (a description is input to
// judge, not to trust) and without its writers. One setting for all, or its inline functions
// would differ from one file to the next.
#pragma once

#define TOML_EXCEPTIONS 0
#define TOML_ENABLE_FORMATTERS 0
#include <toml++/toml.h>
