#pragma once

#include "detect/page_content.h"

#include <exception>
#include <vector>

namespace tavrix::detect {

struct FedDevice {
    fz_device* dev;
    // How many calls the device may take at most (0: no limit); a device
    // given more is left out of the rest of the run and not closed.
    long long call_budget = 0;
};

struct FeedOutcome {
    std::exception_ptr failure;
    bool over_budget = false;
};

// Runs the content once through several devices side by side, then closes
// each. Every device is handed exactly the calls it would get if the content
// were run through it alone. A device that fails is left out of the rest of
// the run, with its error kept, and the others go on; a failure of the run
// itself is the failure of every device still working. Returns what became
// of each device, in order.
std::vector<FeedOutcome> run_through_devices(const PageContent& content, const std::vector<FedDevice>& devices);

}  // namespace tavrix::detect
