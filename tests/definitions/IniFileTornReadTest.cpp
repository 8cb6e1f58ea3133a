// Another thread rewrites a large definitions file in place, again and again,
// while the reader takes many readings of it: every reading is one whole
// version of the file, never a mix of two or a part of one. And another
// replaces the file by rename in a tight loop, as a generator rewrites it:
// every reading is one of the versions whole, never none.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#include "definitions/BitNames.h"
#include "definitions/IniFile.h"
#include "definitions/IniFileTrace.h"
#include "tests/definitions/TempDirTest.h"

namespace flagmill {
namespace {

constexpr int kVersions = 4;
// About 2 MB a version; every version has the same size, so that a rewrite in
// place leaves no old tail behind.
constexpr int kSections = 8000;
constexpr std::size_t kFillerLength = 200;
constexpr std::size_t kChunkBytes = 4096;
constexpr int kReadings = 40;
constexpr auto kPauseBetweenRewrites = std::chrono::milliseconds(15);
// The reader waits until the file has not changed for at least this long; a
// writer that stops mid-rewrite for longer leaves a file that is, for that
// time, all there is to read.
constexpr std::int64_t kWriterStallNanoseconds = 4'000'000;

std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::string Tag(int version) {
    return "v" + std::to_string(version);
}

std::string SectionName(int section) {
    char name[16];
    std::snprintf(name, sizeof name, "S%05d", section);
    return name;
}

std::string Filler() {
    return std::string(kFillerLength, '.');
}

// Every line carries the version's tag, and the file ends in a section of
// its own: a mix of two versions or a part of one shows in some value.
std::string Version(int version) {
    const std::string tag = Tag(version);
    std::string text = "[CodeBases]\nT=" + tag + "\n";
    for (int section = 0; section < kSections; ++section) {
        text += "[" + SectionName(section) + "]\nk=" + tag + "\nx=" + Filler() + tag + "\n";
    }
    text += "[End]\nk=" + tag + "\n";
    return text;
}

// The version a reading shows throughout, or -1.
int WholeVersionOf(const TIniSnapshot& snapshot) {
    const std::string tag = snapshot.ReadValue("CodeBases", "T", "");
    int version = -1;
    for (int v = 0; v < kVersions; ++v) {
        if (tag == Tag(v)) {
            version = v;
        }
    }
    if (version < 0 || snapshot.ReadValue("End", "k", "") != tag) {
        return -1;
    }
    const std::string filler = Filler() + tag;
    for (int section = 0; section < kSections; ++section) {
        const std::string name = SectionName(section);
        if (snapshot.ReadValue(name, "k", "") != tag ||
            snapshot.ReadValue(name, "x", "") != filler) {
            return -1;
        }
    }
    return version;
}

enum class TRewrite { TruncateThenChunks, ChunksInPlace, WholeOverwrite };

// Rewrites the file with the next version until stopped, and notes every
// time it stood still mid-rewrite (between two writes, or inside one) for
// longer than kWriterStallNanoseconds.
class TRewriter final {
public:
    TRewriter(TRewrite how, std::vector<std::string> versions)
        : how_(how), versions_(std::move(versions)), thread_([this] { Run(); }) {}
    ~TRewriter() { Stop(); }
    TRewriter(const TRewriter&) = delete;
    TRewriter& operator=(const TRewriter&) = delete;

    void Stop() {
        stop_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
    }
    int Rewrites() const { return rewrites_; }
    bool Failed() const { return failed_; }
    // Whether the writer stood still mid-rewrite at some time in [from, to].
    bool StalledDuring(std::int64_t from, std::int64_t to) const {
        const std::lock_guard<std::mutex> lock(mutex_);
        return std::any_of(stalls_.begin(), stalls_.end(), [&](const auto& stall) {
            return stall.first < to && stall.second > from;
        });
    }

private:
    void Run() {
        for (int next = 1; !stop_; next = (next + 1) % kVersions) {
            if (!Rewrite(versions_[static_cast<std::size_t>(next)])) {
                failed_ = true;
                return;
            }
            ++rewrites_;
            std::this_thread::sleep_for(kPauseBetweenRewrites);
        }
    }

    bool Rewrite(const std::string& text) {
        const int flags =
            O_WRONLY | O_CLOEXEC | (how_ == TRewrite::TruncateThenChunks ? O_TRUNC : 0);
        const int fd = ::open(kDefinitionsName, flags);
        if (fd < 0) {
            return false;
        }
        const std::size_t chunk = how_ == TRewrite::WholeOverwrite ? text.size() : kChunkBytes;
        bool ok = true;
        std::int64_t lastWriteEnd = Now();
        for (std::size_t offset = 0; ok && offset < text.size(); offset += chunk) {
            const std::size_t length = std::min(chunk, text.size() - offset);
            const std::int64_t start = Now();
            NoteStall(lastWriteEnd, start);
            ok = ::pwrite(fd, text.data() + offset, length, static_cast<off_t>(offset)) ==
                 static_cast<ssize_t>(length);
            lastWriteEnd = Now();
            NoteStall(start, lastWriteEnd);
        }
        ::close(fd);
        return ok;
    }

