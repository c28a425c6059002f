// Where the About dialog stands, as plain arithmetic.

#include "text/window_geometry.h"

#include <gtest/gtest.h>

namespace tavrix {
namespace {

TEST(AboutPlacement, CentresOnTheScreenWithEachHalfRoundedDown) {
    const struct {
        long long screen_w, screen_h;
        const char* geometry;
    } cases[] = {
        {1920, 1080, "720x560+600+260"},
        {1366, 768, "720x560+323+104"},
        {1365, 768, "720x560+322+104"},  // 682 - 360: the odd half rounds down
        {640, 480, "720x560+-40+-40"},   // larger than the screen: overhangs every edge alike
    };
    for (const auto& c : cases) {
        const Point p = centre_on(0, 0, c.screen_w, c.screen_h, 720, 560);
        EXPECT_EQ(geometry_text(720, 560, p.x, p.y), c.geometry) << c.screen_w << "x" << c.screen_h;
    }
}

TEST(AboutPlacement, FirstPlacementCentresOverTheMainWindow) {
    const Point p = centre_on(100, 50, 1024, 720, 720, 560);
    EXPECT_EQ(geometry_text(720, 560, p.x, p.y), "720x560+252+130");
    // Odd sizes on both sides: each is halved by itself before subtracting.
    const Point odd = centre_on(0, 0, 1025, 721, 721, 561);
    EXPECT_EQ(odd.x, 512 - 360);
    EXPECT_EQ(odd.y, 360 - 280);
    // A negative odd size rounds towards minus infinity, as floor division does.
    EXPECT_EQ(centre_on(0, 0, -3, -3, 0, 0).x, -2);
}

}  // namespace
}  // namespace tavrix
