// Serial ports: COM1..COM4 mapped to devices, or to the in-process simulated module ("sim").
// Plain C++: the mapping, the settings and the simulated module are this folder's; the serial
// devices are driven through Qt in platform/comm/qt (a build without Qt has none:
// platform/comm/no_serial, where opening one fails with lastOpenError saying why).
//
// Every operation takes the handle that openComm returned, on the thread that opened it: a
// port is one thread's (a PortThread runs a reader beside the program's own thread); the table
// of handles may be used from any thread. Nothing here waits unless its name
// says so: readComm takes what has arrived, waitReadable blocks on the port for at most the time
// it is given, so a caller can wait for an answer without spinning a core, and waitBatch sleeps
// until the next batch is due, so that a reader of a busy line wakes once a batch, not once a
// byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace comm {

// The ports the program offers: COM1..COM4, index 0..3.
constexpr int portCount = 4;

// Where COM1..COM4 (index 0..3) lead, in this order: a device set by the program for the run
// (setPortDevice), the variable VORN_COMn, the user's assignment kept in the settings, else
// /dev/ttyS0..3 (on Windows the name itself). A device is a path or "sim", the simulated module.
void setPortDevice(int index, std::string device);  // an empty text undoes it
// The device that COM(index+1) opens.
std::string portDevice(int index);
// VORN_COMn when it is set (it overrides the user's assignment), else empty.
std::string environmentDevice(int index);
// The system's default device of COM(index+1), the one used without any assignment.
std::string defaultDevice(int index);
// The device a port's name leads to: COM1..COM4 (case ignored) as mapped, any other name (a
// device path, "sim") itself.
std::string deviceOf(std::string_view port);

// Where the user's assignments come from: the device assigned to a port (empty for none) and
// why they cannot be read (empty when they can). The user's settings (settings/) give them as
// the program starts; without a source no port has an assignment.
struct AssignmentSource {
    std::string (*device)(int index) = nullptr;
    std::string (*problem)() = nullptr;
};
void setAssignmentSource(AssignmentSource source);
// Why COM(index+1) has no device to open: its device would come from the settings, which cannot
// be read; the default device is not taken in their place. Empty when it has one.
std::string portProblem(int index);

// A serial port of the system, as the serial library reports it (none without Qt).
struct SystemPort {
    std::string device;  // the path that opens it ("/dev/ttyUSB0"; "COM5" on Windows)
    std::string name;    // "ttyUSB0"
    std::string description;
    std::string manufacturer;
    std::string serialNumber;
};
// The serial ports present now, in the order of their devices.
std::vector<SystemPort> systemPorts();

// Results of openComm below 0.
constexpr int openBadName = -1;   // not "COM1".."COM4"
constexpr int openNoDevice = -2;  // the device does not exist or may not be opened
constexpr int openInUse = -3;     // another program (or handle) holds the device
constexpr int openFailed = -4;    // any other failure

// Opens "COM1".."COM4" (case ignored) with the sizes of its receive and transmit queues.
// Returns a handle >= 0, or one of the negative results above.
int openComm(std::string_view name, int receiveQueue, int transmitQueue);
// Opens a device by itself: a path (a serial device, a pseudo-terminal, a link to one) or
// "sim". Results as openComm's; a device that a handle holds already is openInUse.
int openDevice(const std::string& device, int receiveQueue, int transmitQueue);
// Why the last openComm failed, in the system's words ("Permission denied"); empty after a
// successful open.
std::string lastOpenError();

// Line settings, as built from a device-control text.
struct Dcb {
    int port = 0;       // 0..3 for COM1..COM4
    int baudRate = 0;   // bits per second, or baud38400Index
    char parity = 'n';  // 'n' none, 'e' even, 'o' odd, 'm' mark, 's' space
    int dataBits = 8;   // 5..8
    int stopBits = 1;   // 1 or 2
};
// The baud-rate index that selects 38,400 baud, as the link stores it into the block.
constexpr int baud38400Index = 0xFF1B;

// Parses "COMn:baud,parity,data,stop" ("COM1:19200,n,8,1"). 0 on success, negative for a
// text that is not of that form (dcb unchanged then).
int buildCommDcb(std::string_view text, Dcb& dcb);
// Applies the settings to the port. 0 on success, negative when the device refuses one.
// A pseudo-terminal carries bytes, not line framing: what it refuses counts as applied.
int setCommState(int id, const Dcb& dcb);

// The bits per second that setCommState last applied to the port; 0 before that.
int lineRate(int id);