    void NoteStall(std::int64_t from, std::int64_t to) {
        if (to - from >= kWriterStallNanoseconds) {
            const std::lock_guard<std::mutex> lock(mutex_);
            stalls_.emplace_back(from, to);
        }
    }

    const TRewrite how_;
    const std::vector<std::string> versions_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> failed_{false};
    std::atomic<int> rewrites_{0};
    mutable std::mutex mutex_;
    std::vector<std::pair<std::int64_t, std::int64_t>> stalls_;
    std::thread thread_;
};

// Watches the reader: counts its reads and the dropped ones, and keeps the
// time span of the read it last took (from the open to the end of the read).
class TReadWatch final {
public:
    struct TSpan final {
        std::int64_t from = 0;
        std::int64_t to = 0;
    };

    TReadWatch()
        : previous_(SetIniFileObserver(
              [this](TIniFileAccess access, const std::string&) { Note(access); })) {}
    ~TReadWatch() { SetIniFileObserver(std::move(previous_)); }
    TReadWatch(const TReadWatch&) = delete;
    TReadWatch& operator=(const TReadWatch&) = delete;

    int Reads() const { return reads_; }
    int Discards() const { return discards_; }
    // The read taken since the last call, if any.
    std::optional<TSpan> TakeTakenRead() { return std::exchange(taken_, std::nullopt); }

private:
    void Note(TIniFileAccess access) {
        switch (access) {
        case TIniFileAccess::Open:
            openedAt_ = Now();
            return;
        case TIniFileAccess::Read:
            ++reads_;
            taken_ = TSpan{openedAt_, Now()};
            return;
        case TIniFileAccess::Discard:
            ++discards_;
            taken_.reset();
            return;
        case TIniFileAccess::Stat:
            return;
        }
    }

