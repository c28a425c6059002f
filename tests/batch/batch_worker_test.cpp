// The batch worker driven without a window: its log lines and texts, its
// outputs, bad input, pause and stop, and its way back to idle.

#include "batch/batch_worker.h"
#include "batch/batch_plan.h"
#include "detect/page_decision.h"
#include "support/batch_recorder.h"
#include "support/page_labels.h"
#include "support/pdf_fixtures.h"
#include "support/temp_dir.h"
#include "tcl/errors.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <condition_variable>
#include <cstdio>
#include <regex>
#include <thread>

namespace tavrix::batch {
namespace {

namespace fs = std::filesystem;
using test::BatchRecorder;
using testing::read_file;
using testing::TempDir;

// The batch's flags, idle.
struct Flags {
    // processing starts true, as it is while a batch runs. idle() spells out what every run must
    // leave behind: processing, paused and cancel all false, and the event set.
    std::atomic<bool> processing{true}, paused{false}, cancel{false};
    Event pause_event;
    // A set event means not paused; pausing clears it.
    Flags() { pause_event.set(); }
    // The worker gets references, so it changes these very flags and the test reads its final
    // state from them.
    BatchFlags refs() { return {processing, paused, cancel, pause_event}; }
    bool idle() const { return !processing && !paused && !cancel && pause_event.is_set(); }
};

// The real engine, its decision lines kept apart from the worker's.
const PageJudge kEngine = [](const pdf::Page& page, int dpi, double threshold, int index,
                             std::optional<std::string>& reason) {
    // Detection's own log lines go to an empty callback, so the sink's lines hold only what the
    // worker writes.
    return detect::detect_color(page, dpi, threshold, index, [](const std::string&) {}, reason);
};

// Writes the bytes under dir, creating any subfolders. The queued name is the file name alone; the
// path is the full path.
QueuedFile queue_pdf(const TempDir& dir, const std::string& name, const std::vector<unsigned char>& bytes) {
    const fs::path path = dir / name;
    fs::create_directories(path.parent_path());
    test::write_file(path.string(), bytes);
    return {path.filename().string(), path.string()};
}

// Lists only the .pdf names directly inside the folder, sorted so that counts and positions do not
// depend on directory order.
std::vector<std::string> pdfs_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".pdf") names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The one output of a kind ("_彩色.pdf" or "_黑白.pdf") for a base name.
fs::path output_of(const fs::path& folder, const std::string& prefix, const std::string& kind) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // A name matches when it starts with the prefix and ends with the kind. Exactly one match
        // is required; otherwise the test fails and an empty path comes back.
        if (name.rfind(prefix, 0) == 0 && name.size() > kind.size() &&
            name.compare(name.size() - kind.size(), kind.size(), kind) == 0)
            found.push_back(entry.path());
    }
    EXPECT_EQ(found.size(), 1u) << prefix << kind;
    return found.empty() ? fs::path() : found[0];
}

// A one-page PDF whose page tree claims count pages. Written by hand: MuPDF
// keeps the count of a page tree it makes true.
std::vector<unsigned char> pdf_claiming_pages(const std::string& count) {
    // The file has three objects: the catalog, a page tree whose Count is pasted in as text, and
    // one page. This lets the claimed count be negative or far beyond the real single page.
    const std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count " + count + " >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>",
    };
    std::string pdf = "%PDF-1.4\n";
    // The byte offset of each object is recorded for the cross-reference table.
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xref = pdf.size();
    // Entry 0 is the head of the free list. Each later entry is a 10-digit offset, a 5-digit
    // generation and "n", which makes 20 bytes with its line end.
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const size_t offset : offsets) {
        char entry[32];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        pdf += entry;
    }
    // startxref gives the byte offset where the xref table begins.
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return {pdf.begin(), pdf.end()};
}

