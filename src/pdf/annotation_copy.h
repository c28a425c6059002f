#pragma once
// The annotations that a copied page takes along.
//
// Every annotation of the page comes with it (its appearance streams
// through the graft map), except a link that leads to a page the output
// does not hold. /P names the new page; /Popup, /IRT and a popup's /Parent
// name the copies of their annotations, or go when those stay behind.

#include "pdf/output_graft.h"

#include <vector>

namespace tavrix::pdf {

class PageAnnotations {
public:
    // Registers with graft the annotations of the source page object that
    // become output page page_num. Every page of the output must be placed
    // with graft before, since a link may lead to a later page.
    PageAnnotations(OutputGraft& graft, pdf_obj* source_page, int page_num);

    // The widgets among them (resolved source objects), for the form.
    const std::vector<pdf_obj*>& widgets() const { return widgets_; }
    // The output page's /Annots; null when the page takes none.
    ObjHandle annots(OutputGraft& graft) const;

private:
    struct Kept {
        pdf_obj* entry;  // as the source's /Annots holds it
        int copy_num;    // 0 for an annotation held directly in /Annots
    };
    int page_num_;
    std::vector<Kept> kept_;
    std::vector<pdf_obj*> widgets_;
};

}  // namespace tavrix::pdf
