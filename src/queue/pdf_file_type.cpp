/*
 * Chooses the open-file dialog's PDF patterns: all eight letter-case forms under x11, else "*.pdf"
 * alone.
 */
#include "queue/pdf_file_type.h"

namespace tavrix::queue {

std::vector<std::string> pdf_dialog_patterns(std::string_view windowing_system) {
    if (windowing_system != "x11") return {"*.pdf"};
    return {"*.pdf", "*.PDF", "*.Pdf", "*.pdF", "*.pDf", "*.pDF", "*.PDf", "*.PdF"};
}

}  // namespace tavrix::queue