TEST(BatchWorker, ARunLogsItsLinesWordForWordAndWritesTheOutputs) {
    TempDir dir;
    // The queue holds a good file, a PDF with no pages, a text file posing as a PDF, and a second
    // good file, in that order.
    const std::vector<QueuedFile> files = {
        queue_pdf(dir, "a.pdf", test::labelled_pdf("bcbbc")),
        queue_pdf(dir, "empty.pdf", test::make_pdf(std::vector<test::PageSpec>{})),
        {"bad.pdf", dir.write("bad.pdf", "just some text, not a PDF").string()},
        queue_pdf(dir, "c.pdf", test::labelled_pdf("bb")),
    };
    // The source bytes are kept so the end of the test can show the source was not rewritten.
    const std::string source_bytes = read_file(files[0].path);
    BatchRecorder sink;
    sink.options.mode = "double";
    Flags flags;
    // The batch runs synchronously on this thread, so every hand-over is in the recorder once this
    // returns.
    run_batch(files, flags.refs(), sink, kEngine);

    const std::vector<std::string> lines = sink.lines();
    // The pre-count line says 7 pages, from 5 + 0 + 2; the unreadable file adds nothing. Empty
    // entries mark lines whose text varies and which are checked afterwards.
    const std::vector<std::string> expected = {
        "正在处理 4 统计 文件",
        "打印方式： 双页 | 精度: 高精度 | 阈值: 0.1%",
        "本批次预计总页数: 7 页",
        std::string(52, '='),
        "正在处理: a.pdf",
        "  完成: a.pdf",
        "  来源统计: 文本0页, 矢量2页, 像素0页, 黑白3页",
        "正在处理: empty.pdf",
        "  跳过：文件没有页面",
        "正在处理: bad.pdf",
        "",  // the failure, checked below
        "正在处理: c.pdf",
        "  完成: c.pdf",
        "  来源统计: 文本0页, 矢量0页, 像素0页, 黑白2页",
        std::string(52, '='),
        "处理完成!",
        "处理文件总数: 4 个",
        "成功: 2 个, 失败: 2 个",
        "",  // the elapsed time, checked below
        "本批次命中统计: 文本0页, 矢量2页, 像素0页, 黑白5页",
        "  ✔ a.pdf: 3彩/2黑",
        "  ✔ c.pdf: 0彩/2黑",
    };
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!expected[i].empty()) {
            EXPECT_EQ(lines[i], expected[i]) << i;
        }
    }
    // The failure line starts with the failure prefix and must carry some message after it.
    EXPECT_EQ(lines[10].rfind("  失败: ", 0), 0u) << lines[10];
    EXPECT_GT(lines[10].size(), std::string("  失败: ").size());
    // The elapsed line uses the seconds form with one decimal, since this run takes well under a
    // minute.
    EXPECT_TRUE(std::regex_match(lines[18], std::regex("总耗时: \\d+\\.\\d秒"))) << lines[18];

    // Double-sided: sheets 1-2 and 5 hold colour; 3-4 are black and white.
    EXPECT_EQ(test::page_labels(output_of(dir.path(), "a_双面_", "_彩色.pdf")), test::labels_of({0, 1, 4}));
    EXPECT_EQ(test::page_labels(output_of(dir.path(), "a_双面_", "_黑白.pdf")), test::labels_of({2, 3}));
    EXPECT_EQ(test::page_labels(output_of(dir.path(), "c_双面_", "_黑白.pdf")), test::labels_of({0, 1}));
    // There are 4 sources plus 3 outputs: two for a.pdf and only the black-and-white one for
    // c.pdf.
    EXPECT_EQ(pdfs_in(dir.path()).size(), 4u + 3u) << "c.pdf has no colour output, the failures none at all";
    EXPECT_EQ(read_file(files[0].path), source_bytes) << "the source is never modified";

    const std::vector<std::string> texts = sink.progress_texts();
    ASSERT_GE(texts.size(), 6u);
    // The progress texts begin with the pre-count, the file being opened, the first page being
    // detected, and the count after that first page.
    EXPECT_EQ(texts[0], "准备处理 0/7 页");
    EXPECT_EQ(texts[1], "正在打开：a.pdf");
    EXPECT_EQ(texts[2], "正在检测第 1/5 页 | a.pdf");
    EXPECT_EQ(texts[3], "已处理 1/7 | a.pdf");
    const auto done = std::find(texts.begin(), texts.end(), "文件完成：a.pdf");
    ASSERT_NE(done, texts.end());
    EXPECT_EQ(*(done + 1), "处理完成，已检测 5/7 页");
    // After bad.pdf fails, the text switches to the partial-failure wording with 5/7. The empty
    // file was skipped, not failed, so this wording appears only once before the end.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "部分文件失败，已检测 5/7 页"), 1) << "bad.pdf only";
    // The final text keeps the failure wording and shows 7/7, once c.pdf's two pages are done.
    EXPECT_EQ(texts.back(), "部分文件失败，已检测 7/7 页");
    EXPECT_EQ(sink.progress_values().back(), 100);
    EXPECT_EQ(sink.current_states().back(), "已处理");
    EXPECT_EQ(sink.current_files().back(), "当前文件：c.pdf");

    EXPECT_EQ(sink.stats_lines(), (std::vector<std::string>{"a.pdf: 3彩/2黑", "c.pdf: 0彩/2黑"}));
    // The summary counts all 4 queued files but only the colour and black pages of the two files
    // that succeeded: 3 + 0 colour and 2 + 2 black.
    EXPECT_TRUE(std::regex_match(*sink.stats_summary(), std::regex("处理文件：4个，执行耗时：\\d+\\.\\d秒，3彩/4黑")));
    ASSERT_EQ(sink.results().size(), 1u);
    // The result box receives the total, the elapsed time and the stats, joined here by the
    // recorder with '|'.
    EXPECT_TRUE(std::regex_match(sink.results()[0], std::regex("4\\|\\d+\\.\\d秒\\|3彩/4黑"))) << sink.results()[0];
    EXPECT_EQ(sink.last_output_dir(), dir.path().string());
    // The buttons are refreshed exactly once, at the end.
    EXPECT_EQ(sink.button_refreshes(), 1);
    EXPECT_TRUE(flags.idle());
}

