#include "platform/Heap.h"

#include <cstdlib>  // names the C library (__GLIBC__)

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void SetUpHeap()
{
#if defined(__GLIBC__)
    mallopt(M_TOP_PAD, 64 << 20);
#endif
}