enum class Queue : std::uint8_t { Transmit = 0, Receive = 1 };
// Empties the queue. 0 on success, negative on failure.
int flushComm(int id, Queue queue);

// Queues the bytes in order and starts sending them at once. Returns the count taken, or a
// negative value for a handle that is not open.
int writeComm(int id, const std::uint8_t* bytes, int count);
// Takes up to max bytes that have arrived; never waits. Returns the count (0 when none has),
// or a negative value for a handle that is not open.
int readComm(int id, std::uint8_t* out, int max);
// Takes the bytes that have arrived up to and including the first one equal to last, at most
// max; never waits. What follows that byte stays queued for the next read, so an answer can be
// taken whole without reading into the next one. Returns the count, or negative as readComm.
int readCommUntil(int id, std::uint8_t* out, int max, std::uint8_t last);
// Blocks until a byte can be read or timeoutMs have passed; true when a byte can be read.
// A peer that has gone away counts as silence (after a short pause, so that a dead port does
// not spin a core); its error is kept for getCommError.
bool waitReadable(int id, std::uint32_t timeoutMs);
// Sleeps until ms have passed since the port was last read (at once when they have), however
// many bytes arrive meanwhile, then takes in what has arrived; true when a byte can be read. On
// a busy line waitReadable ends at every byte (3,840 times a second at 38,400 baud); a reader
// that takes the line in batches waits with this instead and reads it once every ms. A peer that
// has gone away counts as silence; its error is kept for getCommError.
bool waitBatch(int id, std::uint32_t ms);

// Error state bits of getCommError.
constexpr unsigned errorReceiveOverflow = 0x0001;  // bytes were lost from the receive queue
constexpr unsigned errorRead = 0x0002;             // the device reported a read failure
constexpr unsigned errorWrite = 0x0004;            // the device reported a write failure
// Reads and clears the port's error state so that reading goes on; 0 when none.
unsigned getCommError(int id);
// True once the device has gone away: it hung up, or a read or write failed (a silent peer is
// no failure). It stays so until the port is closed; nothing will come from such a port.
bool deviceGone(int id);

enum class Escape : std::uint8_t { SetDtr = 5, ClrDtr = 6 };
// Sets or clears DTR. 0 on success, negative when the device refuses. A pseudo-terminal has
// no modem lines: the call succeeds there without effect.
int escapeCommFunction(int id, Escape function);

// The system's EnableCommNotification with no window: the port's events are sent to nobody,
// which turns its notifications off (this layer never delivers any). True on success, false
// for a handle that is not open.
bool enableCommNotification(int id, std::nullptr_t window);

// A stop asked for by the user (vornlink's Ctrl+C, SIGTERM, SIGHUP): every wait of this layer
// (waitReadable, waitBatch, sleepUnlessStopped) ends as soon as one is asked for and returns at
// once while it stays asked for, so that a wait ends within moments, not at its time limit. It
// stays until clearStop(), which the program calls once the work has stopped (before Disconnect,
// whose answer is then awaited as ever). prepareStop() makes what requestStop() needs to wake a
// wait; call it before a signal handler may call requestStop(), which is safe in one.
void prepareStop();
void requestStop();
bool stopRequested();
void clearStop();
// Sleeps for ms, or less when a stop is asked for; false when the stop ended it.
bool sleepUnlessStopped(std::uint32_t ms);
// Removes the lock files of the serial devices open now; safe in a signal handler, for a
// program that is about to end at once (a second Ctrl+C) and would otherwise leave them.
void releaseLocksNow();

// True when the device's lock was left by a process that ended holding it (it was killed): the
// answer to the last request that process made may still be on its way.
bool lockLeftByEndedProcess(int id);

// Closes the port. 0 on success, negative for a handle that is not open.
int closeComm(int id);
// True while the handle is open.
bool isOpen(int id);
// The device the handle was opened on ("" when not open).
std::string openedDevice(int id);
// The handle that holds the device open (links followed), -1 when none does.
int handleOfDevice(const std::string& device);

// A thread of its own on which ports are opened, used and closed: a serial device's watch on
// its descriptor belongs to the thread that opened it, so a reader that must not wait for the
// program's own thread (a Line window's) runs its work here. The work starts at once; the
// destructor waits for it to end.
class PortThread {
public:
    explicit PortThread(std::function<void()> work);
    ~PortThread();
    PortThread(const PortThread&) = delete;
    PortThread& operator=(const PortThread&) = delete;
    // Waits until the work has returned.
    void join();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace comm
