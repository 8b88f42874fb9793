// A fresh temporary working directory for the length of a test; the old one is restored after.
#pragma once

#include <filesystem>
#include <random>
#include <string>

namespace testing_support {

class TempDir {
public:
    TempDir() {
        previous_ = std::filesystem::current_path();
        // A name no other test has taken: the folder is ours once it has been created anew.
        std::random_device random;
        do {
            path_ = std::filesystem::temp_directory_path() / ("vorn-test-" + std::to_string(random()));
        } while (!std::filesystem::create_directory(path_));
        std::filesystem::current_path(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::current_path(previous_, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

}  // namespace testing_support
