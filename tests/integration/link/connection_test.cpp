// Connect and Disconnect against the simulated module, both in-process (the "sim" port) and as
// vorn-sim behind a pseudo-terminal, mapped to COM3.
#include "link/connection.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <poll.h>
#include <pty.h>
#endif

#include <memory>

#include "link/link_coding.h"
#include "resources/port_dialog_ids.h"
#include "support/link_support.h"
#include "support/platform.h"
#include "support/sim_process.h"

namespace vorn {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Messages = std::vector<std::pair<std::string, std::string>>;

// STX, 'y' 'C' 'F' 'F', check '4' '8', ETX
const Bytes connectRequest{0x02, 0x79, 0x43, 0x46, 0x46, 0x34, 0x38, 0x03};
// STX, 'y' 'D' 'F' 'F', check '4' '9', ETX
const Bytes disconnectRequest{0x02, 0x79, 0x44, 0x46, 0x46, 0x34, 0x39, 0x03};

// Every TEST_P below runs once for each value. start() turns the value into a simulated module
// inside the test process or into a vorn-sim child process.
enum class PeerKind { InProcess, PseudoTerminal };

// The defaults describe a module that answers normally. start() copies the fields into the
// in-process rack but spells them out as command-line options for vorn-sim, so a newly used fault
// also needs its option there, or only the in-process run shows it.
struct PeerSetup {
    bool upperEcho = false;
    sim::Faults faults;
    bool pace = false;
};

class Connection : public ::testing::TestWithParam<PeerKind> {
protected:
    void SetUp() override {
        // Asked only for the pseudo-terminal, so the in-process half of the suite still runs where
        // no serial line is to be had.
        if (GetParam() == PeerKind::PseudoTerminal) SKIP_WITHOUT_SERIAL_LINE();
        ui::headless().reset();
    }
    void TearDown() override {
        // The mapping goes first, while the device it names still exists. In an in-process run
        // peer is null and its reset does nothing.
        testing::restorePorts();
        peer.reset();
    }

    // Starts the module with the setup and maps it to COM3 (the other ports lead nowhere).
    void start(const PeerSetup& s) {
        if (GetParam() == PeerKind::InProcess) {
            // The position in the list is the COM number less one, so the third entry is COM3 and
            // matches comPortIndex 2.
            testing::mapPorts({"", "", "sim", ""});
            // The rack is shared by the whole test program. Its faults, echo and pacing are all
            // assigned here, even when they are the defaults, so that nothing set by an earlier
            // case carries over.
            comm::simRack().faults = s.faults;
            comm::simRack().upperCaseEcho = s.upperEcho;
            comm::simRack().setPacing(s.pace);
            device = "sim";
        } else {
            std::vector<std::string> options;
            if (s.upperEcho) options.push_back("--upper-echo");
            if (s.faults.wrongBcc) options.push_back("--wrong-bcc");
            if (s.faults.noAnswer) options.push_back("--no-answer");
            // A negative nakCode means no refusal, while 0 would count as a code. 0x4B, for
            // instance, becomes the two arguments "--nak" and "4B".
            if (s.faults.nakCode >= 0) {
                char code[8];
                std::snprintf(code, sizeof code, "%02X", s.faults.nakCode);
                options.insert(options.end(), {"--nak", code});
            }
            if (s.pace) options.push_back("--pace");
            // The process has to run before the ports are mapped, because the path of its
            // pseudo-terminal comes from it and differs from one start to the next.
            peer = std::make_unique<testing::SimProcess>(options);
            testing::mapPorts({"", "", peer->path(), ""});
            device = peer->path();
        }
        comPortIndex = 2;
    }

    // The next `count` requests the module received.
    std::vector<Bytes> requests(std::size_t count) {
        // The two peers treat count differently. vorn-sim is asked for that many requests, while
        // the rack hands over everything since the last call, so in-process an unexpected extra
        // request makes the comparison fail.
        if (peer) return peer->requests(count);
        const auto& all = comm::simRack().requests();
        // The min keeps the start of the range inside the list if the rack's list has become
        // shorter than seen.
        std::vector<Bytes> out(all.begin() + static_cast<long>(std::min(seen, all.size())), all.end());
        seen = all.size();
        return out;
    }

