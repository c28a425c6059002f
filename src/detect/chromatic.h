#pragma once

namespace tavrix::detect {

// Whether an RGB colour counts as colour in text and vector paths: not when
// near-black (brightness below 20), a grey of any brightness (range below 18)
// or a tint too pale to tell from them (range / max below 0.1). Holds for any
// integers, including components below 0 or above 255.
bool is_chromatic_color(long long r, long long g, long long b);

}  // namespace tavrix::detect
