/*
 * Builds the report by recursion. The exception_ptr overload rethrows to learn the type. The
 * std::exception overload first formats any nested cause, which comes out with kLink after it, and
 * then adds its own "type: message" line, so the innermost cause comes first.
 */
#include "text/failure_report.h"

#include "tcl/errors.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace tavrix {
namespace {

constexpr const char* kLink = "\nThe above exception was the direct cause of the following exception:\n\n";

std::string demangle(const char* name) {
    int status = 0;
    // __cxa_demangle returns memory from malloc, so std::free releases it; when it fails, status
    // is nonzero and the mangled name is returned.
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(name);
}

}  // namespace

std::string exception_type_name(const std::exception& error) {
    std::string name = demangle(typeid(error).name());
    // std::throw_with_nested wraps the thrown type; report the type itself.
    const std::string wrapper = "std::_Nested_exception<";
    // Example: "std::_Nested_exception<tavrix::TclError>" becomes "tavrix::TclError".
    if (name.rfind(wrapper, 0) == 0 && name.back() == '>') {
        name = name.substr(wrapper.size(), name.size() - wrapper.size() - 1);
    }
    return name;
}

std::string format_failure_report(const std::exception& error) {
    std::string report;
    try {
        std::rethrow_if_nested(error);
    } catch (...) {
        report = format_failure_report(std::current_exception()) + kLink;
    }
    return report + exception_type_name(error) + ": " + error.what() + "\n";
}

std::string format_failure_report(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return format_failure_report(e);
    } catch (const ExitRequest& request) {
        return "tavrix::ExitRequest: exit status " + std::to_string(request.status) + "\n";
    } catch (...) {
        return "unknown exception: (no message)\n";
    }
}

}  // namespace tavrix
