// The seed corpora of the fuzz targets, made in the build from the tests' own documents: whole
// frame files (the new document, the edited one, the largest, one the editor's rules refuse)
// and their JSON as dump gives it. Writes DIR/frame_file/*.frm and DIR/document_json/*.json and,
// for each target, DIR/TARGET.list: the files as libFuzzer's -seed_inputs=@ takes them.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cli/document_json.h"
#include "document/frame_image.h"
#include "support/documents.h"
#include "support/files.h"
#include "support/frames.h"

namespace {

namespace fs = std::filesystem;

struct Seed {
    const char* name;
    std::function<void(vorn::FrameFileImage&)> fill;
};

void writeList(const fs::path& list, const std::vector<std::string>& files) {
    std::ofstream out(list);
    for (std::size_t i = 0; i < files.size(); ++i) out << (i ? "," : "") << files[i];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds DIR\n");
        return 2;
    }
    const fs::path dir = fs::absolute(argv[1]);
    const Seed seeds[] = {
        {"new", [](vorn::FrameFileImage&) {}},
        {"three_frames", testing_support::fillThreeFrames},
        {"edited", testing_support::fillEditedDocument},
        {"largest", testing_support::fillLargestDocument},
        {"outside_rules", testing_support::fillDesignatorD0100},
    };
    fs::create_directories(dir / "frame_file");
    fs::create_directories(dir / "document_json");
    std::vector<std::string> frameFiles;
    std::vector<std::string> jsonFiles;
    for (const Seed& seed : seeds) {
        auto image = std::make_unique<vorn::FrameFileImage>();
        vorn::applyNewDocument(*image);
        seed.fill(*image);
        testing_support::layOut(*image);
        const fs::path frm = dir / "frame_file" / (std::string(seed.name) + ".frm");
        testing_support::writeBytes(frm.string(), testing_support::imageBytes(*image));
        frameFiles.push_back(frm.string());
        const fs::path json = dir / "document_json" / (std::string(seed.name) + ".json");
        std::ofstream(json) << vorn::cli::documentToJson(*image).dump(2) << "\n";
        jsonFiles.push_back(json.string());
    }
    writeList(dir / "frame_file_fuzz.list", frameFiles);
    writeList(dir / "document_json_fuzz.list", jsonFiles);
    return 0;
}
