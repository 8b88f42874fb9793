// The largest download image (64 frames of 8 segments, 24,068 bytes) sent to vorn-sim over a
// pseudo-terminal with line-rate pacing at 38,400 baud. The measured time is set against the
// wire time of every request and answer (10 bits a character): the physical limit.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "document/download_layout.h"
#include "document/frame_image.h"
#include "link/block_send.h"
#include "link/connection.h"
#include "link/download_image.h"
#include "platform/comm/comm.h"
#include "platform/ui/headless/headless.h"
#include "support/sim_process.h"
#include "support/temp_dir.h"

namespace {

void fillLargestDocument() {
    for (int k = 0; k < vorn::frameCountMax; ++k) {
        vorn::FrameRecord& f = vorn::workImage->frames[k];
        vorn::setFieldText(f.frameName, "FRAME" + std::to_string(k));
        for (vorn::SegmentDef& s : f.segments) {
            s.segKind = 1;
            vorn::setFieldText(s.segData, "0123456789ABCDEFGHIJKLMNOPQRSTU");
            s.segSize = 31;
        }
    }
}

// Characters on the line for count bytes in blocks of 60: each request is 16 + 2n
// characters, each answer 5.
double wireSeconds(std::size_t count, int baud) {
    std::size_t chars = 0;
    for (std::size_t left = count; left > 0;) {
        const std::size_t n = left < 60 ? left : 60;
        chars += 16 + 2 * n + 5;
        left -= n;
    }
    return static_cast<double>(chars) * 10.0 / baud;
}

}  // namespace

int main() {
    if (!std::getenv("VORN_SIM_BIN")) setenv("VORN_SIM_BIN", VORN_SIM_PATH, 1);
    testing_support::TempDir dir;
    ui::headless();
    vorn::allocateImages();
    vorn::applyNewDocument();
    vorn::copySavedToWork();
    fillLargestDocument();
    ui::Window* owner = ui::createMainWindow("FrEditor", [](ui::Window&, const ui::Event&) { return false; });
    if (!owner || !vorn::buildDownloadImage(*owner)) return 1;
    const auto image = vorn::readDownloadImage(*owner);
    if (!image) return 1;

    vorn::testing::SimProcess sim({"--pace", "--baud", "38400"}, false);
    comm::setPortDevice(0, sim.path());
    if (!vorn::connectCommand(*owner)) return 1;
    const auto t0 = std::chrono::steady_clock::now();
    const bool ok = vorn::sendBlocks(*owner, 0, 22, image->data(), image->size());
    const double measured = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const double wire = wireSeconds(image->size(), 38400);
    std::printf("download image %zu bytes: %s, measured %.3f s, wire time %.3f s, ratio %.4f\n", image->size(),
                ok ? "sent" : "FAILED", measured, wire, measured / wire);
    vorn::closeLinkPort();
    return ok ? 0 : 1;
}
