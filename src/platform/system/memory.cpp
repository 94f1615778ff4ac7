/*
 * Hands freed heap pages back to the system through malloc_trim, keeping no extra padding.
 */
#include "platform/system/memory.h"

#include <malloc.h>

namespace plat {

void GiveBackFreedMemory() { malloc_trim(0); }

}  // namespace plat