// Each case queues one bad file followed by a good file in a subfolder of its own. The bad file
// must fail alone, and the good one must still be processed.
TEST(BatchWorker, BadInputFailsItsFileAndTheBatchGoesOn) {
    TempDir dir;
    const std::vector<unsigned char> good = test::labelled_pdf("cb");
    struct Case {
        std::string what;
        std::function<QueuedFile()> make;
        std::string message = {};  // the failure's text, when it is ours
    } cases[] = {
        {"encrypted",
         [&] {
             const test::PdfOptions locked{.user_password = "secret", .owner_password = ""};
             return queue_pdf(dir, "locked.pdf", test::make_pdf({{"0 g 1 1 1 1 re f"}}, locked));
         }},
        {"text file", [&] { return QueuedFile{"notes.pdf", dir.write("notes.pdf", "hello").string()}; }},
        {"empty file", [&] { return QueuedFile{"zero.pdf", dir.write("zero.pdf", "").string()}; }},
        {"missing", [&] { return QueuedFile{"gone.pdf", (dir / "gone.pdf").string()}; }},
        // Opening a pipe would wait for a writer for ever.
        {"pipe",
         [&] {
             const fs::path pipe = dir / "pipe.pdf";
             EXPECT_EQ(mkfifo(pipe.c_str(), 0600), 0);
             return QueuedFile{"pipe.pdf", pipe.string()};
         }},
        // Would pass for a file done, with nothing written.
        {"negative page count", [&] { return queue_pdf(dir, "minus.pdf", pdf_claiming_pages("-5")); },
         "PDF 页数无效: -5"},
    };
    for (const Case& c : cases) {
        const QueuedFile bad = c.make();
        // The subfolder is named after the case, so each case's outputs can be counted apart from
        // the others'.
        const QueuedFile next = queue_pdf(dir, c.what + "/next.pdf", good);
        BatchRecorder sink;
        Flags flags;
        run_batch({bad, next}, flags.refs(), sink, kEngine);
        const std::vector<std::string> lines = sink.lines();
        ASSERT_GE(lines.size(), 7u) << c.what;
        EXPECT_EQ(lines[4], "正在处理: " + bad.name) << c.what;
        EXPECT_EQ(lines[5].rfind("  失败: ", 0), 0u) << c.what << ": " << lines[5];
        if (!c.message.empty()) {
            EXPECT_EQ(lines[5], "  失败: " + c.message);
        }
        EXPECT_EQ(lines[6], "正在处理: next.pdf") << c.what;
        EXPECT_NE(std::find(lines.begin(), lines.end(), "成功: 1 个, 失败: 1 个"), lines.end()) << c.what;
        // The folder holds next.pdf and its two outputs, one per kind of its two pages.
        EXPECT_EQ(pdfs_in(dir / c.what).size(), 3u) << c.what;
        const std::vector<std::string> texts = sink.progress_texts();
        // At the moment the bad file fails, no page has been detected yet: 0 of next.pdf's 2.
        EXPECT_NE(std::find(texts.begin(), texts.end(), "部分文件失败，已检测 0/2 页"), texts.end()) << c.what;
        EXPECT_TRUE(flags.idle());
    }
}

