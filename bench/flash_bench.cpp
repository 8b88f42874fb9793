// Flash Memory > Write of the largest library (65,535 bytes) against vorn-sim over a
// pseudo-terminal with line-rate pacing at 38,400 baud, through the Write Library dialog: the
// header block, then 1,093 data blocks. The time is set against the wire time of every request
// and answer (10 bits a character), the physical limit, and the CPU time the editor's process
// spent against the wall time.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/cpu_time.h"
#include "bench/wire_time.h"
#include "flash/lib_write.h"
#include "flash/library_file.h"
#include "link/connection.h"
#include "platform/comm/comm.h"
#include "platform/ui/headless/headless.h"
#include "resources/lib_write_ids.h"
#include "support/sim_process.h"
#include "support/temp_dir.h"

namespace {

constexpr int baud = 38400;
constexpr std::size_t libraryBytes = 65'535;

// A library file: the signature, its zero, the code, a description, then every byte value.
void writeLibrary(const char* path) {
    std::vector<char> bytes(libraryBytes);
    for (std::size_t k = 0; k < bytes.size(); ++k) bytes[k] = static_cast<char>(k * 7);
    const std::string head = std::string("DORV SYS VORN") + '\0';
    std::copy(head.begin(), head.end(), bytes.begin());
    bytes[17] = 0x2A;
    const std::string description = "Benchmark library";
    std::fill(bytes.begin() + 22, bytes.begin() + 64, '\0');
    std::copy(description.begin(), description.end(), bytes.begin() + 22);
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main() {
    if (!std::getenv("VORN_SIM_BIN")) setenv("VORN_SIM_BIN", VORN_SIM_PATH, 1);
    testing_support::TempDir dir;
    ui::headless();
    ui::Window* owner = ui::createMainWindow("FrEditor", [](ui::Window&, const ui::Event&) { return false; });
    writeLibrary("largest.lib");
    if (!owner || vorn::loadLibraryFile("largest.lib", vorn::loadedLibrary) != vorn::LibraryLoad::ok)
        return 1;

    vorn::testing::SimProcess sim({"--pace", "--baud", std::to_string(baud)}, false);
    comm::setPortDevice(0, sim.path());
    if (!vorn::connectCommand(*owner)) return 1;
    ui::headless().messages.clear();
    ui::headless().onDialog("DlgWriteLib", [](ui::Window& d) {
        ui::user::select(d, vorn::libwrite::slotList, 0);
        ui::user::click(d, vorn::libwrite::writeButton);
        ui::user::click(d, vorn::libwrite::cancelButton);
    });

    // The header block carries 36 bytes.
    const double wire = bench::wireSeconds(bench::writeChars(36) + bench::writeChars(libraryBytes), baud);
    const double cpu0 = cpuSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    ui::runModal(owner, "DlgWriteLib", vorn::DLGPROCLIBWRITE);
    const double measured = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const double cpu = cpuSeconds() - cpu0;
    const auto& shown = ui::headless().messages;
    const bool ok = shown.size() == 1 && shown[0].text == "Lib file transmission is completed.";
    std::printf(
        "Lib Write %s: measured %7.3f s, wire time %7.3f s, ratio %.4f, cpu %.3f s (%.2f%% of the wall "
        "time)\n",
        ok ? "done  " : "FAILED", measured, wire, measured / wire, cpu, 100.0 * cpu / measured);
    std::printf("library %zu bytes at %d baud\n", libraryBytes, baud);
    vorn::closeLinkPort();
    return ok ? 0 : 1;
}
