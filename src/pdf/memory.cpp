/*
 * Empties MuPDF's store on the shared context, then trims glibc's heap where that library is
 * present.
 */
#include "pdf/memory.h"

#include "pdf/context.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tavrix::pdf {

void release_cached_memory() {
    fz_empty_store(context());
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace tavrix::pdf