// Each file claims two billion pages, so the total of 4000000000 is larger than a 32-bit int can
// hold. The pre-count, the progress text and the percentage must still be right. Each file really
// has one page.
TEST(BatchWorker, PageCountsBeyondTwoBillionAddUpTrue) {
    TempDir dir;
    const std::vector<QueuedFile> files = {queue_pdf(dir, "big1.pdf", pdf_claiming_pages("2000000000")),
                                           queue_pdf(dir, "big2.pdf", pdf_claiming_pages("2000000000"))};
    BatchRecorder sink;
    Flags flags;
    run_batch(files, flags.refs(), sink, kEngine);
    EXPECT_EQ(sink.lines().at(2), "本批次预计总页数: 4000000000 页");
    const std::vector<std::string> texts = sink.progress_texts();
    // After big1's single page, big2's first page brings the count to 2.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "已处理 2/4000000000 | big2.pdf"), texts.end());
    EXPECT_EQ(texts.back(), "部分文件失败，已检测 2/4000000000 页") << "the missing pages fail their files";
    // However far the claimed totals are from the real page counts, every progress value stays
    // within 0 to 100.
    for (const double value : sink.progress_values()) {
        EXPECT_GE(value, 0);
        EXPECT_LE(value, 100);
    }
}

// The judge deletes the second file while the first is being detected, after the pre-count has
// already counted its 2 pages.
TEST(BatchWorker, AFileThatVanishesAfterThePreCountFailsAndCountsStayTrue) {
    TempDir dir;
    const QueuedFile first = queue_pdf(dir, "first.pdf", test::labelled_pdf("bb"));
    const QueuedFile second = queue_pdf(dir, "second.pdf", test::labelled_pdf("bb"));
    BatchRecorder sink;
    Flags flags;
    const PageJudge judge = [&](const pdf::Page& page, int dpi, double threshold, int index,
                                std::optional<std::string>& reason) {
        fs::remove(second.path);
        return kEngine(page, dpi, threshold, index, reason);
    };
    run_batch({first, second}, flags.refs(), sink, judge);
    const std::vector<std::string> lines = sink.lines();
    EXPECT_EQ(lines[2], "本批次预计总页数: 4 页");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "正在处理: second.pdf"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "成功: 1 个, 失败: 1 个"), lines.end());
    // Only first.pdf's 2 pages were detected. The total stays 4, as pre-counted, and the wording
    // reports the failure.
    EXPECT_EQ(sink.progress_texts().back(), "部分文件失败，已检测 2/4 页");
}

// The output base is either an existing file or a path beneath one, so the output folder cannot be
// made. Every file must then fail, and no stats line or output may appear.
TEST(BatchWorker, AnOutputFolderThatCannotBeMadeFailsEveryFile) {
    TempDir dir;
    const fs::path a_file = dir.write("occupied", "a file, not a folder");
    for (const fs::path& output : {a_file, a_file / "below"}) {
        BatchRecorder sink;
        sink.options.output_base = output.string();
        Flags flags;
        run_batch({queue_pdf(dir, "a.pdf", test::labelled_pdf("c")), queue_pdf(dir, "b.pdf", test::labelled_pdf("b"))},
                  flags.refs(), sink, kEngine);
        const std::vector<std::string> lines = sink.lines();
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& l) { return l.rfind("  失败: ", 0) == 0; }),
                  2)
            << output;
        EXPECT_NE(std::find(lines.begin(), lines.end(), "成功: 0 个, 失败: 2 个"), lines.end());
        EXPECT_EQ(sink.stats_lines(), std::vector<std::string>{});
        // Only the two sources remain as PDFs in dir.
        EXPECT_TRUE(pdfs_in(dir.path()).size() == 2u) << "only the sources";
    }
}

