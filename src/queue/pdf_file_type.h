#pragma once
// The patterns of the open-file dialog's one file type, "PDF文件".

#include <string>
#include <string_view>
#include <vector>

namespace tavrix::queue {

// The queue takes a file whose name ends in ".pdf" in any letter case. Tk's
// own file dialog, the one of the "x11" windowing system, lists what Tcl's
// glob matches, and glob tells case apart there: "*.pdf" alone would hide
// SCAN.PDF and notes.Pdf. For that dialog the type carries every case form
// of the suffix, "*.pdf" first: the dialog adds its first plain pattern's
// suffix to a name typed without one. (A bracket pattern such as
// "*.[Pp][Dd][Ff]" lists the same files but gives the dialog no such
// suffix.) The native dialogs of the other windowing systems get "*.pdf"
// alone; Windows compares names without case.
std::vector<std::string> pdf_dialog_patterns(std::string_view windowing_system);

}  // namespace tavrix::queue