    testing::Owner owner;
    std::unique_ptr<testing::SimProcess> peer;
    std::string device;
    // How many of the rack's requests were already handed out. It must return to 0 whenever the
    // peer is replaced within a test, or the first requests of the next one would be passed over.
    std::size_t seen = 0;
};

TEST_P(Connection, ConnectsWithEitherCaseOfTheEcho) {
    // upper-case echo | answer the module gives
    for (bool upper : {false, true}) {  // ACK 'y' '7' '9' EOT, then ACK 'Y' '5' '9' EOT
        ui::headless().reset();
        start({.upperEcho = upper});
        EXPECT_TRUE(connectCommand(owner.window)) << upper;
        // The check is the low eight bits of the sum of the body: 79 + 43 + 46 + 46 = 148 hex,
        // sent as '4' '8'. The case of the echo changes only the answer, so the request is the
        // same in both passes.
        EXPECT_EQ(requests(1), std::vector<Bytes>{connectRequest});
        EXPECT_EQ(testing::shownMessages(), (Messages{{"Connection is completed.", "Connect"}}));
        EXPECT_EQ(ui::headless().messages.back().icon, ui::Icon::Information);
        // Fatal, because the next line needs a valid id to ask for its device.
        ASSERT_GE(commId, 0);
        EXPECT_EQ(comm::openedDevice(commId), device) << "COM3 opens the device mapped to COM3";
        // TearDown runs only once, after the loop, so each pass has to clear its own mapping,
        // process and count before the next start().
        testing::restorePorts();
        peer.reset();
        seen = 0;
    }
}

// The three ways a handshake fails, each with its own caption. For the wrong check the module
// echoes 'Y', whose check would be 59, but sends 79. The refusal is well formed: '4' + 'B' is 34 +
// 42 = 76 hex, so its code is what gets reported.
TEST_P(Connection, FailedHandshakeShowsWhyAndClosesThePort) {
    // setup | message | caption
    const struct {
        const char* name;
        PeerSetup setup;
        const char* text;
        const char* caption;
    } cases[] = {
        // ACK 'Y' '7' '9' EOT
        {"wrong check",
         {.upperEcho = true, .faults = {.wrongBcc = true}},
         "BCC isn't coincident!!",
         "Response ACK"},
        // NAK '4' 'B' '7' '6' EOT
        {"not online", {.faults = {.nakCode = 0x4B}}, "Vorn is not in online mode!", "Response NAK"},
        // nothing at all
        {"silent", {.faults = {.noAnswer = true}}, "Time Out Error.", "No Response"},
    };
    for (const auto& c : cases) {
        ui::headless().reset();
        // In place before connecting, since the silent case ends only by a time-out. It lives for
        // one pass, so each case begins with a fresh clock.
        testing::ManualClock clock{0, 1000};
        clock.install();
        start(c.setup);
        EXPECT_FALSE(connectCommand(owner.window)) << c.name;
        // The request went out in every case: what fails is the answer, not the sending.
        EXPECT_EQ(requests(1), std::vector<Bytes>{connectRequest}) << c.name;
        EXPECT_EQ(testing::shownMessages(), (Messages{{c.text, c.caption}})) << c.name;
        EXPECT_EQ(ui::headless().messages.back().icon, ui::Icon::Information);
        // A failed handshake resets the id to -1, unlike a failed open, which leaves its own
        // negative result (see PortUnreachable).
        EXPECT_EQ(commId, -1) << c.name;
        // The port was closed: the device can be opened again at once.
        const int again = comm::openComm("COM3", linkReceiveQueue, linkTransmitQueue);
        // A port left open by the failed connect would show here. The id is closed again at once
        // so that the next pass finds the port free.
        EXPECT_GE(again, 0) << c.name;
        comm::closeComm(again);
        testing::restorePorts();
        peer.reset();
        seen = 0;
    }
}

TEST_P(Connection, DisconnectSendsItsRequestAndClosesThePort) {
    start({});
    ASSERT_TRUE(connectCommand(owner.window));
    // Kept because commId is -1 after the disconnect, and the old id is needed to ask whether that
    // port is really closed.
    const int id = commId;
    ASSERT_TRUE(disconnectCommand(owner.window));
    EXPECT_EQ(requests(2), (std::vector<Bytes>{connectRequest, disconnectRequest}));
    EXPECT_EQ(testing::shownMessages(), (Messages{{"Connection is completed.", "Connect"},
                                                  {"Disconnection is completed.", "Disconnect"}}));
    EXPECT_EQ(commId, -1);
    EXPECT_FALSE(comm::isOpen(id));
}

TEST_P(Connection, FailedDisconnectStaysConnected) {
    // A module that is there but silent: only the in-process one can fall silent after Connect.
    if (GetParam() == PeerKind::PseudoTerminal) GTEST_SKIP() << "vorn-sim answers or goes away as a whole";
    start({});
    ASSERT_TRUE(connectCommand(owner.window));
    const int id = commId;
    testing::ManualClock clock{0, 1000};
    clock.install();
    // Set on the rack directly and only after Connect has succeeded; passing it to start() would
    // already make the connection fail.
    comm::simRack().faults.noAnswer = true;
    EXPECT_FALSE(disconnectCommand(owner.window));
    EXPECT_EQ(testing::shownMessages(),
              (Messages{{"Connection is completed.", "Connect"}, {"Time Out Error.", "No Response"}}));
    // A time-out leaves the port open under the same id, so the user can try to disconnect again.
    EXPECT_EQ(commId, id);
    EXPECT_TRUE(comm::isOpen(id));
    EXPECT_TRUE(linkConnected());
}

TEST_P(Connection, ModuleThatGoesAwayTakesTheLinkOffline) {
    // The process behind the pseudo-terminal ends: the port hangs up, which is no silence.
    if (GetParam() == PeerKind::InProcess) GTEST_SKIP() << "the in-process module cannot go away";
    start({});
    ASSERT_TRUE(connectCommand(owner.window));
    const int id = commId;
    EXPECT_EQ(linkStatusText(), "Connected: COM3 (" + device + ")");
    // Taken before the process is stopped, which confirms that the module had received the connect
    // request.
    ASSERT_EQ(requests(1), std::vector<Bytes>{connectRequest});
    EXPECT_EQ(peer->stop(), 0) << "vorn-sim stops cleanly on SIGTERM";
    // The command finds the hang-up when it uses the port. It fails as with a silent module, but
    // here the port is closed and the link goes offline.
    EXPECT_FALSE(disconnectCommand(owner.window));
    EXPECT_EQ(
        testing::shownMessages(),
        (Messages{{"Connection is completed.", "Connect"},
                  {"The serial port " + device +
                       " reports that its device has gone away. The port is closed; connect again when the "
                       "module is back.",
                   "Communication Error"}}));
    EXPECT_EQ(commId, -1);
    EXPECT_FALSE(comm::isOpen(id));
    EXPECT_FALSE(linkConnected());
    EXPECT_EQ(linkStatusText(), "Offline: COM3 (" + device + ")");

    // The module is back (a new pseudo-terminal): Connect works again.
    ui::headless().reset();
    // start() replaces the stopped process and maps COM3 to the new path, so the connect below
    // cannot succeed through the old device.
    start({});
    EXPECT_TRUE(connectCommand(owner.window));
    EXPECT_EQ(testing::shownMessages(), (Messages{{"Connection is completed.", "Connect"}}));
}

TEST_P(Connection, PortChosenInTheDialogIsTheOneOpened) {
    start({.pace = true});  // paced at the line rate: the answer takes the time a real line takes
    comPortIndex = 0;
    ui::headless().onDialog("PORT", [](ui::Window& d) {
        ui::user::click(d, portdialog::com3Radio);
        ui::user::click(d, portdialog::okButton);
    });
    ui::runModal(&owner.window, "PORT", COMPORT);
    ASSERT_EQ(comPortIndex, 2);
    ASSERT_TRUE(connectCommand(owner.window));
    EXPECT_EQ(comm::openedDevice(commId), device);
    EXPECT_EQ(requests(1), std::vector<Bytes>{connectRequest});
    closeLinkPort();
    EXPECT_EQ(commId, -1);
}

// The function supplies the last part of each test name, InProcess or PseudoTerminal, in place of
// a bare index. Such names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Peers, Connection, ::testing::Values(PeerKind::InProcess, PeerKind::PseudoTerminal),
                         [](const auto& info) {
                             return info.param == PeerKind::InProcess ? std::string("InProcess")
                                                                      : std::string("PseudoTerminal");
                         });