// Output names carry a stamp to the second. Files already waiting under the names of every second
// the run may use must not make the batch give two of its own outputs the same name.
TEST(BatchWorker, SameNameInTheSameSecondNeverReplacesAnOutputOfTheBatch) {
    TempDir dir;
    const QueuedFile one = queue_pdf(dir, "one/x.pdf", test::labelled_pdf("cb"));
    const QueuedFile two = queue_pdf(dir, "two/x.pdf", test::labelled_pdf("bcb"));
    // The fixtures' verdicts, page after page of the run, without rendering,
    // so that both files finish within the second the run starts in.
    const std::string kinds = "cb" "bcb";
    // Verdicts come from kinds in call order, with 'c' meaning colour; at() throws on a sixth
    // call. Every page reports the reason 矢量.
    size_t judged = 0;
    const PageJudge judge = [&](const pdf::Page&, int, double, int, std::optional<std::string>& reason) {
        reason = "矢量";
        return kinds.at(judged++) == 'c';
    };
    // Files of this name that were there before the batch, for every second
    // the run may take even on a busy machine: those the batch replaces.
    using namespace std::chrono;
    // This gives a start 5 ms past the first whole second at least 100 ms away. For example, now
    // at 12.950 s plus 0.1 s is 13.050 s, which rounds up to 14 s, giving 14.005 s. The run then
    // begins at the start of a second.
    const auto start = ceil<seconds>(system_clock::now() + milliseconds(100)) + milliseconds(5);
    const std::string before = "written before the batch";
    // Pairs are pre-filled for ten consecutive seconds from the start, all holding the "before"
    // text.
    for (int s = 0; s < 10; ++s) {
        const std::string stamp = file_timestamp(start + seconds(s));
        dir.write("out/x_单面_" + stamp + "_彩色.pdf", before);
        dir.write("out/x_单面_" + stamp + "_黑白.pdf", before);
    }
    BatchRecorder sink;
    sink.options.output_base = (dir / "out").string();
    Flags flags;
    std::this_thread::sleep_until(start);
    run_batch({one, two}, flags.refs(), sink, judge);

    std::vector<std::string> outputs;
    for (const std::string& name : pdfs_in(dir / "out")) {
        // Any PDF whose content is not the pre-filled text was written by this batch.
        if (read_file((dir / "out" / name).string()) != before) outputs.push_back(name);
    }
    ASSERT_EQ(outputs.size(), 4u) << "both pairs, in two seconds";
    // The stem is the byte length of the prefix, with each Chinese character taking 3 UTF-8 bytes,
    // plus the 14-digit stamp.
    const size_t stem = std::string("x_单面_").size() + 14;  // up to the end of the stamp
    EXPECT_EQ(outputs[0].substr(0, stem), outputs[1].substr(0, stem)) << "one stamp per pair";
    EXPECT_EQ(outputs[2].substr(0, stem), outputs[3].substr(0, stem)) << "one stamp per pair";
    // The second file's stamp must be later than the first file's. Within one second, the batch
    // does not give the same stamp to a second pair.
    EXPECT_LT(outputs[1].substr(0, stem), outputs[2].substr(0, stem)) << "the later file waits for a later second";
    // In the sorted order, each pair's colour name comes before its black-and-white name. So x.pdf
    // "cb" gives colour page 0 and black page 1, and "bcb" gives colour page 1 and black pages 0
    // and 2.
    EXPECT_EQ(test::page_labels(dir / "out" / outputs[0]), test::labels_of({0}));
    EXPECT_EQ(test::page_labels(dir / "out" / outputs[1]), test::labels_of({1}));
    EXPECT_EQ(test::page_labels(dir / "out" / outputs[2]), test::labels_of({1}));
    EXPECT_EQ(test::page_labels(dir / "out" / outputs[3]), test::labels_of({0, 2}));
    // All 20 names existed beforehand, so each of the 4 outputs replaced a pre-filled file and
    // none was added.
    EXPECT_EQ(pdfs_in(dir / "out").size(), 20u) << "each output took the place of a file from before";
    const std::vector<std::string> lines = sink.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "成功: 2 个, 失败: 0 个"), lines.end());
    EXPECT_EQ(sink.last_output_dir(), (dir / "out").string());
}

