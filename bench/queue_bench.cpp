// The file queue with many queued PDFs, on the window thread as the user
// meets it:
//
//   tavrix-bench --queue N [SAMPLE.pdf]
//
// puts N PDFs into a fresh temporary folder: one-page PDFs with an author,
// or hard links to SAMPLE.pdf (each still opened and parsed on its own, but
// without N copies on disk), then times: adding the folder (walk, duplicate
// check, first reading of every file, table rebuild), heading clicks that
// rebuild the table (sort by name, by author, by time), a rebuild alone, and,
// for comparison, reading every file's author straight from MuPDF as a
// rebuild would without the author cache. Each repeated figure is the median
// of five runs; every timed step ends with `update`, so the table has been
// redrawn.

#include "queue_bench.h"

#include "app/tavrix_tool.h"
#include "pdf/document.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace tavrix;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// A small valid PDF: one page of text and an information dictionary.
std::string one_page_pdf(const std::string& author, int n) {
    const std::string content = "BT /F1 12 Tf 72 720 Td (Queued document " + std::to_string(n) + ") Tj ET";
    const std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        "<< /Author (" + author + ") /Title (Document " + std::to_string(n) + ") >>",
    };
    std::string out = "%PDF-1.7\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(out.size());
        out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xref = out.size();
    out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t offset : offsets) {
        char line[24];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        out += line;
    }
    out += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R /Info 6 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return out;
}

double seconds_of(const std::function<void()>& step) {
    const auto start = Clock::now();
    step();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double median_of_five(const std::function<void()>& step) {
    std::vector<double> runs;
    for (int i = 0; i < 5; ++i) runs.push_back(seconds_of(step));
    std::sort(runs.begin(), runs.end());
    return runs[2];
}

}  // namespace

int run_queue_bench(int argc, char** argv) {
    if (argc < 3 || std::atoi(argv[2]) <= 0) {
        std::fprintf(stderr, "usage: tavrix-bench --queue N [SAMPLE.pdf]\n");
        return 2;
    }
    const int count = std::atoi(argv[2]);
    const std::string sample = argc > 3 ? fs::absolute(argv[3]).string() : std::string();
    const fs::path folder = fs::temp_directory_path() / ("tavrix-queue-bench-" + std::to_string(count));
    fs::remove_all(folder);
    for (int i = 0; i < count; ++i) {
        // Ten folders, as a document tree might hold them.
        const fs::path file = folder / ("dir" + std::to_string(i % 10)) / ("document " + std::to_string(i) + ".pdf");
        fs::create_directories(file.parent_path());
        if (sample.empty()) {
            std::ofstream(file, std::ios::binary) << one_page_pdf("Author " + std::to_string(i % 37), i);
        } else {
            fs::create_hard_link(sample, file);
        }
    }

    auto* tool = new TavrixTool();  // kept, as the program keeps it
    const auto update = [&] { tool->tk->call({"update"}); };
    update();

    const double add = seconds_of([&] {
        tool->_add_paths_to_queue({folder.string()});
        update();
    });
    if (static_cast<int>(tool->files.size()) != count) {
        std::fprintf(stderr, "queued %zu files, expected %d\n", tool->files.size(), count);
        return 1;
    }
    const double by_name = median_of_five([&] {
        tool->_sort_files("name");
        update();
    });
    const double by_author = median_of_five([&] {
        tool->_sort_files("author");
        update();
    });
    const double by_time = median_of_five([&] {
        tool->_sort_files("modified");
        update();
    });
    const double rebuild = median_of_five([&] {
        tool->_refresh_file_table();
        update();
    });
    const double uncached = median_of_five([&] {
        for (const QueuedFile& file : tool->files) {
            try {
                (void)pdf::Document::open(file.path).author();
            } catch (const std::exception&) {
            }
        }
    });

    std::printf("queued PDFs: %d in %s\n", count, folder.string().c_str());
    std::printf("add folder (walk, first read of every file, rebuild): %.3f s\n", add);
    std::printf("heading click, sort by name:   %.3f s\n", by_name);
    std::printf("heading click, sort by author: %.3f s\n", by_author);
    std::printf("heading click, sort by time:   %.3f s\n", by_time);
    std::printf("table rebuild alone:           %.3f s\n", rebuild);
    std::printf("opening every file for its author (no cache): %.3f s\n", uncached);
    fs::remove_all(folder);
    return 0;
}