// What only the in-process module shows: the port set-up and a port that is open already.
class ConnectionInProcess : public ::testing::Test {
protected:
    // Only COM1 has a device behind it in these tests.
    void SetUp() override {
        ui::headless().reset();
        testing::mapPorts({"sim"});
    }
    void TearDown() override { testing::restorePorts(); }
    testing::Owner owner;
};

TEST_F(ConnectionInProcess, PortUnreachable) {
    comPortIndex = 1;  // COM2 leads to a device that does not exist
    EXPECT_FALSE(connectCommand(owner.window));
    ASSERT_EQ(ui::headless().messages.size(), 1u);
    EXPECT_EQ(ui::headless().messages[0].text, "Can't open port");
    EXPECT_EQ(ui::headless().messages[0].caption, "Communication Error");
    EXPECT_EQ(ui::headless().messages[0].icon, ui::Icon::Exclamation);
    // The port, its device and the system's reason, whole, under the box's own text.
    const std::string& detail = ui::headless().messages[0].detail;
    EXPECT_TRUE(detail.starts_with("COM2 (")) << detail;
    EXPECT_NE(detail.find("): "), std::string::npos) << detail;
    EXPECT_LT(commId, 0) << "the negative result of the open stays";
    EXPECT_TRUE(comm::simRack().requests().empty());
}

