#include "platform/system/memory.h"

#include <malloc.h>

namespace plat {

void ReturnLargeBuffersOnFree() {
    // A fixed threshold also stops glibc from raising it after each freed big block.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
}

void GiveBackFreedMemory() { malloc_trim(0); }

}  // namespace plat
