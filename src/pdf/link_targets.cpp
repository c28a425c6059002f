/*
 * Resolves where links in a source PDF lead. Destinations turns a destination of any form into its
 * explicit array. It follows names through the catalog's /Dests dictionary or, when there is none,
 * an index of the /Dests name tree. That index is built on the first named look-up and reused
 * afterwards. internal_link_destination picks the destination object out of a link annotation
 * without resolving it.
 */
#include "pdf/link_targets.h"

#include "pdf/context.h"

#include <unordered_set>
#include <vector>

namespace tavrix::pdf {

pdf_obj* Destinations::explicit_destination(pdf_obj* dest) {
    fz_context* ctx = ctx_;
    // Named destinations may name each other: MuPDF gives up after ten steps.
    pdf_obj* d = dest;
    // depth runs from 0 to 10, so at most eleven objects are examined; a chain that has not
    // reached an array by then yields null.
    for (int depth = 0; d && depth <= 10; ++depth) {
        enum Kind { Array, Name, Dict, Other };
        const Kind kind = guard(ctx, [&] {
            if (pdf_is_array(ctx, d)) return Array;
            if (pdf_is_name(ctx, d) || pdf_is_string(ctx, d)) return Name;
            if (pdf_is_dict(ctx, d)) return Dict;
            return Other;
        });
        if (kind == Array) return guard(ctx, [&] { return pdf_resolve_indirect(ctx, d); });
        // The looked-up value is examined on the next pass, since it may itself be a dictionary
        // with /D or another name.
        if (kind == Name)
            d = named(d);
        else if (kind == Dict)
            d = guard(ctx, [&] { return pdf_dict_get(ctx, d, PDF_NAME(D)); });
        else
            d = nullptr;
    }
    return nullptr;
}

// As pdf_lookup_dest: the catalog's /Dests dictionary when there is one,
// else the /Dests name tree, whose keys are strings (a name never matches).
pdf_obj* Destinations::named(pdf_obj* name) {
    fz_context* ctx = ctx_;
    pdf_document* doc = doc_;
    // The catalog is read once per Destinations; old_style_ and tree_ are kept for every later
    // look-up.
    if (!indexed_) {
        pdf_obj* tree = nullptr;
        guard(ctx, [&] {
            pdf_obj* root = pdf_dict_get(ctx, pdf_trailer(ctx, doc), PDF_NAME(Root));
            old_style_ = pdf_dict_get(ctx, root, PDF_NAME(Dests));
            tree = pdf_dict_getp(ctx, root, "Names/Dests");
        });
        // The name tree is indexed only when there is no /Dests dictionary, since that dictionary
        // takes precedence.
        if (!old_style_) index_name_tree(tree);
        indexed_ = true;
    }
    if (old_style_) return guard(ctx, [&] { return pdf_lookup_dest(ctx, doc, name); });
    const char* text = nullptr;
    size_t size = 0;
    guard(ctx, [&] {
        if (!pdf_is_string(ctx, name)) return;
        text = pdf_to_str_buf(ctx, name);
        size = pdf_to_str_len(ctx, name);
    });
    // A name object leaves text null here, so the look-up returns null.
    if (!text) return nullptr;
    const auto found = tree_.find(std::string(text, size));
    return found == tree_.end() ? nullptr : found->second;
}

void Destinations::index_name_tree(pdf_obj* tree) {
    fz_context* ctx = ctx_;
    std::unordered_set<int> seen;
    std::vector<pdf_obj*> open{tree};
    while (!open.empty()) {
        pdf_obj* node = open.back();
        open.pop_back();
        // Indirect nodes are visited once, so a tree whose kids lead back to an ancestor still
        // ends.
        if (pdf_is_indirect(ctx, node) && !seen.insert(pdf_to_num(ctx, node)).second) continue;
        pdf_obj* kids = nullptr;
        pdf_obj* names = nullptr;
        int kid_count = 0;
        int name_count = 0;
        guard(ctx, [&] {
            kids = pdf_dict_get(ctx, node, PDF_NAME(Kids));
            names = pdf_dict_get(ctx, node, PDF_NAME(Names));
            kid_count = pdf_array_len(ctx, kids);
            // Halving drops a trailing key without a value: five entries give two pairs.
            name_count = pdf_array_len(ctx, names) / 2;
        });
        // Kids last in, first out: the leaves are read in the tree's order,
        // and the first of two equal names wins.
        for (int i = kid_count - 1; i >= 0; --i) open.push_back(guard(ctx, [&] { return pdf_array_get(ctx, kids, i); }));
        for (int i = 0; i < name_count; ++i) {
            pdf_obj* key = nullptr;
            pdf_obj* value = nullptr;
            const char* text = nullptr;
            size_t size = 0;
            guard(ctx, [&] {
                key = pdf_array_get(ctx, names, 2 * i);
                value = pdf_array_get(ctx, names, 2 * i + 1);
                if (!pdf_is_string(ctx, key)) return;
                text = pdf_to_str_buf(ctx, key);
                size = pdf_to_str_len(ctx, key);
            });
            // emplace keeps the first value stored for a key, which makes the earlier leaf win; a
            // non-string key is skipped.
            if (text) tree_.emplace(std::string(text, size), value);
        }
    }
}

pdf_obj* internal_link_destination(fz_context* ctx, pdf_obj* link) {
    return guard(ctx, [&] {
        pdf_obj* dest = pdf_dict_get(ctx, link, PDF_NAME(Dest));
        if (dest) return dest;
        pdf_obj* action = pdf_dict_get(ctx, link, PDF_NAME(A));
        if (!action) action = pdf_dict_geta(ctx, pdf_dict_get(ctx, link, PDF_NAME(AA)), PDF_NAME(U), PDF_NAME(D));
        // No action, or any action other than GoTo, gives null; the cast gives both returns of the
        // lambda the same type.
        if (!pdf_name_eq(ctx, pdf_dict_get(ctx, action, PDF_NAME(S)), PDF_NAME(GoTo))) return static_cast<pdf_obj*>(nullptr);
        pdf_obj* d = pdf_dict_get(ctx, action, PDF_NAME(D));
        return d ? d : PDF_NULL;
    });
}

}  // namespace tavrix::pdf
