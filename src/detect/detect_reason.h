#pragma once
// The deciding source of a page decision; the batch keys its page counters by
// these texts.

namespace tavrix::detect {

inline constexpr const char* kReasonText = "文本";
inline constexpr const char* kReasonVector = "矢量";
inline constexpr const char* kReasonPixel = "像素";
inline constexpr const char* kReasonBlackWhite = "黑白";

}  // namespace tavrix::detect
