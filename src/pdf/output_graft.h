#pragma once
// Copies objects of one source document into an output that holds some of
// its pages.
//
// Content that stays clear of pages, annotations, form fields and the
// document's structure goes through the output's one graft map, so what
// several copied pages share is stored once. Everything else is copied here,
// reference by reference: a reference to a copied page, annotation or field
// becomes a reference to its copy, a reference to anything else of the
// document's structure (another page, the page tree, the catalog, an
// annotation or a field that stays behind) is left out, and a destination
// leads to the new place of its page or, when that page stays behind, is
// left out with what holds it. So nothing of a page that is not in the
// output reaches the output.

#include "pdf/link_targets.h"
#include "pdf/object_reach.h"
#include "pdf/pdf_handles.h"

#include <deque>
#include <unordered_map>
#include <unordered_set>

namespace tavrix::pdf {

class OutputGraft {
public:
    // Both documents stay owned by the caller and must outlive this.
    OutputGraft(fz_context* ctx, pdf_document* source, pdf_document* output);

    // Registration, all of it before the first copy.
    // Source page index, with its page object, becomes output object
    // page_num (which the caller fills).
    void place_page(int index, pdf_obj* page, int page_num);
    // The object ref names gets a copy of its own, filled by finish(); when
    // page_num is not 0 and the object has /P, that /P names output object
    // page_num. Returns the copy's object number.
    int adopt(pdf_obj* ref, int page_num = 0);
    // Object num of the source is left out unless it is adopted.
    void fence(int num);

    // The copy of a source value; null when it is left out. Throws PdfError.
    ObjHandle copy(pdf_obj* value);
    // The explicit destination in the output for a source destination (an
    // array, a name or a string of the source's named destinations); null
    // when its page is not in the output or it leads nowhere.
    ObjHandle destination(pdf_obj* dest);
    // Whether the source destination leads to a page of the output.
    bool leads_into_output(pdf_obj* dest);
    // Fills every adopted object and every copy made on the way.
    void finish();

    ObjHandle reference(int num) const;
    fz_context* ctx() const { return ctx_; }
    pdf_document* source() const { return source_; }
    pdf_document* output() const { return output_; }

private:
    struct Destination {
        pdf_obj* array;  // explicit, in the source
        int page_num;    // in the output, or 0
    };
    struct Pending {
        pdf_obj* ref;  // into the source, borrowed from the source's objects
        int num;       // in the output
        int page_num;  // for /P, or 0
    };

    // Whether ref names an object that is copied on its own terms or left
    // out, never taken along through the graft map.
    bool fixed(pdf_obj* ref);
    // The output page object a source destination leads to (0 when none), and
    // the explicit destination array it resolves to.
    int destination_page(pdf_obj* dest, pdf_obj** explicit_dest);
    ObjHandle graft(pdf_obj* value);
    ObjHandle copy_direct(pdf_obj* object);
    ObjHandle copy_dict(pdf_obj* dict);
    ObjHandle copy_array(pdf_obj* array);
    void fill(const Pending& item);

    fz_context* ctx_;
    pdf_document* source_;
    pdf_document* output_;
    Handle<pdf_graft_map, pdf_drop_graft_map> map_;
    int object_count_;
    int catalog_num_;
    Destinations resolver_;
    ObjectReach reach_;
    std::unordered_map<int, int> copies_;          // source object -> output object
    std::unordered_map<int, int> page_by_object_;  // source page object -> output page object
    std::unordered_map<int, int> page_by_index_;   // source page index -> output page object
    std::unordered_set<int> fenced_;
    std::unordered_map<pdf_obj*, Destination> destinations_;  // by the source's destination value
    std::deque<Pending> pending_;
};

}  // namespace tavrix::pdf
