// The working directory of one scenario run: a fresh empty temporary directory, entered on
// construction; on destruction the previous directory is entered again and the temporary one
// removed with everything the run left in it.
#pragma once

#include <filesystem>

namespace scenario {

class WorkDirectory {
public:
    WorkDirectory();
    ~WorkDirectory();
    WorkDirectory(const WorkDirectory&) = delete;
    WorkDirectory& operator=(const WorkDirectory&) = delete;

    bool ok() const { return !path_.empty(); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

}  // namespace scenario