TEST_F(ConnectionInProcess, LineRunsAt38400AndAnOpenPortIsUsedAsItIs) {
    // A rate other than the expected one is set first, so 38400 afterwards can only come from the
    // connect.
    comm::simRack().setLineRate(1200);
    ASSERT_TRUE(connectCommand(owner.window));
    EXPECT_EQ(comm::simRack().lineRate(), 38400);
    closeLinkPort();

    // A port opened by someone else (the send monitor) is neither set up nor reopened.
    comm::simRack().setLineRate(1200);
    // With commId already valid, connectCommand sends its request over this port. The unchanged id
    // shows that it was not reopened, and the rate still at 1200 that it was not set up.
    commId = comm::openComm("COM1", 10'000, 32);
    const int id = commId;
    ASSERT_TRUE(connectCommand(owner.window));
    EXPECT_EQ(commId, id);
    EXPECT_EQ(comm::simRack().lineRate(), 1200);
}

TEST_F(ConnectionInProcess, DisconnectRefusedByTheModuleStaysConnected) {
    ASSERT_TRUE(connectCommand(owner.window));
    const int id = commId;
    // Unlike 0x4B in the handshake test, this code is reported by its number in a general message.
    comm::simRack().faults.nakCode = 0x01;
    EXPECT_FALSE(disconnectCommand(owner.window));
    EXPECT_EQ(testing::shownMessages().back(),
              (std::pair<std::string, std::string>{"Error Message 0x01 occured ", "Response NAK"}));
    EXPECT_EQ(commId, id);
    // Both ends agree: the refusal leaves the port open here and the module still counts itself
    // connected.
    EXPECT_TRUE(comm::simRack().connected());
    // A second try goes through once the module agrees.
    comm::simRack().faults = {};
    EXPECT_TRUE(disconnectCommand(owner.window));
    EXPECT_FALSE(comm::simRack().connected());
}

TEST_F(ConnectionInProcess, ShutdownClosesAnOpenPort) {
    ASSERT_TRUE(connectCommand(owner.window));
    const int id = commId;
    closeLinkPort();
    EXPECT_EQ(commId, -1);
    EXPECT_FALSE(comm::isOpen(id));
    closeLinkPort();  // nothing open: nothing happens
    EXPECT_EQ(commId, -1);
}

// vorn-sim itself, the program.
#ifdef _WIN32
TEST(VornSimTool, Everything) { SKIP_ON_WINDOWS(testing::noVornSim); }
#else
TEST(VornSimTool, HelpNamesEveryOption) {
    const char* bin = std::getenv("VORN_SIM_BIN");
    // Stops the test when the variable is unset, before a null pointer is made into a string.
    ASSERT_TRUE(bin);
    const std::string command = std::string(bin) + " --help";
    FILE* p = ::popen(command.c_str(), "r");
    ASSERT_TRUE(p);
    std::string text;
    char chunk[512];
    while (std::size_t n = std::fread(chunk, 1, sizeof chunk, p)) text.append(chunk, n);
    // Called after the output was read to its end. The result is 0 only if the program exited with
    // status 0.
    EXPECT_EQ(::pclose(p), 0);
    for (const char* option : {"--link", "--device", "--slots", "--baud", "--pace", "--mode-switch",
                               "--upper-echo", "--no-answer", "--wrong-bcc", "--nak", "--garbage",
                               "--overlong", "--delay", "--silent-after-block", "--trace", "--help"})
        EXPECT_NE(text.find(option), std::string::npos) << option;
}

TEST(VornSimTool, SymlinkToThePseudoTerminalComesAndGoes) {
    // The process id keeps test programs that run at the same time from sharing one link name.
    const std::string link = ::testing::TempDir() + "vorn-sim-link-" + std::to_string(::getpid());
    {
        testing::SimProcess sim({"--link", link, "--slots", "0,2-3"});
        char target[256] = {};
        // readlink writes no terminating zero. The zeroed buffer and the one byte held back make
        // the target a proper string.
        ASSERT_GT(::readlink(link.c_str(), target, sizeof target - 1), 0);
        EXPECT_EQ(std::string(target), sim.path());
        EXPECT_EQ(sim.stop(), 0);
    }
    EXPECT_NE(::access(link.c_str(), F_OK), 0) << "the link is removed at exit";
}

TEST(VornSimTool, ServesAGivenDevice) {
    // The device is the terminal side of a pseudo-terminal; the test speaks from the other side.
    int master = -1, terminal = -1;
    // openpty fills in the path of the terminal side, which vorn-sim then opens by name.
    char name[128];
    ASSERT_EQ(::openpty(&master, &terminal, name, nullptr, nullptr), 0);
    ::close(terminal);
    testing::SimProcess sim({"--device", name, "--slots", "none"});
    EXPECT_EQ(sim.path(), name);
    // The check again: 7A + 31 + four times 30 = 16B hex, sent as '6' 'B'.
    const Bytes stop{0x02, 'z', '1', '0', '0', '0', '0', '6', 'B', 0x03};  // Stop, slot 0, RS-232C
    for (const Bytes* request : {&connectRequest, &stop})
        ASSERT_EQ(::write(master, request->data(), request->size()), static_cast<ssize_t>(request->size()));
    // Both requests were written before any answer was read, so the module has to keep them apart
    // and in order.
    EXPECT_EQ(sim.requests(2), (std::vector<Bytes>{connectRequest, stop}));
    // ACK 'y' '7' '9' EOT, then NAK 'D' 'C' '8' '7' EOT: no module in slot 0
    const std::string expected =
        "\x06y79\x04\x15"
        "DC87\x04";
    // The answers may arrive in pieces, so reading goes on until 5 + 6 = 11 bytes are there. The
    // expected text is split after \x15 because a hex escape would take in the D, C, 8 and 7 that
    // follow.
    std::string got;
    while (got.size() < expected.size()) {
        pollfd p{master, POLLIN, 0};
        // Five seconds without data, or an error, ends the loop. The comparison below then fails
        // and shows what did arrive.
        if (::poll(&p, 1, 5000) <= 0) break;
        char chunk[64];
        const ssize_t n = ::read(master, chunk, sizeof chunk);
        if (n <= 0) break;
        got.append(chunk, static_cast<std::size_t>(n));
    }
    EXPECT_EQ(got, expected);
    // The program is stopped while the test's side is still open; closing that first would hang up
    // the device under it.
    EXPECT_EQ(sim.stop(), 0);
    ::close(master);
}
#endif

}  // namespace
}  // namespace vorn
