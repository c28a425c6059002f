#include "pdf/object_reach.h"

#include "pdf/context.h"

#include <algorithm>

namespace tavrix::pdf {

struct ObjectReach::Frame {
    int num;
    std::vector<pdf_obj*> refs;
    size_t next = 0;
    bool leads = false;
};

ObjectReach::ObjectReach(fz_context* ctx, int object_count, std::function<bool(pdf_obj*)> is_boundary)
    : ctx_(ctx),
      is_boundary_(std::move(is_boundary)),
      state_(static_cast<size_t>(std::max(object_count, 0)), State::Unknown),
      boundary_(state_.size(), -1),
      index_(state_.size(), -1),
      low_(state_.size(), 0) {}

bool ObjectReach::is_boundary(pdf_obj* ref) {
    const int num = pdf_to_num(ctx_, ref);
    if (!in_range(num)) return true;
    signed char& known = boundary_[static_cast<size_t>(num)];
    if (known < 0) known = is_boundary_(ref) ? 1 : 0;
    return known == 1;
}

namespace {

// A dictionary that names a destination: a GoTo action, or an annotation or
// outline item with /Dest. Accessors on direct objects do not throw: only
// resolving a reference reads the file.
bool holds_destination(fz_context* ctx, pdf_obj* dict) {
    if (pdf_dict_get(ctx, dict, PDF_NAME(Dest))) return true;
    pdf_obj* kind = pdf_dict_get(ctx, dict, PDF_NAME(S));
    // An action kind stored as a reference is odd enough to count as one.
    return pdf_is_indirect(ctx, kind) || kind == PDF_NAME(GoTo);
}

}  // namespace

bool ObjectReach::scan(pdf_obj* ref, std::vector<pdf_obj*>& refs) const {
    fz_context* ctx = ctx_;
    pdf_obj* object = guard(ctx, [&] { return pdf_resolve_indirect(ctx, ref); });
    bool destination = false;
    std::vector<pdf_obj*> open{object};
    while (!open.empty()) {
        pdf_obj* item = open.back();
        open.pop_back();
        // References first: pdf_is_dict and the like would follow them.
        if (pdf_is_indirect(ctx, item)) {
            refs.push_back(item);
        } else if (pdf_is_dict(ctx, item)) {
            destination = destination || holds_destination(ctx, item);
            const int n = pdf_dict_len(ctx, item);
            for (int i = 0; i < n; ++i) open.push_back(pdf_dict_get_val(ctx, item, i));
        } else if (pdf_is_array(ctx, item)) {
            const int n = pdf_array_len(ctx, item);
            for (int i = 0; i < n; ++i) open.push_back(pdf_array_get(ctx, item, i));
        }
    }
    return destination;
}

// Tarjan's strongly connected components, without recursion (chains of
// references can be thousands long): every object of a component leads out
// when any of them does.
bool ObjectReach::leads_out(pdf_obj* ref) {
    const int root = pdf_to_num(ctx_, ref);
    if (is_boundary(ref)) return true;
    if (state_[static_cast<size_t>(root)] != State::Unknown) return state_[static_cast<size_t>(root)] == State::Leads;

    std::vector<Frame> frames;
    std::vector<int> component;
    int counter = 0;
    auto open = [&](int num, pdf_obj* at) {
        Frame frame{num, {}};
        frame.leads = scan(at, frame.refs);
        index_[static_cast<size_t>(num)] = low_[static_cast<size_t>(num)] = counter++;
        state_[static_cast<size_t>(num)] = State::Self;
        component.push_back(num);
        frames.push_back(std::move(frame));
    };
    open(root, ref);
    while (!frames.empty()) {
        Frame& top = frames.back();
        if (top.next < top.refs.size()) {
            pdf_obj* kid_ref = top.refs[top.next++];
            const int kid = pdf_to_num(ctx_, kid_ref);
            if (is_boundary(kid_ref)) {
                top.leads = true;
            } else if (state_[static_cast<size_t>(kid)] == State::Self) {
                // On the component stack: the same component as top.
                low_[static_cast<size_t>(top.num)] =
                    std::min(low_[static_cast<size_t>(top.num)], index_[static_cast<size_t>(kid)]);
            } else if (state_[static_cast<size_t>(kid)] != State::Unknown) {
                top.leads = top.leads || state_[static_cast<size_t>(kid)] == State::Leads;
            } else {
                open(kid, kid_ref);
            }
            continue;
        }
        const Frame done = std::move(top);
        frames.pop_back();
        if (low_[static_cast<size_t>(done.num)] == index_[static_cast<size_t>(done.num)]) {
            // done is the root of its component: settle every member.
            int member;
            do {
                member = component.back();
                component.pop_back();
                state_[static_cast<size_t>(member)] = done.leads ? State::Leads : State::Clear;
            } while (member != done.num);
        }
        if (!frames.empty()) {
            Frame& parent = frames.back();
            parent.leads = parent.leads || done.leads;
            low_[static_cast<size_t>(parent.num)] =
                std::min(low_[static_cast<size_t>(parent.num)], low_[static_cast<size_t>(done.num)]);
        }
    }
    return state_[static_cast<size_t>(root)] == State::Leads;
}

}  // namespace tavrix::pdf
