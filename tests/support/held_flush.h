#pragma once
// Holds a save at the moment its output is complete on disk under the
// temporary name and about to be renamed: the one flush of a ".tavrix-"
// file is caught on its way into the C library.

#include <functional>

namespace tavrix::testing {

// The next thread that flushes a temporary output file (a name starting with
// ".tavrix-") calls on_hold and then waits for ever, as a save of a very
// large output would. Other flushes go on as usual.
void hold_next_temporary_flush(std::function<void()> on_hold);

}  // namespace tavrix::testing
