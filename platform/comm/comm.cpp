// Handles, the device-control text and the operations common to both kinds of port.
#include "platform/comm/comm.h"

#include <cctype>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/comm/port.h"

namespace comm {
namespace {

// What one handle stands for. After a close the entry stays in the table with a null port, which
// marks the number as free.
struct Open {
    std::unique_ptr<detail::Port> port;
    std::string device;
    std::string resolved;  // the device itself, links followed: one handle a device
    int baudRate = 0;
    std::chrono::steady_clock::time_point lastRead{};
};
// index = handle. A port is used by the thread that opened it (a Line window's reader runs
// beside the program's own thread), so the table itself is guarded and its entries never move;
// what one entry holds belongs to that port's thread.
std::vector<std::unique_ptr<Open>> ports;
// Not recursive: entry, addPort and handleHolding take it themselves, so none of them may be
// called while it is held.
std::mutex portsLock;
// One text a thread, so an open that fails on a reader's thread does not overwrite the reason the
// program's own thread is about to read.
thread_local std::string openError;

// The lock covers the lookup alone. The pointer stays good after it because the table holds
// pointers, so its growth moves no entry, and because only the port's own thread closes it. Null
// for a number out of range or a closed handle.
Open* entry(int id) {
    const std::lock_guard lock(portsLock);
    if (id < 0 || static_cast<std::size_t>(id) >= ports.size()) return nullptr;
    Open* o = ports[static_cast<std::size_t>(id)].get();
    return o && o->port ? o : nullptr;
}

detail::Port* find(int id) {
    Open* o = entry(id);
    return o ? o->port.get() : nullptr;
}

// The device a name leads to, links followed; "sim" and a name that leads nowhere as they are.
std::string resolvedName(const std::string& device) {
    if (device == "sim") return device;
    std::error_code ec;
    const std::filesystem::path real = std::filesystem::canonical(device, ec);
    return ec ? device : real.string();
}

// A handle for the opened port, unless another handle holds the same device already.
int addPort(std::unique_ptr<detail::Port> port, const std::string& device) {
    // Resolved before the lock is taken, so that a file-system lookup does not hold up other
    // threads.
    const std::string resolved = resolvedName(device);
    const std::lock_guard lock(portsLock);
    // openDevice has looked already, but it let go of the lock while it opened the port, and
    // another thread may have registered the same device meanwhile. Checking and adding under one
    // lock settles which of the two keeps it.
    for (const auto& o : ports)
        if (o && o->port && o->resolved == resolved) {
            port->close();
            openError = "the device is open already";
            return openInUse;
        }
    // The lowest free number is taken: with 0 and 2 open and 1 closed, the new handle is 1, and
    // the table grows only when no entry is free.
    std::size_t id = 0;
    while (id < ports.size() && ports[id] && ports[id]->port) ++id;
    if (id == ports.size()) ports.emplace_back();
    ports[id] = std::make_unique<Open>(Open{std::move(port), device, resolved});
    return static_cast<int>(id);
}

int handleHolding(const std::string& device) {
    const std::string resolved = resolvedName(device);
    const std::lock_guard lock(portsLock);
    for (std::size_t id = 0; id < ports.size(); ++id)
        if (ports[id] && ports[id]->port && ports[id]->resolved == resolved) return static_cast<int>(id);
    return -1;
}

bool deviceOpen(const std::string& device) { return handleHolding(device) >= 0; }

// 0..3 for "COM1".."COM4" in either case, -1 otherwise.
int portIndex(std::string_view name) {
    if (name.size() != 4) return -1;
    for (std::size_t i = 0; i < 3; ++i)
        if (std::toupper(static_cast<unsigned char>(name[i])) != "COM"[i]) return -1;
    if (name[3] < '1' || name[3] >= '1' + portCount) return -1;
    return name[3] - '1';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// The whole text must be the number, blanks around it aside: " 8 " gives 8, while "8x" and an
// empty field fail. A minus sign is accepted, so the callers check the range.
bool parseNumber(std::string_view s, int& out) {
    s = trim(s);
    if (s.empty()) return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && end == s.data() + s.size();
}

}  // namespace

int openComm(std::string_view name, int receiveQueue, int transmitQueue) {
    openError.clear();
    const int index = portIndex(name);
    if (index < 0) {
        openError = "no such port";
        return openBadName;
    }
    if (std::string problem = portProblem(index); !problem.empty()) {
        openError = std::move(problem);
        return openFailed;
    }
    return openDevice(portDevice(index), receiveQueue, transmitQueue);
}

std::string deviceOf(std::string_view port) {
    const int index = portIndex(port);
    return index < 0 ? std::string(port) : portDevice(index);
}

int openDevice(const std::string& device, int receiveQueue, int transmitQueue) {
    (void)transmitQueue;  // writes are handed to the device at once; nothing waits in a queue
    openError.clear();
    // Spares opening a device that this process holds already; addPort makes the binding check
    // afterwards.
    if (deviceOpen(device)) {
        openError = "the device is open already";
        return openInUse;
    }
    int error = openFailed;
    auto port = device == "sim" ? detail::openSimPort(error)
                                : detail::openSerialPort(device, receiveQueue, error, openError);
    if (!port) return error;
    return addPort(std::move(port), device);
}

// Works on a local Dcb and copies it out only after the last check, which keeps the caller's dcb
// unchanged on failure. "COM2:19200,o,7,2" gives port 1, 19200 baud, parity 'o', 7 data bits and 2
// stop bits.
int buildCommDcb(std::string_view text, Dcb& dcb) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) return -1;
    const int index = portIndex(trim(text.substr(0, colon)));
    if (index < 0) return -1;
    std::string_view fields[4];
    std::string_view rest = text.substr(colon + 1);
    for (int i = 0; i < 4; ++i) {
        const std::size_t comma = rest.find(',');
        // A comma must follow each of the first three fields and none may follow the fourth, so
        // both a missing and a surplus field are refused.
        if ((comma == std::string_view::npos) != (i == 3)) return -1;
        fields[i] = trim(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    }
    Dcb parsed;
    parsed.port = index;
    if (!parseNumber(fields[0], parsed.baudRate) || parsed.baudRate <= 0) return -1;
    if (fields[1].size() != 1) return -1;
    parsed.parity = static_cast<char>(std::tolower(static_cast<unsigned char>(fields[1][0])));
    if (std::string_view("neoms").find(parsed.parity) == std::string_view::npos) return -1;
    if (!parseNumber(fields[2], parsed.dataBits) || parsed.dataBits < 5 || parsed.dataBits > 8) return -1;
    if (!parseNumber(fields[3], parsed.stopBits) || (parsed.stopBits != 1 && parsed.stopBits != 2)) return -1;
    dcb = parsed;
    return 0;
}

int setCommState(int id, const Dcb& dcb) {
    detail::Port* p = find(id);
    if (!p) return -1;
    // The index is translated before the device sees it, so lineRate also reports 38400 and not
    // the index.
    const int baud = dcb.baudRate == baud38400Index ? 38400 : dcb.baudRate;
    if (baud <= 0) return -1;
    if (!p->apply({baud, dcb.parity, dcb.dataBits, dcb.stopBits})) return -1;
    // Reached only once the port has taken the settings; after a refusal lineRate still gives the
    // earlier rate.
    entry(id)->baudRate = baud;
    return 0;
}

int lineRate(int id) {
    const Open* o = entry(id);
    return o ? o->baudRate : 0;
}

int flushComm(int id, Queue queue) {
    detail::Port* p = find(id);
    return p && p->flush(queue) ? 0 : -1;
}

int writeComm(int id, const std::uint8_t* bytes, int count) {
    detail::Port* p = find(id);
    if (!p || count < 0) return -1;
    return count == 0 ? 0 : p->write(bytes, count);
}

int readComm(int id, std::uint8_t* out, int max) {
    Open* o = entry(id);
    if (!o || max < 0) return -1;
    // Stamped before the read and even when nothing has arrived, because waitBatch counts its
    // interval from here.
    o->lastRead = std::chrono::steady_clock::now();
    return max == 0 ? 0 : o->port->read(out, max);
}

int readCommUntil(int id, std::uint8_t* out, int max, std::uint8_t last) {
    Open* o = entry(id);
    if (!o || max < 0) return -1;
    o->lastRead = std::chrono::steady_clock::now();
    return max == 0 ? 0 : o->port->readUntil(out, max, last);
}

std::string lastOpenError() { return openError; }

bool waitReadable(int id, std::uint32_t timeoutMs) {
    detail::Port* p = find(id);
    return p && !stopRequested() && p->waitReadable(timeoutMs);
}

bool waitBatch(int id, std::uint32_t ms) {
    Open* o = entry(id);
    if (!o) return false;
    // The deadline runs from the last read, not from this call: with ms 15 and a read 9 ms ago it
    // sleeps about 6 ms, so time spent on the bytes does not lengthen the interval. When a stop
    // ends the sleep, nothing is taken in.
    if (!detail::sleepUntilUnlessStopped(o->lastRead + std::chrono::milliseconds(ms))) return false;
    return o->port->takeIn();
}

bool lockLeftByEndedProcess(int id) {
    detail::Port* p = find(id);
    return p && p->lockWasLeft();
}

unsigned getCommError(int id) {
    detail::Port* p = find(id);
    return p ? p->takeErrors() : 0;
}

bool deviceGone(int id) {
    detail::Port* p = find(id);
    return p && p->gone();
}

int escapeCommFunction(int id, Escape function) {
    detail::Port* p = find(id);
    if (!p) return -1;
    if (function != Escape::SetDtr && function != Escape::ClrDtr) return -1;
    return p->setDtr(function == Escape::SetDtr) ? 0 : -1;
}

bool enableCommNotification(int id, std::nullptr_t) { return find(id) != nullptr; }

int closeComm(int id) {
    Open* o = entry(id);
    if (!o) return -1;
    // Closed while the entry still names the device, so another thread that opens it meanwhile
    // gets openInUse until the entry is cleared below.
    o->port->close();
    // Declared before the lock and therefore destroyed after its release: the port object goes
    // without holding up the other threads. The move itself needs the lock, since addPort and
    // handleHolding read every entry's port.
    std::unique_ptr<detail::Port> closed;
    const std::lock_guard lock(portsLock);
    closed = std::move(o->port);
    *o = Open{};
    return 0;
}

bool isOpen(int id) { return find(id) != nullptr; }

int handleOfDevice(const std::string& device) { return handleHolding(device); }

std::string openedDevice(int id) {
    const Open* o = entry(id);
    return o ? o->device : std::string{};
}

}  // namespace comm