// A judge that stops at one page until the test lets it go.
class GatedJudge {
public:
    // gate_at is the zero-based number of the judge call that blocks.
    explicit GatedJudge(int gate_at) : gate_at_(gate_at) {}

    PageJudge judge() {
        // Each call takes its number under the lock and wakes any waiter. The gated call waits
        // until open() is called. The lock is released before detection, so calls() and
        // wait_at_gate are not held up by rendering.
        return [this](const pdf::Page& page, int dpi, double threshold, int index, std::optional<std::string>& reason) {
            std::unique_lock lock(mutex_);
            const int call = calls_++;
            cv_.notify_all();
            if (call == gate_at_) cv_.wait(lock, [this] { return open_; });
            lock.unlock();
            return kEngine(page, dpi, threshold, index, reason);
        };
    }
    // Waits until the gated page has begun.
    void wait_at_gate() {
        std::unique_lock lock(mutex_);
        // calls_ > gate_at_ means the gated call has taken its number, so that page is under way.
        cv_.wait(lock, [this] { return calls_ > gate_at_; });
    }
    void open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        cv_.notify_all();
    }
    int calls() {
        std::lock_guard lock(mutex_);
        return calls_;
    }

private:
    int gate_at_;
    std::mutex mutex_;
    std::condition_variable cv_;
    int calls_ = 0;
    bool open_ = false;
};

// A fixed wait that lets the worker reach its next pause point. The checks that follow assume 150
// ms is enough.
void settle() { std::this_thread::sleep_for(std::chrono::milliseconds(150)); }

TEST(BatchWorker, PauseTakesEffectAfterThePageInProgressAndResumeGoesOn) {
    TempDir dir;
    const QueuedFile file = queue_pdf(dir, "a.pdf", test::labelled_pdf("bcbb"));
    // The file has four pages. Gate 1 pauses in the middle of the file; gate 3 pauses during the
    // last page, before the outputs are written.
    for (const int gate : {1, 3}) {  // mid-file, and the last page of the last file
        SCOPED_TRACE(gate);
        fs::remove_all(dir / "out");
        BatchRecorder sink;
        sink.options.output_base = (dir / "out").string();
        Flags flags;
        GatedJudge gated(gate);
        std::thread worker([&] { run_batch({file}, flags.refs(), sink, gated.judge()); });
        gated.wait_at_gate();
        // Pause is raised while the gated page is still being judged. Opening the gate then lets
        // that page finish into the pause.
        flags.paused = true;
        flags.pause_event.clear();
        gated.open();
        settle();
        // gate + 1 calls means the gated page finished and no further page was judged. For gate 3,
        // the wait instead falls before the outputs.
        EXPECT_EQ(gated.calls(), gate + 1) << "the page in progress ends, the next waits";
        EXPECT_FALSE(fs::exists(dir / "out")) << "no output before resume";
        EXPECT_TRUE(flags.processing);

        flags.paused = false;
        flags.pause_event.set();
        worker.join();
        // After resume, all 4 pages are judged and both outputs are written.
        EXPECT_EQ(gated.calls(), 4);
        EXPECT_EQ(pdfs_in(dir / "out").size(), 2u);
        EXPECT_TRUE(flags.idle());
    }
}

TEST(BatchWorker, AStopEndsTheBatchWithoutOutputsForTheFileInProgress) {
    TempDir dir;
    const std::vector<QueuedFile> files = {queue_pdf(dir, "a.pdf", test::labelled_pdf("bcbb")),
                                           queue_pdf(dir, "b.pdf", test::labelled_pdf("b"))};
    // The stop arrives either while a page runs, or after a pause has already taken hold.
    for (const bool paused_first : {false, true}) {
        SCOPED_TRACE(paused_first);
        BatchRecorder sink;
        sink.options.output_base = (dir / "out").string();
        Flags flags;
        GatedJudge gated(1);
        std::thread worker([&] { run_batch(files, flags.refs(), sink, gated.judge()); });
        gated.wait_at_gate();
        if (paused_first) {
            flags.paused = true;
            flags.pause_event.clear();
            gated.open();
            settle();
        }
        // What closing the window does.
        flags.cancel = true;
        // cancel is set before the pause is released and the gate opened, so the worker sees the
        // stop as soon as it moves on.
        flags.paused = false;
        flags.pause_event.set();
        gated.open();
        worker.join();

        // The gated page finishes and the worker stops before page 3. Neither a.pdf's outputs nor
        // b.pdf are produced.
        EXPECT_EQ(gated.calls(), 2);
        EXPECT_FALSE(fs::exists(dir / "out"));
        const std::vector<std::string> lines = sink.lines();
        EXPECT_EQ(std::find(lines.begin(), lines.end(), "正在处理: b.pdf"), lines.end());
        // The cancelled line appears only for a stop noticed before a file starts; a stop inside
        // the page loop does not write it.
        EXPECT_EQ(std::find(lines.begin(), lines.end(), "处理已取消"), lines.end()) << "found in the page loop";
        EXPECT_NE(std::find(lines.begin(), lines.end(), "处理文件总数: 0 个"), lines.end());
        // 2 of the 4 + 1 pre-counted pages were detected. The text is the normal completion
        // wording, since no file failed.
        EXPECT_EQ(sink.progress_texts().back(), "处理完成，已检测 2/5 页");
        EXPECT_TRUE(flags.idle());
    }
}

