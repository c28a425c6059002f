// The progress bar on a real canvas of known width: the fill, the text and
// its colour that a user sees for each value, and the re-layout on resize.

#include "support/gui_app.h"
#include "ui/progress_bar_canvas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tavrix {
namespace {

using testing::app;

// A bar in a window of its own; its canvas reports `width` pixels, the
// 1-pixel highlight ring on each side included.
struct BarOnScreen {
    explicit BarOnScreen(TavrixTool& tool, long long width) : tool(tool) {
        static int count = 0;
        window = tool.tk->call({"toplevel", ".bar_test" + std::to_string(++count)});
        bar = std::make_unique<ProgressBarCanvas>(*tool.tk, window + ".bar", 22, "#E0E0E0", "#2196F3",
                                                  tcl::Args{"-width", width - 2});
        tool.tk->call({"pack", bar->path()});
        tool.tk->call({"update"});
        // The items in creation order: track, fill, text.
        const auto items = tool.tk->split_list(tool.tk->call({bar->path(), "find", "all"}));
        track = items.at(0);
        fill = items.at(1);
        text = items.at(2);
    }
    ~BarOnScreen() { tool.tk->call({"destroy", window}); }

    std::vector<double> coords(const std::string& item) const {
        std::vector<double> out;
        for (const auto& n : tool.tk->split_list(tool.tk->call({bar->path(), "coords", item}))) {
            out.push_back(std::stod(n));
        }
        return out;
    }
    long long fill_width() const { return std::llround(coords(fill).at(2)); }
    std::string text_of() const { return tool.tk->call({bar->path(), "itemcget", text, "-text"}); }
    std::string colour() const { return tool.tk->call({bar->path(), "itemcget", text, "-fill"}); }
    long long width() const { return std::stoll(tool.tk->call({"winfo", "width", bar->path()})); }

    TavrixTool& tool;
    std::string window;
    std::unique_ptr<ProgressBarCanvas> bar;
    std::string track, fill, text;
};

TEST(GuiProgressBar, ShowsTheFillTextAndColourOfEachValue) {
    TAVRIX_REQUIRE_DISPLAY();
    BarOnScreen on_screen(app(), 301);
    ASSERT_EQ(on_screen.width(), 301);
    // Laid out by its first <Configure>: track across, no fill, no text.
    EXPECT_EQ(on_screen.coords(on_screen.track), (std::vector<double>{0, 0, 301, 24}));
    EXPECT_EQ(on_screen.fill_width(), 0);
    EXPECT_EQ(on_screen.text_of(), "");

    const struct {
        double set;
        long long fill;
        const char* text;
        const char* colour;
    } cases[] = {
        {150, 301, "100%", "white"},  {-5, 0, "", "white"},           // empty text keeps the last colour
        {45, 135, "45%", "#333"},     {45.2, 136, "45%", "white"},    // colour follows the value, not the text
        {45.5, 136, "46%", "white"},  {0.4, 1, "0%", "#333"},         // any value above 0 shows a text
        {2.5, 7, "2%", "#333"},       {3.5, 10, "4%", "#333"},        // halves go to the even neighbour
        {50, 150, "50%", "white"},    {99.9, 300, "100%", "white"},   // 150.5 and 300.7 truncated
        {0, 0, "", "white"},
    };
    for (const auto& c : cases) {
        on_screen.bar->set(c.set);
        EXPECT_EQ(on_screen.fill_width(), c.fill) << c.set;
        EXPECT_EQ(on_screen.text_of(), c.text) << c.set;
        EXPECT_EQ(on_screen.colour(), c.colour) << c.set;
        EXPECT_EQ(on_screen.coords(on_screen.text), (std::vector<double>{150.5, 12})) << c.set;
    }
    EXPECT_EQ(on_screen.bar->value(), 0);
}

TEST(GuiProgressBar, ResizingRelaysTheBarFromTheStoredValue) {
    TAVRIX_REQUIRE_DISPLAY();
    BarOnScreen on_screen(app(), 301);
    on_screen.bar->set(50);
    on_screen.tool.tk->call({on_screen.bar->path(), "configure", "-width", 399});
    on_screen.tool.tk->call({"update"});
    ASSERT_EQ(on_screen.width(), 401);
    EXPECT_EQ(on_screen.fill_width(), 200);
    EXPECT_EQ(on_screen.coords(on_screen.track), (std::vector<double>{0, 0, 401, 24}));
    EXPECT_EQ(on_screen.coords(on_screen.text), (std::vector<double>{200.5, 12}));
    EXPECT_EQ(on_screen.text_of(), "50%");
}

TEST(GuiProgressBar, TheWindowsBarStartsEmptyAndFollowsTheWindowWidth) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    tool.tk->call({"update"});
    const std::string bar = tool.progress_bar->path();
    EXPECT_EQ(tool.tk->call({"winfo", "height", bar}), "24");
    EXPECT_EQ(tool.tk->call({bar, "itemcget", "3", "-text"}), "");
    tool.progress_bar->set(25);
    const long long width = std::stoll(tool.tk->call({"winfo", "width", bar}));
    tool.tk->call({"wm", "geometry", ".", "1224x720"});
    tool.tk->call({"update"});
    const long long wider = std::stoll(tool.tk->call({"winfo", "width", bar}));
    EXPECT_EQ(wider, width + 200);
    const auto fill = tool.tk->split_list(tool.tk->call({bar, "coords", "2"}));
    EXPECT_EQ(std::stoll(fill.at(2)), wider / 4);
}

}  // namespace
}  // namespace tavrix
