// The quoted forms of drop log lines and the repair of names that tkdnd
// hands over one character per UTF-8 byte.

#include "queue/drop_text.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tavrix::queue {
namespace {

// The text as tkdnd delivers it: each UTF-8 byte of name as one character.
std::string garbled(const std::string& name) {
    std::string out;
    for (unsigned char byte : name) {
        if (byte < 0x80) {
            out += static_cast<char>(byte);
        } else {
            out += static_cast<char>(0xC0 | (byte >> 6));
            out += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return out;
}

TEST(DropQuotedForms, TextsAreQuotedAndEscaped) {
    const std::pair<std::string, std::string> cases[] = {
        {"/tmp/a b.pdf", "'/tmp/a b.pdf'"},
        {"it's.pdf", "\"it's.pdf\""},
        {"it's \"x\".pdf", "'it\\'s \"x\".pdf'"},
        {"say \"hi\"", "'say \"hi\"'"},
        {"C:\\a\\b.pdf", "'C:\\\\a\\\\b.pdf'"},
        {"l1\nl2\r\t.pdf", "'l1\\nl2\\r\\t.pdf'"},
        {std::string("bell\x01\x7f"), "'bell\\x01\\x7f'"},
        {"{x}$y [exec rm].pdf", "'{x}$y [exec rm].pdf'"},
        {"报告 2024.pdf", "'报告 2024.pdf'"},
        {"", "''"},
    };
    for (const auto& [text, quoted] : cases) EXPECT_EQ(quoted_text(text), quoted) << text;
}

TEST(DropQuotedForms, PathListsAreParenthesisedWithTheOneElementComma) {
    EXPECT_EQ(quoted_paths({"/a.pdf"}, false), "('/a.pdf',)");
    EXPECT_EQ(quoted_paths({"/a.pdf", "/b c.pdf"}, false), "('/a.pdf', '/b c.pdf')");
    EXPECT_EQ(quoted_paths({}, false), "()");
    EXPECT_EQ(quoted_paths({}, true), "[]");
}

TEST(DroppedNameRepair, GarbledUtf8IsDecodedAgainAndEverythingElseKept) {
    const std::string names[] = {"/tmp/报告 2024.pdf", "/home/u/Ünïcödé/ファイル.pdf", "/t/😀 emoji.pdf",
                                 "/t/Ærø.pdf"};
    for (const std::string& name : names) EXPECT_EQ(repair_dropped_name(garbled(name)), name) << name;

    const std::string kept[] = {
        "/plain/ascii.pdf",
        "/tmp/café.pdf",         // a real Latin-1 name: its bytes are no UTF-8
        "/tmp/报告.pdf",          // already right
        "/tmp/\u00c3 alone.pdf",  // one lead byte without its continuation
        "",
    };
    for (const std::string& name : kept) EXPECT_EQ(repair_dropped_name(name), name) << name;
}

TEST(DroppedPath, BytesThatAreNoUtf8NameTheFileOnlyWhenTheyExistAndTheTextDoesNot) {
    const std::string gbk = "/d/\xB1\xA8\xB8\xE6.pdf";  // 报告 in GBK
    const std::string latin1 = "/d/caf\xE9.pdf";
    struct Case {
        std::string dropped;
        std::vector<std::string> on_disk;
        std::string queued;
    };
    const Case cases[] = {
        {garbled(gbk), {gbk}, gbk},
        {garbled(gbk), {}, garbled(gbk)},                  // nothing there: left as it came
        {"/d/café.pdf", {latin1, "/d/café.pdf"}, "/d/café.pdf"},  // a name that came as itself wins
        {"/d/café.pdf", {latin1}, latin1},
        {garbled("/d/报告.pdf"), {}, "/d/报告.pdf"},       // garbled UTF-8 needs no disk
        {"/d/报告.pdf", {"/d/报告.pdf"}, "/d/报告.pdf"},
    };
    for (const Case& c : cases) {
        const auto exists = [&](const std::string& path) {
            return std::find(c.on_disk.begin(), c.on_disk.end(), path) != c.on_disk.end();
        };
        EXPECT_EQ(dropped_path(c.dropped, exists), c.queued) << c.dropped;
    }
}

}  // namespace
}  // namespace tavrix::queue
