#include "app/entry.h"

#include "tcl/errors.h"
#include "text/failure_report.h"
#include "app/startup_log.h"
#include "app/tavrix_tool.h"
#include "pdf/files_in_flight.h"
#include "tcl/post_queue.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace tavrix {
namespace {

int report_startup_failure(std::exception_ptr error) {
    _write_startup_error_log(error);
    try {
        const std::string report = format_failure_report(error);
        std::fputs(report.c_str(), stderr);
        std::fflush(stderr);
    } catch (...) {
    }
    return 1;
}

}  // namespace

int run_guarded() {
    try {
        // Never destroyed: a detached worker may still use it while the
        // process ends.
        auto* app = new TavrixTool();
        if (!app->root.empty() && app->tk->call({"winfo", "exists", app->root}) == "1") {
            app->run();
        }
        return 0;
    } catch (const ExitRequest& request) {
        return request.status;
    } catch (...) {
        return report_startup_failure(std::current_exception());
    }
}

void finish_process(int status) {
    tcl::post_queue().close();
    // A worker may be saving an output: its temporary file goes now, since
    // the worker will never rename it.
    pdf::remove_files_in_flight();
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::quick_exit(status);
}

}  // namespace tavrix
