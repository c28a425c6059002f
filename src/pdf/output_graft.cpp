/*
 * Decides, value by value, how a source object reaches the output. copy rebuilds direct
 * dictionaries and arrays entry by entry and treats references in a fixed order: a known copy
 * becomes a reference to it, a boundary object is dropped, an object whose reach stays clear goes
 * through the graft map, and the rest are adopted as new output objects queued in pending_ for
 * finish. Destinations are resolved once, cached by their source value, and mapped to output pages
 * through the two maps place_page fills. fixed feeds ObjectReach, which remembers its answers, so
 * copies_ and fenced_ must be complete before the first copy.
 */
#include "pdf/output_graft.h"

#include "pdf/context.h"
#include "pdf/link_targets.h"
#include "pdf/object_roles.h"


// Accessors on a direct dictionary or array (pdf_dict_get_val, pdf_array_get,
// pdf_is_indirect ...) do not throw and are called outside guard: only
// resolving a reference reads the file.

namespace tavrix::pdf {

namespace {

pdf_graft_map* new_graft_map(fz_context* ctx, pdf_document* output) {
    return guard(ctx, [&] { return pdf_new_graft_map(ctx, output); });
}

int catalog_number(fz_context* ctx, pdf_document* doc) {
    return guard(ctx, [&] { return pdf_to_num(ctx, pdf_dict_get(ctx, pdf_trailer(ctx, doc), PDF_NAME(Root))); });
}

bool is_goto_action(fz_context* ctx, pdf_obj* dict) {
    return guard(ctx, [&] { return pdf_name_eq(ctx, pdf_dict_get(ctx, dict, PDF_NAME(S)), PDF_NAME(GoTo)); });
}

}  // namespace

// reach_ is declared after object_count_, so it gets the table length computed just above; its
// boundary test is fixed, which reads copies_ and fenced_.
OutputGraft::OutputGraft(fz_context* ctx, pdf_document* source, pdf_document* output)
    : ctx_(ctx),
      source_(source),
      output_(output),
      map_(ctx, new_graft_map(ctx, output)),
      object_count_(guard(ctx, [&] { return pdf_xref_len(ctx, source); })),
      catalog_num_(catalog_number(ctx, source)),
      resolver_(ctx, source),
      reach_(ctx, object_count_, [this](pdf_obj* ref) { return fixed(ref); }) {}

// A page that is not an indirect object (number 0) can only be found by index. Entering the page
// in copies_ makes every reference to the source page become a reference to its output page.
void OutputGraft::place_page(int index, pdf_obj* page, int page_num) {
    page_by_index_.emplace(index, page_num);
    const int num = pdf_to_num(ctx_, page);
    if (num > 0) {
        page_by_object_.emplace(num, page_num);
        copies_.emplace(num, page_num);
    }
}

// A source object already placed or adopted returns its existing number, so each gets at most one
// output object. Otherwise an empty object is reserved now, so references to it can be written
// before finish fills it.
int OutputGraft::adopt(pdf_obj* ref, int page_num) {
    const int num = pdf_to_num(ctx_, ref);
    const auto known = copies_.find(num);
    if (known != copies_.end()) return known->second;
    fz_context* ctx = ctx_;
    pdf_document* output = output_;
    const int copy_num = guard(ctx, [&] { return pdf_create_object(ctx, output); });
    copies_.emplace(num, copy_num);
    pending_.push_back({ref, copy_num, page_num});
    return copy_num;
}

void OutputGraft::fence(int num) { fenced_.insert(num); }

// The catalog and every placed, adopted or fenced object are fixed without reading the file; any
// other object is resolved, and anything but plain content counts as fixed.
bool OutputGraft::fixed(pdf_obj* ref) {
    const int num = pdf_to_num(ctx_, ref);
    if (num == catalog_num_ || copies_.count(num) || fenced_.count(num)) return true;
    fz_context* ctx = ctx_;
    pdf_obj* object = guard(ctx, [&] { return pdf_resolve_indirect(ctx, ref); });
    return role_of(ctx, object) != ObjectRole::Content;
}

ObjHandle OutputGraft::reference(int num) const {
    fz_context* ctx = ctx_;
    pdf_document* output = output_;
    return ObjHandle(ctx, guard(ctx, [&] { return pdf_new_indirect(ctx, output, num, 0); }));
}

// The graft map copies value with all it refers to, and copies each source object at most once.
ObjHandle OutputGraft::graft(pdf_obj* value) {
    fz_context* ctx = ctx_;
    pdf_graft_map* map = map_.get();
    return ObjHandle(ctx, guard(ctx, [&] { return pdf_graft_mapped_object(ctx, map, value); }));
}

// A reference in copies_ wins over every other test. A boundary object not copied is left out. An
// object that reaches no boundary or destination is grafted whole. What remains is adopted, except
// a GoTo action whose destination page is not in the output, which is dropped.
ObjHandle OutputGraft::copy(pdf_obj* value) {
    fz_context* ctx = ctx_;
    if (!value) return {};
    if (!pdf_is_indirect(ctx, value)) return copy_direct(value);
    const int num = pdf_to_num(ctx, value);
    const auto known = copies_.find(num);
    if (known != copies_.end()) return reference(known->second);
    if (reach_.is_boundary(value)) return {};
    if (!reach_.leads_out(value)) return graft(value);
    pdf_obj* object = guard(ctx, [&] { return pdf_resolve_indirect(ctx, value); });
    if (pdf_is_dict(ctx, object) && is_goto_action(ctx, object) &&
        !leads_into_output(pdf_dict_get(ctx, object, PDF_NAME(D))))
        return {};
    return reference(adopt(value));
}

ObjHandle OutputGraft::copy_direct(pdf_obj* object) {
    fz_context* ctx = ctx_;
    if (pdf_is_dict(ctx, object)) return copy_dict(object);
    if (pdf_is_array(ctx, object)) return copy_array(object);
    // Numbers, names, strings and null belong to no document.
    return ObjHandle(ctx, pdf_keep_obj(ctx, object));
}

// A GoTo action leading outside the output yields null, so whatever holds it leaves that entry
// out.
ObjHandle OutputGraft::copy_dict(pdf_obj* dict) {
    fz_context* ctx = ctx_;
    const bool go_to = is_goto_action(ctx, dict);
    if (go_to && !leads_into_output(pdf_dict_get(ctx, dict, PDF_NAME(D)))) return {};
    pdf_document* output = output_;
    const int n = pdf_dict_len(ctx, dict);
    ObjHandle out(ctx, guard(ctx, [&] { return pdf_new_dict(ctx, output, n); }));
    pdf_obj* o = out.get();
    for (int i = 0; i < n; ++i) {
        pdf_obj* key = pdf_dict_get_key(ctx, dict, i);
        pdf_obj* val = pdf_dict_get_val(ctx, dict, i);
        // /Dest, and /D of a GoTo action, are rewritten as explicit output destinations instead of
        // copied; an entry whose copy is null is not written, so a /Dest to a missing page
        // disappears from the copy.
        const bool names_destination = key == PDF_NAME(Dest) || (go_to && key == PDF_NAME(D));
        ObjHandle value = names_destination ? destination(val) : copy(val);
        pdf_obj* v = value.get();
        if (v) guard(ctx, [&] { pdf_dict_put(ctx, o, key, v); });
    }
    return out;
}

ObjHandle OutputGraft::copy_array(pdf_obj* array) {
    fz_context* ctx = ctx_;
    pdf_document* output = output_;
    const int n = pdf_array_len(ctx, array);
    ObjHandle out(ctx, guard(ctx, [&] { return pdf_new_array(ctx, output, n); }));
    pdf_obj* o = out.get();
    for (int i = 0; i < n; ++i) {
        ObjHandle value = copy(pdf_array_get(ctx, array, i));
        pdf_obj* v = value.get();
        // Null copies are skipped, so the copied array can be shorter than the source and later
        // elements move down.
        if (v) guard(ctx, [&] { pdf_array_push(ctx, o, v); });
    }
    return out;
}

int OutputGraft::destination_page(pdf_obj* dest, pdf_obj** explicit_dest) {
    // A link is looked at when it is kept and again when it is copied;
    // looking a name up in a large name tree is worth doing once.
    const auto known = destinations_.find(dest);
    if (known != destinations_.end()) {
        *explicit_dest = known->second.array;
        return known->second.page_num;
    }
    fz_context* ctx = ctx_;
    // The resolver turns a name or string into its explicit array; null when it leads nowhere.
    pdf_obj* array = resolver_.explicit_destination(dest);
    int page_num = 0;
    if (array) {
        pdf_obj* page = guard(ctx, [&] { return pdf_array_get(ctx, array, 0); });
        // The first element is either a page index, looked up in page_by_index_, or a page
        // reference, looked up in page_by_object_.
        const bool by_index = guard(ctx, [&] { return pdf_is_int(ctx, page) != 0; });
        if (by_index) {
            const int index = guard(ctx, [&] { return pdf_to_int(ctx, page); });
            const auto found = page_by_index_.find(index);
            if (found != page_by_index_.end()) page_num = found->second;
        } else {
            const auto found = page_by_object_.find(pdf_to_num(ctx, page));
            if (found != page_by_object_.end()) page_num = found->second;
        }
    }
    // Misses are cached too: a link to source page 7 when it is not copied stores page 0, and
    // every later look at the same value returns 0 without a second lookup.
    destinations_.emplace(dest, Destination{array, page_num});
    *explicit_dest = array;
    return page_num;
}

bool OutputGraft::leads_into_output(pdf_obj* dest) {
    pdf_obj* explicit_dest = nullptr;
    return destination_page(dest, &explicit_dest) != 0;
}

// Rebuilds the explicit array with a reference to the output page at position 0 and copies of the
// view parameters after it, so its length matches the source array.
ObjHandle OutputGraft::destination(pdf_obj* dest) {
    fz_context* ctx = ctx_;
    pdf_obj* array = nullptr;
    const int page_num = destination_page(dest, &array);
    if (!page_num) return {};
    pdf_document* output = output_;
    const int n = guard(ctx, [&] { return pdf_array_len(ctx, array); });
    ObjHandle out(ctx, guard(ctx, [&] { return pdf_new_array(ctx, output, n); }));
    pdf_obj* o = out.get();
    ObjHandle page = reference(page_num);
    pdf_obj* p = page.get();
    guard(ctx, [&] { pdf_array_push(ctx, o, p); });
    for (int i = 1; i < n; ++i) {
        // The view (/XYZ left top zoom, /Fit ...) keeps its place: a part
        // that cannot be copied stays as null.
        ObjHandle value = copy(pdf_array_get(ctx, array, i));
        pdf_obj* v = value ? value.get() : PDF_NULL;
        guard(ctx, [&] { pdf_array_push(ctx, o, v); });
    }
    return out;
}

// copy_direct may adopt further objects and so grow pending_. A missing object is stored as null.
// /P is replaced only when a page was given and the source object has /P.
void OutputGraft::fill(const Pending& item) {
    fz_context* ctx = ctx_;
    pdf_document* source = source_;
    pdf_document* output = output_;
    pdf_obj* ref = item.ref;
    pdf_obj* object = guard(ctx, [&] { return pdf_resolve_indirect(ctx, ref); });
    ObjHandle copied = object ? copy_direct(object) : ObjHandle{};
    pdf_obj* c = copied ? copied.get() : PDF_NULL;
    if (item.page_num && copied && pdf_is_dict(ctx, object) && pdf_dict_get(ctx, object, PDF_NAME(P))) {
        ObjHandle page = reference(item.page_num);
        pdf_obj* p = page.get();
        guard(ctx, [&] { pdf_dict_put(ctx, c, PDF_NAME(P), p); });
    }
    const int num = item.num;
    guard(ctx, [&] { pdf_update_object(ctx, output, num, c); });
    const int source_num = pdf_to_num(ctx, ref);
    // For a stream the dictionary is written first and the raw bytes after; the compressed flag 1
    // keeps MuPDF from encoding them again.
    const bool stream = guard(ctx, [&] { return pdf_obj_num_is_stream(ctx, source, source_num) != 0; });
    if (!stream) return;
    // The data goes over as it is stored, filters and all.
    BufferHandle data(ctx, guard(ctx, [&] { return pdf_load_raw_stream_number(ctx, source, source_num); }));
    fz_buffer* d = data.get();
    ObjHandle copy_ref = reference(num);
    pdf_obj* r = copy_ref.get();
    guard(ctx, [&] { pdf_update_stream(ctx, output, r, d, 1); });
}

// Works through pending_ first in, first out until it is empty, since filling one object can adopt
// others; the item is copied out before pop_front removes it.
void OutputGraft::finish() {
    while (!pending_.empty()) {
        const Pending item = pending_.front();
        pending_.pop_front();
        fill(item);
    }
}

}  // namespace tavrix::pdf
