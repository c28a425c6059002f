#pragma once
// The address of the online operating manual, the one place that names it.
// The domain is a reserved one (RFC 2606) until the manual is published, so
// the button can never land on a stranger's site; change it here only.

namespace tavrix {

inline constexpr const char MANUAL_URL[] = "https://tavrix.example/docs/manual/";

}  // namespace tavrix
