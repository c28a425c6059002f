#pragma once
// Tcl values: an owning reference, conversions between UTF-8 text and Tcl's
// internal form, and the argument type from which every command is built.
//
// Tcl 8.6 keeps characters outside the BMP as surrogate pairs; text crosses
// the boundary through Tcl's utf-8 encoding so that such characters (and
// NUL) survive the round trip.

#include <tcl.h>

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace tavrix::tcl {

class Obj {
public:
    Obj() = default;
    explicit Obj(Tcl_Obj* obj) noexcept : obj_(obj) {
        if (obj_) Tcl_IncrRefCount(obj_);
    }
    ~Obj() {
        if (obj_) Tcl_DecrRefCount(obj_);
    }
    Obj(const Obj& other) noexcept : Obj(other.obj_) {}
    Obj(Obj&& other) noexcept : obj_(std::exchange(other.obj_, nullptr)) {}
    Obj& operator=(Obj other) noexcept {
        std::swap(obj_, other.obj_);
        return *this;
    }
    Tcl_Obj* get() const noexcept { return obj_; }
    explicit operator bool() const noexcept { return obj_ != nullptr; }

private:
    Tcl_Obj* obj_ = nullptr;
};

// A new Tcl string holding the UTF-8 text s; each ill-formed sequence in s
// becomes U+FFFD, as valid_utf8 does.
Obj make_string(std::string_view s);
// The UTF-8 text of a Tcl value.
std::string to_utf8(Tcl_Obj* obj);

// One word of a command. Text, integers and reals may be made on any thread;
// an Obj only on the window thread.
class Arg {
public:
    Arg(const char* s) : value_(std::string(s)) {}
    Arg(std::string s) : value_(std::move(s)) {}
    Arg(std::string_view s) : value_(std::string(s)) {}
    Arg(int v) : value_(static_cast<long long>(v)) {}
    Arg(long v) : value_(static_cast<long long>(v)) {}
    Arg(long long v) : value_(v) {}
    Arg(unsigned v) : value_(static_cast<long long>(v)) {}
    Arg(unsigned long v) : value_(static_cast<long long>(v)) {}
    Arg(double v) : value_(v) {}
    Arg(Obj obj) : value_(std::move(obj)) {}
    Arg(std::vector<std::string> list) : value_(std::move(list)) {}

    // A new Tcl value for this word (reference count 0).
    Tcl_Obj* make() const;

private:
    std::variant<std::string, long long, double, Obj, std::vector<std::string>> value_;
};

using Args = std::vector<Arg>;

}  // namespace tavrix::tcl
