/*
 * Enters a randomly named temporary directory and undoes that on destruction. path_ is set only
 * after the directory was entered, so an empty path_ means there is nothing to undo.
 */
#include "scenario/work_directory.h"

#include <random>
#include <string>

namespace scenario {

WorkDirectory::WorkDirectory() {
    namespace fs = std::filesystem;
    std::error_code ec;
    previous_ = fs::current_path(ec);
    const fs::path base = fs::temp_directory_path(ec);
    if (ec) return;
    std::random_device seed;
    std::mt19937_64 gen(seed());
    // create_directory reports false for a name that exists already: try another one.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path candidate = base / ("vornedit-scenario-" + std::to_string(gen() % 1000000000000ULL));
        if (!fs::create_directory(candidate, ec)) continue;
        fs::current_path(candidate, ec);
        // A directory that cannot be entered is removed here, since the destructor would skip it.
        if (ec) {
            fs::remove(candidate, ec);
            return;
        }
        path_ = candidate;
        return;
    }
}

WorkDirectory::~WorkDirectory() {
    if (path_.empty()) return;
    std::error_code ec;
    // Leave before removing: some systems refuse to delete a current directory.
    std::filesystem::current_path(previous_, ec);
    std::filesystem::remove_all(path_, ec);
}

}  // namespace scenario
