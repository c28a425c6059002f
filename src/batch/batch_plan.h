#pragma once
// The plain rules of a batch: which pages go to which output, how outputs
// are named, and the texts of the batch's counters and summary.

#include <chrono>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavrix::batch {

// The 0-based page indices of the colour and the black-and-white output,
// each ascending.
struct PageLists {
    std::vector<int> colour;
    std::vector<int> black_white;
};

// "single" is single-sided; any other mode is double-sided.
bool is_single_sided(std::string_view mode);

// Single-sided: every page by its own verdict. Double-sided: sheets of two
// from the first page (an odd last page alone); a sheet with any colour page
// goes whole to the colour list.
PageLists assign_pages(const std::vector<bool>& colour_flags, std::string_view mode);

// The display name without its last extension; dots that begin the name
// are not an extension ("Report.PDF" -> "Report", ".profile" stays).
std::string output_base_name(std::string_view display_name);

// "单面" or "双面".
std::string mode_word(std::string_view mode);

// The local time as 14 digits, "%Y%m%d%H%M%S".
std::string file_timestamp(std::chrono::system_clock::time_point when);

struct OutputNames {
    std::string colour;
    std::string black_white;
};
OutputNames output_names(std::string_view base, std::string_view mode_word, std::string_view timestamp);

// The elapsed time of a batch: "59.9秒", "1分15.3秒"; minutes are never
// carried into hours.
std::string elapsed_text(double seconds);

// Pages per deciding test, in the order text, vector, pixel, black-and-white;
// a source outside those four is kept after them.
class ReasonCounts {
public:
    ReasonCounts();
    void add(const std::string& reason);
    int count(std::string_view reason) const;
    // "文本3页, 矢量0页, 像素1页, 黑白6页"
    std::string text() const;

private:
    std::vector<std::pair<std::string, int>> counts_;
};

// One completed file of a batch.
struct FileSummary {
    std::string name;
    int colour_pages = 0;
    int black_white_pages = 0;
};

// "a.pdf: 5彩/7黑", one per completed file.
std::vector<std::string> stats_lines(const std::vector<FileSummary>& summary);

// The page totals of the outputs of completed files.
struct PageTotals {
    int colour = 0;
    int black_white = 0;
};
PageTotals page_totals(const std::vector<FileSummary>& summary);

// "处理文件：3个，执行耗时：1.5秒，5彩/11黑"
std::string batch_summary_text(int files_processed, std::string_view elapsed, PageTotals totals);

// The rule that frames the batch's log block.
std::string rule_line();

}  // namespace tavrix::batch
