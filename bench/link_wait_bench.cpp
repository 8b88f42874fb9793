// What an unanswered wait costs: the link waits the full 10,000 ms for a module that never
// answers, over a pseudo-terminal and over the in-process port, and the CPU time (user + system)
// the process spent meanwhile is set against the wall time.
#include <pty.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "bench/cpu_time.h"
#include "link/connection.h"
#include "link/link_port.h"
#include "platform/comm/comm.h"
#include "platform/comm/sim_rack.h"
#include "sim/sim.h"

namespace {

// One unanswered connect request on COM1 (already mapped); prints wall and CPU time.
bool measure(const char* label) {
    vorn::commId = comm::openComm("COM1", vorn::linkReceiveQueue, vorn::linkTransmitQueue);
    if (vorn::commId < 0) {
        std::fprintf(stderr, "%s: cannot open the port\n", label);
        return false;
    }
    const double cpu0 = cpuSeconds();
    const auto wall0 = std::chrono::steady_clock::now();
    const vorn::LinkPort port = vorn::linkPort();
    port.sendRequest("yCFF");
    vorn::ResponseBuffer buffer;
    const bool answered = port.awaitResponse(buffer);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    const double cpu = cpuSeconds() - cpu0;
    vorn::closeLinkPort();
    std::printf("%-32s answered %-3s wall %6.3f s  cpu %6.4f s  (%.3f%% of the wall time)\n", label,
                answered ? "yes" : "no", wall, cpu, 100.0 * cpu / wall);
    return !answered;
}

}  // namespace

int main() {
    int peer = -1, terminal = -1;
    char name[128];
    if (openpty(&peer, &terminal, name, nullptr, nullptr) != 0) {
        std::perror("openpty");
        return 1;
    }
    comm::setPortDevice(0, name);
    bool ok = measure("pseudo-terminal, silent peer");

    comm::setPortDevice(0, "sim");
    comm::simRack().faults.noAnswer = true;
    ok = measure("in-process module, silent") && ok;

    ::close(terminal);
    ::close(peer);
    comm::setPortDevice(0, "");
    return ok ? 0 : 1;
}