// Every hand-over to the window in one journal, marked when the batch no
// longer counts as running at that moment.
class JournalSink : public BatchRecorder {
public:
    // Holds a reference to processing, so each entry records whether the batch still counted as
    // running when it was made.
    explicit JournalSink(const std::atomic<bool>& processing) : processing_(processing) {}
    std::vector<std::string> journal;

    void log(const std::string& message) override {
        note("log " + message);
        BatchRecorder::log(message);
    }
    void set_progress(double value) override {
        note("progress " + std::to_string(value));
        BatchRecorder::set_progress(value);
    }
    void set_progress_text(const std::string& text) override {
        note("text " + text);
        BatchRecorder::set_progress_text(text);
    }
    void set_current_state(const std::string& text) override {
        note("state " + text);
        BatchRecorder::set_current_state(text);
    }
    void store_stats(std::vector<std::string> lines, std::string summary) override {
        note("stats");
        BatchRecorder::store_stats(std::move(lines), std::move(summary));
    }
    void show_result(int total, const std::string& elapsed, const std::string& stats) override {
        note("result");
        BatchRecorder::show_result(total, elapsed, stats);
    }
    void refresh_buttons() override {
        note("buttons");
        BatchRecorder::refresh_buttons();
    }

private:
    // Entries made after processing reads false get " (idle)".
    void note(const std::string& what) { journal.push_back(processing_ ? what : what + " (idle)"); }
    const std::atomic<bool>& processing_;
};

TEST(BatchWorker, TheEndPostsTheBoxWhileStillRunningAndTheButtonsLast) {
    TempDir dir;
    Flags flags;
    JournalSink sink(flags.processing);
    run_batch({queue_pdf(dir, "a.pdf", test::labelled_pdf("b"))}, flags.refs(), sink, kEngine);
    ASSERT_GE(sink.journal.size(), 7u);
    const std::vector<std::string> end(sink.journal.end() - 7, sink.journal.end());
    // The last seven hand-overs are expected in this order. Only refresh_buttons may come after
    // processing is false; the result box, progress, text and state all come while the batch still
    // runs.
    EXPECT_EQ(end, (std::vector<std::string>{
                       "log   ✔ a.pdf: 0彩/1黑",
                       "stats",
                       "result",
                       "progress " + std::to_string(100.0),
                       "text 处理完成，已检测 1/1 页",
                       "state 已处理",
                       "buttons (idle)",
                   }));
}

TEST(BatchWorker, OnceProcessingReadsFalseTheEndTouchesNoFlagAgain) {
    // A new Start may set the flags for its own batch as soon as processing
    // reads false; anything the old batch clears after that undoes the new
    // batch's pause or stop. So whoever sees processing false must already
    // see every flag idle. An empty queue reaches no pause point, so each
    // batch here ends while paused, as when Pause comes during the last page.
    int seen_early = 0;
    // The check is repeated 200 times to give any gap in the ending order a chance to show.
    for (int run = 0; run < 200; ++run) {
        Flags flags;
        flags.paused = true;
        flags.pause_event.clear();
        // The batch starts only once the watcher thread is running, so it cannot miss the whole
        // run.
        std::atomic<bool> watching{false};
        std::thread watcher([&] {
            watching = true;
            // Asks the event all along: a worker that finds its lock taken
            // waits, which widens any gap between clearing processing and
            // setting the event. Reads processing first, then the others.
            while (flags.processing) (void)flags.pause_event.is_set();
            // Once processing has read false, the other flags must already read idle.
            if (!flags.pause_event.is_set() || flags.paused || flags.cancel) ++seen_early;
        });
        while (!watching) std::this_thread::yield();
        BatchRecorder sink;
        run_batch({}, flags.refs(), sink, kEngine);
        watcher.join();
        ASSERT_TRUE(flags.idle());
    }
    EXPECT_EQ(seen_early, 0) << "processing read false while the end was still clearing the other flags";
}

