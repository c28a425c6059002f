#pragma once
// The process entry: the start-up guard around the application object and
// its main loop, and the one way the process ends.

namespace tavrix {

// Creates the application object and runs its main loop inside the start-up
// guard; returns the exit status (0, or 1 after a failure, which is recorded
// in the start-up error log and written to standard error).
int run_guarded();

// Ends the process with status, whatever worker threads are still doing:
// closes the post queue, removes the temporary files of saves in progress,
// flushes the standard streams and leaves without running static
// destructors under a worker's feet.
[[noreturn]] void finish_process(int status);

}  // namespace tavrix
