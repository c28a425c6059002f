#pragma once

#include "detect/page_content.h"

#include <exception>
#include <vector>

namespace tavrix::detect {

// Runs the content once through several devices side by side, then closes
// each. Every device is handed exactly the calls it would get if the content
// were run through it alone. A device that fails is left out of the rest of
// the run, with its error kept, and the others go on; a failure of the run
// itself is the failure of every device still working. Returns, for each
// device in order, its failure or null.
std::vector<std::exception_ptr> run_through_devices(const PageContent& content, const std::vector<fz_device*>& devices);

}  // namespace tavrix::detect
