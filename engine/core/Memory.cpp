#include "engine/core/Memory.h"

#include <cstddef>  // defines __GLIBC__ where it is glibc
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace engine {

void KeepLargeBlocksReturnable() {
#ifdef __GLIBC__
    // Setting the thresholds fixes them: glibc no longer moves them itself.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
#endif
}

void ReturnFreeMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace engine
