#pragma once
// The text by which the program reports a failure that it cannot handle: the
// chain of earlier failures first (std::nested_exception), each followed by a
// line that links it to the next, then a line "type: message". Every line
// ends with a line feed.

#include <exception>
#include <string>

namespace tavrix {

std::string format_failure_report(std::exception_ptr error);
std::string format_failure_report(const std::exception& error);

// The readable name of an exception's dynamic type.
std::string exception_type_name(const std::exception& error);

}  // namespace tavrix
