// Write All and Read All of the largest document (64 frames of 8 segments: a download image of
// 24,068 bytes) against vorn-sim over a pseudo-terminal with line-rate pacing at 38,400 baud.
// Each is set against the wire time of every request and answer (10 bits a character), the
// physical limit, and the CPU time the editor's process spent is set against the wall time.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "bench/cpu_time.h"
#include "bench/wire_time.h"
#include "document/frame_image.h"
#include "link/comm_read.h"
#include "link/comm_write.h"
#include "link/connection.h"
#include "link/download_image.h"
#include "link/link_target.h"
#include "link/run_stop.h"
#include "platform/comm/comm.h"
#include "platform/ui/headless/headless.h"
#include "support/documents.h"
#include "support/sim_process.h"
#include "support/temp_dir.h"

namespace {

constexpr int baud = 38400;

using bench::readChars;
using bench::writeChars;

double seconds(std::size_t chars) { return bench::wireSeconds(chars, baud); }

bool measure(const char* label, double wire, const std::function<bool()>& work) {
    const double cpu0 = cpuSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    const bool ok = work();
    const double measured = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const double cpu = cpuSeconds() - cpu0;
    bench::printMeasurement(label, ok, measured, wire, cpu);
    return ok;
}

}  // namespace

int main() {
    if (!std::getenv("VORN_SIM_BIN")) setenv("VORN_SIM_BIN", VORN_SIM_PATH, 1);
    testing_support::TempDir dir;
    ui::headless();
    vorn::allocateImages();
    vorn::applyNewDocument();
    vorn::copySavedToWork();
    testing_support::fillLargestDocument(*vorn::workImage);
    ui::Window* owner = ui::createMainWindow("FrEditor", [](ui::Window&, const ui::Event&) { return false; });
    if (!owner || !vorn::buildDownloadImage(*owner)) return 1;
    const std::size_t image = std::size_t{vorn::workImage->basic.frameDataLength} + 2;

    vorn::testing::SimProcess sim({"--pace", "--baud", std::to_string(baud)}, false);
    comm::setPortDevice(0, sim.path());
    if (!vorn::connectCommand(*owner)) return 1;
    const vorn::LinkTarget target{0, vorn::Side::rs232, 3};

    // Write All: the Stop request, the 30 basic-parameter bytes, then the download image.
    const double writeWire = seconds(bench::stopChars + writeChars(30) + writeChars(image));
    bool ok = measure("Write All", writeWire, [&] {
        return vorn::stopChannel(*owner, target, false) && vorn::transferBasicParams(*owner, target) &&
               vorn::transferFrameData(*owner, target);
    });
    // Read All: the basic parameters, then the download image the module now holds.
    const double readWire = seconds(readChars(30) + readChars(image));
    ok =
        measure("Read All", readWire,
                [&] {
                    return vorn::receiveBasicParams(*owner, target) && vorn::receiveFrameData(*owner, target);
                }) &&
        ok;
    std::printf("download image %zu bytes at %d baud\n", image, baud);
    vorn::closeLinkPort();
    return ok ? 0 : 1;
}
