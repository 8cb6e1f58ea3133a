#pragma once
// Where the SVD files of the tests and benchmarks are: the small ones of the
// repository, and the vendors' files a developer's checkout has beside it
// (../shared/svd), which a user's clone lacks.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace flagmill {

inline std::string OwnSvdFile(const std::string& name) {
    return std::string(FLAGMILL_SOURCE_DIR) + "/tests/definitions/svd/" + name;
}

// The folder of the vendors' files: $FLAGMILL_SVD_DIR, else ../shared/svd
// beside the checkout or beside the folder that holds it (a worktree).
inline std::optional<std::filesystem::path> RealSvdDir() {
    std::vector<std::filesystem::path> candidates;
    if (const char* dir = std::getenv("FLAGMILL_SVD_DIR")) {
        candidates.emplace_back(dir);
    }
    const std::filesystem::path source(FLAGMILL_SOURCE_DIR);
    candidates.push_back(source / ".." / "shared" / "svd");
    candidates.push_back(source / ".." / ".." / "shared" / "svd");
    for (const std::filesystem::path& dir : candidates) {
        std::error_code error;
        if (std::filesystem::is_directory(dir, error)) {
            return dir;
        }
    }
    return std::nullopt;
}

// The vendors' files there, by name.
inline std::vector<std::string> RealSvdNames() {
    return {"nrf52840.svd", "rp2040.svd", "esp32s3.svd"};
}

inline std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace flagmill
