#pragma once
// Which objects of a source document lead, along any chain of references, to
// something a copy of some pages must not take over as it is: a boundary
// object (a page, an annotation, the document's structure: the caller says
// which) or a destination (it names a page, directly or by a name that only
// the source can look up). An object that leads to neither can go through
// the graft map unchanged, together with everything it refers to.

#include <mupdf/pdf.h>

#include <functional>
#include <vector>

namespace tavrix::pdf {

class ObjectReach {
public:
    // object_count: the length of the source's cross-reference table.
    // is_boundary(ref) tells whether the object that ref names is a boundary
    // object; it is asked at most once per object, and its answers must not
    // change.
    ObjectReach(fz_context* ctx, int object_count, std::function<bool(pdf_obj*)> is_boundary);

    // Whether ref names a boundary object (asked once, then remembered).
    bool is_boundary(pdf_obj* ref);

    // Whether the object that ref (an indirect reference into the source)
    // names leads to a boundary object or a destination. Throws PdfError.
    bool leads_out(pdf_obj* ref);

private:
    enum class State : signed char { Unknown, Self, Clear, Leads };
    struct Frame;

    // The indirect references held by the object ref names (through its direct
    // dictionaries and arrays); true when it holds a destination itself.
    bool scan(pdf_obj* ref, std::vector<pdf_obj*>& refs) const;
    bool in_range(int num) const { return num > 0 && num < static_cast<int>(state_.size()); }
    fz_context* ctx_;
    std::function<bool(pdf_obj*)> is_boundary_;
    std::vector<State> state_;
    std::vector<signed char> boundary_;  // -1 not asked yet
    std::vector<int> index_;             // visit order while a search runs, -1 before
    std::vector<int> low_;
};

}  // namespace tavrix::pdf
