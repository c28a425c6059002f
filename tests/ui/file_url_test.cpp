// file: addresses of local pages, as the manual button hands them to the
// browser.

#include "platform/file_url.h"

#include <gtest/gtest.h>

namespace tavrix {
namespace {

TEST(FileUrl, KeepsPlainPathsAndEscapesEveryOtherByte) {
    const struct {
        const char* path;
        const char* url;
    } cases[] = {
        {"/opt/tavrix/manual/zh.html", "file:///opt/tavrix/manual/zh.html"},
        {"/home/a b/Tavrix-1.0_x~/en.html", "file:///home/a%20b/Tavrix-1.0_x~/en.html"},
        // Characters that would end the path or start an escape of their own.
        {"/x/#1?q=%25&y;z/m.html", "file:///x/%231%3Fq%3D%2525%26y%3Bz/m.html"},
        // UTF-8 bytes of a Chinese folder name, each escaped.
        {"/home/用户/m.html", "file:///home/%E7%94%A8%E6%88%B7/m.html"},
        // A drive letter path gets the slash that an address needs.
        {"C:/Tavrix/zh.html", "file:///C%3A/Tavrix/zh.html"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::file_url(c.path), c.url) << c.path;
    }
}

}  // namespace
}  // namespace tavrix
