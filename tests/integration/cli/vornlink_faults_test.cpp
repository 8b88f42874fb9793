// The vornlink executable under faults, against vorn-sim over a pseudo-terminal: an answer left
// in flight by a process that was killed is not taken by the next one; a pipe closed early
// ends the work as a failed write (the file saved, Disconnect sent, the lock released, no word
// about the pipe); listen whose line goes away says so; one lock per device, whatever name opens it; a stop
// signal ends a wait at once, and a second one ends the program at once without leaving the lock file.
// Skipped on Windows: no pseudo-terminals, no signals between processes.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/platform.h"
#include "support/port_lock.h"
#include "support/sim_process.h"
#include "support/temp_dir.h"
#include "support/vornlink_run.h"

namespace vorn {
namespace {

class VornlinkFaults : public ::testing::Test {
protected:
    testing_support::TempDir dir;
};

#ifdef _WIN32
TEST_F(VornlinkFaults, UnderFaults) {
    SKIP_ON_WINDOWS("it has no pseudo-terminals and no signals between processes");
}
#else

using testing_support::exitStatusOf;
using testing_support::lockFileOf;
using testing_support::startVornlink;
using testing_support::vornlinkProcess;

const std::string runOutcome =
    "Connect: Connection is completed.\nStart: OK !!\nDisconnect: Disconnection is completed.\n";

// Whether count requests have come in the simulator's trace, each within 20 s of the one before:
// a Connect may first drop what a killed process left on its way, for up to 15 s.
bool requestsCame(testing::SimProcess& peer, int count) {
    for (int n = 0; n < count; ++n)
        if (!peer.lineContaining("request ", 20'000)) return false;
    return true;
}

// Whether a request of the simulator's trace is Disconnect: STX 'y' 'D' ...
bool isDisconnect(const std::vector<std::uint8_t>& request) {
    return request.size() > 2 && request[1] == 'y' && request[2] == 'D';
}

// Reads the simulator's trace until Disconnect's request; false when none has come within 5 s
// of the request before.
bool disconnectCame(testing::SimProcess& peer) {
    for (;;) {
        const auto next = peer.requests(1);
        if (next.empty()) return false;
        if (isDisconnect(next[0])) return true;
    }
}

// Whether the child ended by a signal, waiting at most 20 s (it is killed then).
bool endedBySignal(pid_t pid) {
    for (int waited = 0; waited < 20'000; waited += 10) {
        int st = 0;
        if (::waitpid(pid, &st, WNOHANG) == pid) return WIFSIGNALED(st);
        ::usleep(10'000);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return false;
}

TEST_F(VornlinkFaults, AnAnswerLeftByAKilledProcessIsNotTakenByTheNext) {
    SKIP_WITHOUT_SERIAL_LINE();
    // The module answers 1.5 s after each request: the one killed leaves Connect's answer on its
    // way, which each Connect after it would take, and every exchange then the one before's.
    testing::SimProcess peer({"--delay", "1500"});
    const pid_t killed = startVornlink({"info", "--port", peer.path(), "--slot", "0", "--os"});
    ASSERT_GT(killed, 0);
    ASSERT_TRUE(requestsCame(peer, 1));
    ::kill(killed, SIGKILL);
    exitStatusOf(killed);
    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE(n);
        const auto run = vornlinkProcess("run --port " + peer.path() + " --slot 0 --side rs232");
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, runOutcome);
    }
}

TEST_F(VornlinkFaults, APipeClosedEarlyIsAFailedWriteThatEndsTheWorkCleanly) {
    SKIP_WITHOUT_SERIAL_LINE();
    // command | the file it saves
    const struct {
        std::vector<std::string> arguments;
        std::string file;
    } cases[] = {
        {{"monitor", "--slot", "0", "--side", "rs232", "-o", "cap.csv"}, "cap.csv"},
        {{"read", "--slot", "0", "-o", "read.frm"}, "read.frm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        testing::SimProcess peer({"--rx-counter", "0:232:100000"});
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.begin() + 1, {"--port", peer.path()});
        const pid_t pid = testing_support::startVornlinkIntoClosedPipe(arguments);
        ASSERT_GT(pid, 0);
        EXPECT_EQ(exitStatusOf(pid), 1);
        EXPECT_EQ(testing_support::fileText("vornlink.err"), "");
        EXPECT_TRUE(std::filesystem::exists(c.file));
        EXPECT_TRUE(disconnectCame(peer));
        EXPECT_FALSE(testing_support::anyLockFileOf(peer.path()));
    }
}

TEST_F(VornlinkFaults, ListenSaysThatItsLineWentAwayAndSavesTheCapture) {
    SKIP_WITHOUT_SERIAL_LINE();
    auto peer = std::make_unique<testing::SimProcess>(
        std::vector<std::string>{"--stream", "counter", "--pace"}, false);
    const std::string device = peer->path();
    const pid_t pid = startVornlink({"listen", "--port", device, "--duration", "60", "-o", "cap.bin"});
    ASSERT_GT(pid, 0);
    // Three rows of the counter, within 10 s, then the simulator ends.
    for (int waited = 0; waited < 10'000 && testing_support::fileText("vornlink.out").size() < 180;
         waited += 10)
        ::usleep(10'000);
    peer.reset();
    EXPECT_EQ(exitStatusOf(pid), 1);
    EXPECT_EQ(testing_support::fileText("vornlink.err"), "vornlink: " + device + ": the line went away\n");
    EXPECT_GE(std::filesystem::file_size("cap.bin"), 60u);
}

TEST_F(VornlinkFaults, OneLockPerDeviceWhateverNameOpensIt) {
    SKIP_WITHOUT_SERIAL_LINE();
    testing::SimProcess peer({"--stream", "counter", "--pace"}, false);
    std::filesystem::create_symlink(peer.path(), "com1");
    const std::string linked = (dir.path() / "com1").string();
    const pid_t holder = startVornlink({"listen", "--port", linked, "--duration", "60", "-o", "cap.bin"});
    ASSERT_GT(holder, 0);
    ASSERT_NE(lockFileOf(peer.path(), holder), "") << "no lock file of the device";
    // The device by its own name and by the link that holds it: refused, naming the holder.
    for (const std::string& port : {peer.path(), linked}) {
        SCOPED_TRACE(port);
        const auto run = vornlinkProcess("info --port " + port + " --slot 0 --os");
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "Communication Error: Can't open port\nvornlink: Offline: " + port +
                               ": the port is in use by process " + std::to_string(holder) + "\n");
    }
    ::kill(holder, SIGTERM);
    EXPECT_EQ(exitStatusOf(holder), 0) << testing_support::fileText("vornlink.err");
}

TEST_F(VornlinkFaults, AStopSignalEndsAWaitAtOnce) {
    SKIP_WITHOUT_SERIAL_LINE();
    // The module never answers: Connect would wait out its 10 s and say "Time Out Error.". A
    // monitor stopped there (Ctrl+C before its capture started) saves no capture.
    // the command after its port and slot | the signal
    const std::pair<std::vector<std::string>, int> cases[] = {
        {{"info", "--os"}, SIGTERM},
        {{"monitor", "--side", "rs232", "-o", "cap.csv"}, SIGINT},
    };
    for (const auto& [command, signal] : cases) {
        SCOPED_TRACE(command[0]);
        testing::SimProcess peer({"--no-answer"});
        std::vector<std::string> args{command[0], "--port", peer.path(), "--slot", "0"};
        args.insert(args.end(), command.begin() + 1, command.end());
        const pid_t pid = startVornlink(args);
        ASSERT_GT(pid, 0);
        const std::string lock = lockFileOf(peer.path(), pid);
        ASSERT_TRUE(requestsCame(peer, 1));
        ::kill(pid, signal);
        EXPECT_EQ(exitStatusOf(pid), 1);
        EXPECT_EQ(testing_support::fileText("vornlink.out"), "");
        EXPECT_EQ(testing_support::fileText("vornlink.err"), "vornlink: interrupted\n");
        EXPECT_FALSE(std::filesystem::exists(lock));
        EXPECT_FALSE(std::filesystem::exists("cap.csv"));
    }
}

TEST_F(VornlinkFaults, ASecondSignalEndsTheProgramAtOnceWithoutItsLockFile) {
    SKIP_WITHOUT_SERIAL_LINE();
    // Every answer 2 s late: the first signal ends the wait for the description, Disconnect goes
    // (once the description's late answer is dropped) and is waited for; the second ends that.
    testing::SimProcess peer({"--delay", "2000"});
    const pid_t pid = startVornlink({"info", "--port", peer.path(), "--slot", "0", "--os"});
    ASSERT_GT(pid, 0);
    const std::string lock = lockFileOf(peer.path(), pid);
    ASSERT_NE(lock, "") << "no lock file of the port";
    ASSERT_TRUE(requestsCame(peer, 2));  // Connect, then the request for the description
    ::kill(pid, SIGTERM);
    ASSERT_TRUE(disconnectCame(peer));
    ::kill(pid, SIGTERM);
    EXPECT_TRUE(endedBySignal(pid));
    EXPECT_FALSE(std::filesystem::exists(lock));
}

#endif

}  // namespace
}  // namespace vorn
