// Every #include of the project's own headers points down the layers:
//   app, cli -> editor, monitor, flash -> link -> document;  link -> platform (ui, comm)
//   frames (the frame decoder) -> document, beneath monitor, cli and the vorn-sim program
//   line (the PC as the outside device) -> frames, comm; beneath monitor and cli
//   sim beneath the comm layer's simulated port; scenario, bench, tests and the desktop
//   files' build tools (desktop/) on top.
//   settings (the user's settings: ports.ini) -> document, comm; used by link and scenario
//   platform/system (the operating system, platform/system/posix or /windows) beneath them all.
// The system's own code talks to platform/ui and platform/comm only, never to a backend, and
// only the Qt backend and the serial devices (platform/comm/qt) include Qt: the rest of the
// ports, like everything else, builds without it. A failure names the offending line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// folder | the folders whose headers it may include (besides its own)
const std::map<std::string, std::set<std::string>> allowed = {
    {"platform/system", {}},
    {"platform/system/posix", {"platform/system"}},
    {"platform/system/windows", {"platform/system"}},
    {"platform/ui", {"platform/system"}},
    {"platform/ui/headless", {"platform/ui", "platform/system"}},
    {"platform/ui/qt", {"platform/ui", "platform/system"}},
    {"platform/ui/console", {"platform/ui", "platform/system"}},
    {"platform/comm", {"sim", "platform/system"}},
    {"platform/comm/qt", {"platform/comm", "platform/system"}},
    {"platform/comm/no_serial", {"platform/comm", "platform/system"}},
    {"sim", {}},
    {"sim/tool", {"sim", "frames", "document", "platform/system"}},
    {"resources", {"platform/ui", "platform/system"}},
    {"document", {"platform/system"}},
    {"frames", {"document", "platform/system"}},
    {"settings", {"document", "platform/comm", "platform/system"}},
    {"line", {"frames", "document", "platform/comm", "platform/system"}},
    {"link", {"settings", "document", "resources", "platform/ui", "platform/comm", "platform/system"}},
    {"editor",
     {"settings", "link", "document", "resources", "platform/ui", "platform/comm", "platform/system"}},
    {"monitor",
     {"settings", "frames", "line", "link", "document", "resources", "platform/ui", "platform/comm",
      "platform/system"}},
    {"flash",
     {"settings", "link", "document", "resources", "platform/ui", "platform/comm", "platform/system"}},
    {"app",
     {"settings", "editor", "monitor", "flash", "link", "document", "resources", "platform/ui",
      "platform/comm", "platform/system"}},
    {"cli",
     {"settings", "editor", "monitor", "flash", "frames", "line", "link", "document", "resources",
      "platform/ui", "platform/comm", "platform/system"}},
    {"scenario",
     {"settings", "app", "editor", "monitor", "flash", "link", "document", "resources", "platform/ui",
      "platform/ui/headless", "platform/comm", "sim", "platform/system"}},
};

// Headers that only some folders may include, whatever the table above allows.
// header | the folders that may include it
const std::map<std::string, std::set<std::string>> restricted = {
    {"platform/ui/backend.h",
     {"platform/ui", "platform/ui/headless", "platform/ui/qt", "platform/ui/console"}},
    {"platform/ui/ui_internal.h", {"platform/ui"}},
    {"platform/comm/port.h", {"platform/comm", "platform/comm/qt", "platform/comm/no_serial"}},
    {"settings/ini_text.h", {"settings"}},
    {"platform/comm/sim_rack.h", {"platform/comm", "scenario"}},
};

// Folders above every layer: they may include anything.
const std::set<std::string> onTop = {"tests", "bench", "desktop"};

// Folders whose files may include Qt's headers.
const std::set<std::string> qtFolders = {"platform/ui/qt", "platform/comm/qt"};

bool startsWithFolder(const std::string& path, const std::string& folder) {
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}

bool isOnTop(const std::string& folder) {
    for (const std::string& top : onTop)
        if (folder == top || startsWithFolder(folder, top)) return true;
    return false;
}

std::string folderOf(const std::string& path) { return fs::path(path).parent_path().generic_string(); }

struct Violation {
    std::string where;  // file:line
    std::string what;
};

std::vector<Violation> check(const fs::path& root) {
    std::vector<Violation> found;
    const std::regex quoted(R"re(^\s*#\s*include\s*"([^"]+)")re");
    const std::regex angled(R"re(^\s*#\s*include\s*<(Q[A-Za-z]*)[/>])re");
    // The build folders and .git are not entered: other builds write into them meanwhile.
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const fs::directory_entry& entry = *it;
        const std::string file = fs::relative(entry.path(), root).generic_string();
        if (it.depth() == 0 && (file.rfind("build", 0) == 0 || file.rfind(".git", 0) == 0)) {
            it.disable_recursion_pending();
            continue;
        }
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        const std::string folder = folderOf(file);
        std::ifstream in(entry.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            const std::string where = file + ":" + std::to_string(n);
            std::smatch m;
            if (std::regex_search(line, m, angled) && !qtFolders.count(folder) && !isOnTop(folder))
                found.push_back({where, "includes Qt's <" + m[1].str() +
                                            "> outside the Qt backend and the serial devices"});
            if (!std::regex_search(line, m, quoted)) continue;
            const std::string header = m[1].str();
            const std::string target = folderOf(header);
            if (!fs::exists(root / header)) continue;  // a header beside the file, or not ours
            if (const auto r = restricted.find(header);
                r != restricted.end() && !r->second.count(folder) && !isOnTop(folder)) {
                found.push_back({where, "includes \"" + header + "\", which only its own layer may include"});
                continue;
            }
            if (target == folder || isOnTop(folder)) continue;
            const auto a = allowed.find(folder);
            if (a == allowed.end()) {
                found.push_back({where, "is in a folder that has no place among the layers"});
                continue;
            }
            if (!a->second.count(target))
                found.push_back(
                    {where, "includes \"" + header + "\": " + folder + " may not reach " + target});
        }
    }
    return found;
}

TEST(Layers, EveryIncludePointsDownTheLayers) {
    for (const Violation& v : check(VORN_SOURCE_DIR)) ADD_FAILURE() << v.where << ": " << v.what;
}

TEST(Layers, TheCheckSeesAWrongInclude) {
    const testing_support::TempDir dir;
    const fs::path root = dir.path();
    fs::create_directories(root / "document");
    fs::create_directories(root / "link");
    std::ofstream(root / "link/connection.h") << "#pragma once\n";
    std::ofstream(root / "document/frame_image.h") << "#pragma once\n";
    std::ofstream(root / "document/bad.cpp") << "#include \"document/frame_image.h\"\n#include <vector>\n"
                                                "#include \"link/connection.h\"\n#include <QString>\n";
    const std::vector<Violation> v = check(root);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].where + " " + v[0].what + " | " + v[1].where + " " + v[1].what,
              "document/bad.cpp:3 includes \"link/connection.h\": document may not reach link | "
              "document/bad.cpp:4 includes Qt's <QString> outside the Qt backend and the serial devices");
}

}  // namespace
