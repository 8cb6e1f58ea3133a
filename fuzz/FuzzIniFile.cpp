// Any definitions file: every read stays within the buffer limits, a reader
// that has seen all earlier inputs agrees with a new one, single reads agree
// with a snapshot, and every key a list shows can be looked up. The input is
// a recipe that the target expands into the file (see IniRecipe.h), so that
// inputs of a few hundred bytes reach past both limits (see the seeds in
// corpus/definitions).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "definitions/IniFile.h"
#include "definitions/IniFileRead.h"
#include "definitions/IniLimits.h"
#include "definitions/IniText.h"

#include "fuzz/IniRecipe.h"

namespace {

using flagmill::BufferLength;
using flagmill::kIniNameListBytes;
using flagmill::kIniValueMax;
using flagmill::TIniEncoding;
using flagmill::TIniFile;
using flagmill::TIniSnapshot;

// No value holds a line end, so getting this default back means "absent".
constexpr std::string_view kAbsent = "\n";
// A file near the limits lists thousands of keys; a sample of them, spread
// from the first to the last, keeps a run short.
constexpr std::size_t kKeysLookedUp = 64;
constexpr std::size_t kQueryBytes = 24;

// One file in a private directory, made once per process. In memory where
// there is a memory file system: a disk's file system spends milliseconds
// freeing and journalling the blocks of each rewrite.
class TFuzzFile final {
public:
    TFuzzFile() {
        std::string pattern = std::string(::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") +
                              "/fuzz-inifile-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        dir_ = pattern;
        path_ = dir_ + "/Nibwick.ini";
    }
    ~TFuzzFile() {
        ::unlink(path_.c_str());
        ::rmdir(dir_.c_str());
    }
    TFuzzFile(const TFuzzFile&) = delete;
    TFuzzFile& operator=(const TFuzzFile&) = delete;

    const std::string& Path() const { return path_; }

    void Write(std::string_view bytes) const {
        const char* const data = bytes.data();
        const std::size_t size = bytes.size();
        const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0) {
            std::abort();
        }
        std::size_t written = 0;
        while (written < size) {
            const ssize_t count = ::write(fd, data + written, size - written);
            if (count <= 0) {
                std::abort();
            }
            written += static_cast<std::size_t>(count);
        }
        ::close(fd);
    }

private:
    std::string dir_;
    std::string path_;
};

// The index of the i-th of at most budget items picked from count, spread
// evenly from the first to the last (all of them when they fit).
FLAGMILL_NOT_TRACED std::size_t Spread(std::size_t i, std::size_t count, std::size_t budget) {
    return count <= budget ? i : i * (count - 1) / (budget - 1);
}

FLAGMILL_NOT_TRACED void Require(bool holds, const char* invariant) {
    if (!holds) {
        std::fprintf(stderr, "broken invariant: %s\n", invariant);
        std::abort();
    }
}

FLAGMILL_NOT_TRACED bool HoldsLineBreakOrNul(std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// The room a list takes in the reader's buffer, which holds the file's own
// characters (see IniLimits.h).
FLAGMILL_NOT_TRACED std::size_t ListBytes(const std::vector<std::string>& names,
                                          TIniEncoding encoding) {
    std::size_t bytes = 1;
    for (const std::string& name : names) {
        bytes += BufferLength(name, encoding) + 1;
    }
    return bytes;
}

// Whether a list may end in a name cut at the buffer's end. A name is cut at
// a character's start, so a UTF-8 list that ends inside the last character's
// room (up to three bytes short of the buffer) is full as well.
FLAGMILL_NOT_TRACED bool IsFull(const std::vector<std::string>& names, TIniEncoding encoding) {
    constexpr std::size_t kLongestCharacterBytes = 4;
    const std::size_t slack = encoding == TIniEncoding::Utf8 ? kLongestCharacterBytes - 1 : 0;
    return !names.empty() && ListBytes(names, encoding) + slack >= kIniNameListBytes;
}

FLAGMILL_NOT_TRACED void CheckList(const std::vector<std::string>& names, TIniEncoding encoding) {
    Require(ListBytes(names, encoding) <= kIniNameListBytes, "a list fits its buffer");
    for (const std::string& name : names) {
        Require(!name.empty(), "an empty name ends a list");
        Require(!HoldsLineBreakOrNul(name), "a name is one line of C text");
    }
}

FLAGMILL_NOT_TRACED void CheckValue(const std::string& value, TIniEncoding encoding) {
    Require(BufferLength(value, encoding) <= kIniValueMax, "a value fits its buffer");
    Require(!HoldsLineBreakOrNul(value), "a value is one line of C text");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Nothing else writes the file, and each input is written before it is
    // read: no read needs to wait for the file to be quiet.
    static const bool noWaits = (flagmill::SetIniFileQuietWaits(false), true);
    (void)noWaits;
    static const TFuzzFile file;
    // Lives across inputs, so its parsed copy must follow every rewrite.
    static const TIniFile seasoned(file.Path());
    // Kept from one input to the next, so that a run allocates little.
    static flagmill::TIniRecipe recipe;
    static std::string bytes;
    static std::string text;
    recipe.Expand(std::string_view(reinterpret_cast<const char*>(data), size), bytes);

    file.Write(bytes);
    const TIniFile fresh(file.Path());
    // One look at the file each; the bulk of the checks read from them, so
    // that a run costs a few file reads rather than one per value.
    const TIniSnapshot seasonedLook = seasoned.Snapshot();
    const TIniSnapshot snapshot = fresh.Snapshot();
    const std::string fromInput = bytes.substr(0, kQueryBytes);
    text.assign(bytes);
    const TIniEncoding encoding = flagmill::DecodeIniText(text);

    const std::vector<std::string> sections = seasonedLook.ReadSectionNames();
    Require(sections == snapshot.ReadSectionNames(), "section lists agree");
    Require(sections == fresh.ReadSectionNames(), "a single read's section list agrees");
    CheckList(sections, encoding);

    std::vector<std::string> queries = {"", fromInput};
    if (!sections.empty()) {
        queries.push_back(sections.front());
        queries.push_back(sections.back());
    }
    for (const std::string& section : queries) {
        const std::vector<std::string> keys = seasonedLook.ReadKeyNames(section);
        Require(keys == snapshot.ReadKeyNames(section), "key lists agree");
        CheckList(keys, encoding);
        // A full list may end in a cut name, which need not exist.
        const std::size_t whole = IsFull(keys, encoding) ? keys.size() - 1 : keys.size();
        for (std::size_t i = 0; i < whole && i < kKeysLookedUp; ++i) {
            const std::string& key = keys[Spread(i, whole, kKeysLookedUp)];
            const std::string value = seasonedLook.ReadValue(section, key, kAbsent);
            Require(value != kAbsent, "a listed key is found");
            Require(value == snapshot.ReadValue(section, key, kAbsent), "values agree");
            CheckValue(value, encoding);
        }
        // The default may hold anything; it is delivered cut like a value.
        const std::string value = seasonedLook.ReadValue(section, fromInput, bytes);
        Require(value == snapshot.ReadValue(section, fromInput, bytes), "queried values agree");
        Require(BufferLength(value, encoding) <= kIniValueMax || value.size() <= kIniValueMax,
                "a value or default fits its buffer");
    }
    // Single reads look at the file afresh and agree with the snapshot.
    const std::string& lastQuery = queries.back();
    Require(fresh.ReadKeyNames(lastQuery) == snapshot.ReadKeyNames(lastQuery),
            "a single read's key list agrees");
    Require(fresh.ReadValue(lastQuery, fromInput, bytes) ==
                snapshot.ReadValue(lastQuery, fromInput, bytes),
            "a single read's value agrees");
    return 0;
}