    TIniFileObserver previous_;
    int reads_ = 0;
    int discards_ = 0;
    std::int64_t openedAt_ = 0;
    std::optional<TSpan> taken_;
};

struct RewriteRow {
    const char* name;
    TRewrite how;
};

void PrintTo(const RewriteRow& row, std::ostream* out) {
    *out << row.name;
}

class FileRewrittenWhileRead : public TempDirTest,
                               public ::testing::WithParamInterface<RewriteRow> {};

TEST_P(FileRewrittenWhileRead, GivesEveryReadingOneWholeVersion) {
    std::vector<std::string> versions;
    for (int version = 0; version < kVersions; ++version) {
        versions.push_back(Version(version));
    }
    WriteDefinitions(versions.front());
    const TIniFile ini(kDefinitionsName);
    TReadWatch watch;

    std::vector<TReadWatch::TSpan> partial;
    std::set<int> versionsSeen;
    int none = 0;
    TRewriter rewriter(GetParam().how, versions);
    for (int reading = 0; reading < kReadings; ++reading) {
        const TIniSnapshot snapshot = ini.Snapshot();
        const std::optional<TReadWatch::TSpan> read = watch.TakeTakenRead();
        if (snapshot.SharesVersionWith(TIniSnapshot())) {
            ++none;
            continue;
        }
        const int version = WholeVersionOf(snapshot);
        if (version >= 0) {
            versionsSeen.insert(version);
        } else if (read) {
            partial.push_back(*read);
        } else {
            ADD_FAILURE() << "a partial version was served again";
        }
    }
    rewriter.Stop();
    ASSERT_FALSE(rewriter.Failed());

    // Only a writer that stood still mid-rewrite, longer than the reader
    // waits for quiet, can leave a part of a version for it to take.
    int takenFromAStalledWriter = 0;
    for (const TReadWatch::TSpan& read : partial) {
        if (rewriter.StalledDuring(read.from, read.to)) {
            ++takenFromAStalledWriter;
        } else {
            ADD_FAILURE() << "a read of a partial version was taken although the writer never "
                             "stood still";
        }
    }
    const int whole = kReadings - none - static_cast<int>(partial.size());
    std::printf("%s: %d readings, %d whole (%zu versions seen), %d with no file; %d reads, "
                "%d dropped for a change during the read; %d rewrites; %d partial readings "
                "taken while the writer stood still\n",
                GetParam().name, kReadings, whole, versionsSeen.size(), none, watch.Reads(),
                watch.Discards(), rewriter.Rewrites(), takenFromAStalledWriter);
    EXPECT_GT(rewriter.Rewrites(), 0);
    EXPECT_GT(whole, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rewrites, FileRewrittenWhileRead,
    ::testing::Values(RewriteRow{"TruncatedThenWrittenIn4KiBChunks", TRewrite::TruncateThenChunks},
                      RewriteRow{"OverwrittenIn4KiBChunksInPlace", TRewrite::ChunksInPlace},
                      RewriteRow{"OverwrittenWholeInPlace", TRewrite::WholeOverwrite}),
    [](const ::testing::TestParamInfo<RewriteRow>& info) { return info.param.name; });

// A definitions file of 12 groups, each holding the version's tag in every
// bit name, so that a mix of two versions shows.
constexpr int kRenamedVersions = 3;
constexpr int kGroups = 12;
constexpr int kRenamedReadings = 200;
constexpr const char* kCodeBase = "Gen";

std::string GroupName(int group) {
    return "group " + std::to_string(group);
}

std::string RenamedVersion(int version) {
    std::string text = "[CodeBases]\n" + std::string(kCodeBase) + "=generated\n";
    for (int group = 1; group <= kGroups; ++group) {
        text += "[" + std::string(kCodeBase) + ":" + GroupName(group) + "]\n";
        for (int bit = 1; bit <= 32; ++bit) {
            text += "Bit" + std::to_string(bit) + "=V" + std::to_string(version) + "_" +
                    std::to_string(bit) + "\n";
        }
    }
    return text;
}

// The version that a reading holds whole through its 12 groups, or -1.
int RenamedVersionOf(const TIniSnapshot& snapshot) {
    const std::vector<std::string> groups = VectorGroupList(snapshot.ReadSectionNames(), kCodeBase);
    if (groups.size() != kGroups + 1) {
        return -1;
    }
    int version = -1;
    for (int group = 1; group <= kGroups; ++group) {
        const TGroupNames names =
            ReadGroupCaptions(snapshot, std::string(kCodeBase) + ":" + GroupName(group));
        for (int bit = 1; bit <= 32; ++bit) {
            const std::string& name = names[static_cast<std::size_t>(bit)];
            const int v = name.size() > 1 && name[0] == 'V' ? name[1] - '0' : -1;
            if (v < 0 || v >= kRenamedVersions || (version >= 0 && v != version) ||
                name != "V" + std::to_string(v) + "_" + std::to_string(bit)) {
                return -1;
            }
            version = v;
        }
    }
    return version;
}

// Writes each version to a file of its own and renames it over the name,
// again and again without a pause, until stopped.
class TRenamer final {
public:
    explicit TRenamer(std::vector<std::string> versions)
        : versions_(std::move(versions)), thread_([this] { Run(); }) {}
    ~TRenamer() { Stop(); }
    TRenamer(const TRenamer&) = delete;
    TRenamer& operator=(const TRenamer&) = delete;

    void Stop() {
        stop_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
    }
    int Renames() const { return renames_; }
    bool Failed() const { return failed_; }

private:
    void Run() {
        for (int next = 1; !stop_; next = (next + 1) % kRenamedVersions) {
            const std::string& text = versions_[static_cast<std::size_t>(next)];
            const std::string temporary = "Nibwick.ini.new" + std::to_string(next);
            const int fd =
                ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            const bool written = fd >= 0 && ::write(fd, text.data(), text.size()) ==
                                                static_cast<ssize_t>(text.size());
            if (fd >= 0) {
                ::close(fd);
            }
            if (!written || std::rename(temporary.c_str(), kDefinitionsName) != 0) {
                failed_ = true;
                return;
            }
            ++renames_;
        }
    }

    const std::vector<std::string> versions_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> failed_{false};
    std::atomic<int> renames_{0};
    std::thread thread_;
};

class FileReplacedByRename : public TempDirTest {};

TEST_F(FileReplacedByRename, GivesEveryReadingOneVersionWholeAndNeverNone) {
    std::vector<std::string> versions;
    for (int version = 0; version < kRenamedVersions; ++version) {
        versions.push_back(RenamedVersion(version));
    }
    WriteDefinitions(versions.front());
    // One reader that keeps its parsed copy, as the window does, and a new
    // reader for every reading, as each command line run is.
    const TIniFile kept(kDefinitionsName);
    std::set<int> versionsSeen;
    int none = 0;
    int torn = 0;
    TRenamer renamer(versions);
    for (int reading = 0; reading < kRenamedReadings; ++reading) {
        const TIniSnapshot snapshot =
            reading % 2 == 0 ? kept.Snapshot() : TIniFile(kDefinitionsName).Snapshot();
        if (snapshot.SharesVersionWith(TIniSnapshot())) {
            ++none;
            continue;
        }
        const int version = RenamedVersionOf(snapshot);
        if (version < 0) {
            ++torn;
        } else {
            versionsSeen.insert(version);
        }
    }
    renamer.Stop();
    ASSERT_FALSE(renamer.Failed());
    std::printf("%d readings while the file was renamed over %d times: %zu versions seen, "
                "%d with no file, %d not one version whole\n",
                kRenamedReadings, renamer.Renames(), versionsSeen.size(), none, torn);
    EXPECT_EQ(none, 0);
    EXPECT_EQ(torn, 0);
    EXPECT_GT(renamer.Renames(), 0);
}

} // namespace
} // namespace flagmill