// With cancel set before the run, the worker logs the cancelled line where the first file would
// start, followed by the closing rule.
TEST(BatchWorker, AStopBeforeAFileIsLoggedAsCancelled) {
    TempDir dir;
    BatchRecorder sink;
    Flags flags;
    flags.cancel = true;
    run_batch({queue_pdf(dir, "a.pdf", test::labelled_pdf("b"))}, flags.refs(), sink, kEngine);
    const std::vector<std::string> lines = sink.lines();
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[4], "处理已取消");
    EXPECT_EQ(lines[5], std::string(52, '='));
    EXPECT_TRUE(flags.idle());
}

// A window whose calls fail at a chosen point.
class FailingSink : public BatchRecorder {
public:
    // Names the overridden call that throws; any other value makes none of them throw.
    std::string fail_in;
    BatchOptions read_options() override {
        if (fail_in == "options") throw std::runtime_error("no options");
        return BatchRecorder::read_options();
    }
    void store_stats(std::vector<std::string> lines, std::string summary) override {
        if (fail_in == "stats") throw std::runtime_error("no stats");
        BatchRecorder::store_stats(std::move(lines), std::move(summary));
    }
    void set_current_file(const std::string& text) override {
        // WindowGone stands for a window that has been closed; the other failures are ordinary
        // exceptions.
        if (fail_in == "window") throw WindowGone();
        BatchRecorder::set_current_file(text);
    }
    void show_result(int total, const std::string& elapsed, const std::string& stats) override {
        if (fail_in == "result") throw std::runtime_error("no box");
        BatchRecorder::show_result(total, elapsed, stats);
    }
};

// A throw from reading options, storing stats, the current-file label or the result box must still
// end with idle flags and exactly one button refresh, even for a run that starts paused.
TEST(BatchWorker, AFailureOutsideAFileStillReturnsTheBatchToIdle) {
    TempDir dir;
    const QueuedFile file = queue_pdf(dir, "a.pdf", test::labelled_pdf("b"));
    const std::pair<const char*, const char*> cases[] = {
        {"options", "批处理异常结束: no options"},
        {"stats", "批处理异常结束: no stats"},
        {"window", nullptr},  // the window is gone: nothing more to say
        {"result", nullptr},  // the box alone may fail: the end goes on
    };
    for (const auto& [where, last_line] : cases) {
        FailingSink sink;
        sink.fail_in = where;
        Flags flags;
        // paused is set while the event stays set, so idle() afterwards shows the worker itself
        // cleared paused.
        flags.paused = true;
        run_batch({file}, flags.refs(), sink, kEngine);
        EXPECT_TRUE(flags.idle()) << where;
        EXPECT_EQ(sink.button_refreshes(), 1) << where;
        const std::vector<std::string> lines = sink.lines();
        if (last_line) {
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(lines.back(), last_line);
        }
    }
    FailingSink gone;
    gone.fail_in = "window";
    Flags flags;
    run_batch({file}, flags.refs(), gone, kEngine);
    // After WindowGone, no failure line is written, so the last line is the start of the file.
    EXPECT_EQ(gone.lines().back(), "正在处理: a.pdf") << "no failure line once the window is gone";

    FailingSink no_box;
    no_box.fail_in = "result";
    // This reuses the idle flags from the previous run. A failing result box must not stop the
    // final progress of 100 or the processed state.
    run_batch({file}, flags.refs(), no_box, kEngine);
    EXPECT_EQ(no_box.progress_values().back(), 100);
    EXPECT_EQ(no_box.current_states().back(), "已处理");
}

}  // namespace
}  // namespace tavrix::batch
