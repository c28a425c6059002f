#include "tcl/obj.h"

#include "text/utf8.h"

namespace tavrix::tcl {
namespace {

Tcl_Encoding utf8_encoding() {
    static Tcl_Encoding enc = Tcl_GetEncoding(nullptr, "utf-8");
    return enc;
}

// A new string value with reference count 0. Bytes that are no UTF-8 (a
// Linux file name made on another system) would each become a Latin-1
// character, showing one name as another; they show as U+FFFD instead.
Tcl_Obj* new_string(std::string_view s) {
    const std::string text = valid_utf8(s);
    Tcl_DString ds;
    Tcl_ExternalToUtfDString(utf8_encoding(), text.data(), static_cast<int>(text.size()), &ds);
    Tcl_Obj* obj = Tcl_NewStringObj(Tcl_DStringValue(&ds), Tcl_DStringLength(&ds));
    Tcl_DStringFree(&ds);
    return obj;
}

}  // namespace

Obj make_string(std::string_view s) { return Obj(new_string(s)); }

std::string to_utf8(Tcl_Obj* obj) {
    if (!obj) return {};
    int len = 0;
    const char* utf = Tcl_GetStringFromObj(obj, &len);
    Tcl_DString ds;
    Tcl_UtfToExternalDString(utf8_encoding(), utf, len, &ds);
    std::string out(Tcl_DStringValue(&ds), static_cast<size_t>(Tcl_DStringLength(&ds)));
    Tcl_DStringFree(&ds);
    return out;
}

Tcl_Obj* Arg::make() const {
    struct Maker {
        Tcl_Obj* operator()(const std::string& s) const { return new_string(s); }
        Tcl_Obj* operator()(long long v) const { return Tcl_NewWideIntObj(static_cast<Tcl_WideInt>(v)); }
        Tcl_Obj* operator()(double v) const { return Tcl_NewDoubleObj(v); }
        Tcl_Obj* operator()(const Obj& o) const { return o.get(); }
        Tcl_Obj* operator()(const std::vector<std::string>& items) const {
            Tcl_Obj* list = Tcl_NewListObj(0, nullptr);
            for (const auto& item : items) Tcl_ListObjAppendElement(nullptr, list, new_string(item));
            return list;
        }
    };
    return std::visit(Maker{}, value_);
}

}  // namespace tavrix::tcl
