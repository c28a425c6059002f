// libjpeg prints its warnings ("Corrupt JPEG data: ...") to standard error
// itself; MuPDF installs a handler for its errors only. The linker routes
// MuPDF's calls of jpeg_std_error here (see the MuPDF target's link options), so that
// every error manager MuPDF sets up drops those messages, as MuPDF's own
// warnings are dropped: the damage they describe reaches the caller as a
// MuPDF error or not at all.

#include <cstdio>
#include <jpeglib.h>

extern "C" {

struct jpeg_error_mgr* __real_jpeg_std_error(struct jpeg_error_mgr* err);

static void drop_jpeg_message(j_common_ptr) {}

struct jpeg_error_mgr* __wrap_jpeg_std_error(struct jpeg_error_mgr* err) {
    struct jpeg_error_mgr* mgr = __real_jpeg_std_error(err);
    mgr->output_message = drop_jpeg_message;
    return mgr;
}

}  // extern "C"
