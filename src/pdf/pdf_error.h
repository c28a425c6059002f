#pragma once
// The one exception type into which MuPDF errors are turned.

#include <stdexcept>
#include <string>

namespace tavrix {

// A MuPDF call failed; the message is MuPDF's own.
class PdfError : public std::runtime_error {
public:
    PdfError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
    int code() const noexcept { return code_; }

private:
    int code_;
};

}  // namespace tavrix
