#include "queue/pdf_metadata.h"

#include "pdf/document.h"
#include "platform/file_stamp.h"
#include "text/text_strip.h"

#include <ctime>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace tavrix::queue {
namespace {

std::string read_author(const std::string& path) {
    try {
        const pdf::Document doc = pdf::Document::open(path);
        return strip_space(doc.author());
    } catch (const std::exception&) {
        return {};
    }
}

std::string local_time_text(std::int64_t seconds) {
    const auto t = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) return {};
    char text[64];
    const size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return std::string(text, n);
}

class AuthorCache {
public:
    std::string author(const std::string& path, const std::optional<platform::FileStamp>& stamp) {
        // The PDF layer refuses what is not a plain file (a pipe would wait
        // for a writer on the window thread), so such an entry reads as "".
        if (!stamp) return {};
        {
            std::lock_guard lock(mutex_);
            const auto it = entries_.find(path);
            if (it != entries_.end() && it->second.stamp == *stamp) return it->second.author;
        }
        std::string author = read_author(path);
        std::lock_guard lock(mutex_);
        // Paths of files long gone from the queue are dropped now and then.
        if (entries_.size() >= kMaxEntries) entries_.clear();
        entries_[path] = Entry{*stamp, author};
        return author;
    }

private:
    static constexpr size_t kMaxEntries = 100000;
    struct Entry {
        platform::FileStamp stamp;
        std::string author;
    };
    std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
};

AuthorCache& author_cache() {
    // Never destroyed: a call may still come while the process ends.
    static AuthorCache* cache = new AuthorCache();
    return *cache;
}

}  // namespace

PdfMetadata read_pdf_metadata(const std::string& path) {
    const std::optional<platform::FileStamp> stamp = platform::file_stamp(path);
    PdfMetadata meta;
    if (stamp) meta.modified = local_time_text(stamp->mtime_sec);
    meta.author = author_cache().author(path, stamp);
    return meta;
}

double modification_seconds(const std::string& path) {
    const std::optional<platform::FileStamp> stamp = platform::file_stamp(path);
    if (!stamp) return 0.0;
    return static_cast<double>(stamp->mtime_sec) + static_cast<double>(stamp->mtime_nsec) / 1e9;
}

}  // namespace tavrix::queue
