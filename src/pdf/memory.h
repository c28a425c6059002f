#pragma once

namespace tavrix::pdf {

// Gives back the memory a finished file leaves behind: empties MuPDF's
// resource store of everything no live object holds (decoded images, fonts,
// parsed objects; otherwise kept up to 256 MB for the rest of the process)
// and returns the C library's free memory to the system where it can.
// Meant to be called after a file is closed; safe on any thread, and
// documents still open stay usable.
void release_cached_memory();

}  // namespace tavrix::pdf
