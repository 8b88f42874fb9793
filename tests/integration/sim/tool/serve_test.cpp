// vorn-sim's transmit line over its pseudo-terminal: a --stream FILE longer than one write of
// the simulator, unpaced, reaches a reader whole and in order. The reader opens the terminal
// side without flushing it, so that it gets the file from its first byte: the simulator holds
// that side open from the start, and what it wrote meanwhile waits there.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/platform.h"
#include "support/sim_process.h"
#include "support/temp_dir.h"

#ifndef _WIN32
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#endif

namespace vorn {
namespace {

using Bytes = std::vector<std::uint8_t>;

#ifndef _WIN32
// What the terminal side gives until count bytes have come or 5 s have passed without one.
Bytes readTerminal(const std::string& path, std::size_t count) {
    Bytes got;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return got;
    while (got.size() < count) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 5000) <= 0) break;
        std::uint8_t chunk[4096];
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EAGAIN) continue;
        if (n <= 0) break;
        got.insert(got.end(), chunk, chunk + n);
    }
    ::close(fd);
    return got;
}
#endif

TEST(VornSimStream, AFileLongerThanOneWriteArrivesWholeAndInOrder) {
    SKIP_ON_WINDOWS(testing::noVornSim);
#ifndef _WIN32
    testing_support::TempDir dir;
    // 10,000 bytes, more than the 4,096 the simulator writes at a time, in a pattern that is no
    // counter, so that a byte out of place shows.
    Bytes file(10'000);
    for (std::size_t k = 0; k < file.size(); ++k) file[k] = static_cast<std::uint8_t>(k * 7 + k / 256);
    testing_support::writeBytes("stream.bin", file);
    testing::SimProcess sim({"--stream", "stream.bin"}, false);
    EXPECT_EQ(readTerminal(sim.path(), file.size()), file);
    EXPECT_EQ(sim.stop(), 0);
#endif
}

}  // namespace
}  // namespace vorn
