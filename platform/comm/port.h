// The two kinds of port behind a handle: a serial device (platform/comm/qt, or none in a build
// without Qt: platform/comm/no_serial), and the in-process rack; the names of COM1..COM4.
// Internal to platform/comm.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/comm/comm.h"

namespace comm::detail {

struct Settings {
    int baudRate;
    char parity;
    int dataBits;
    int stopBits;
};

class Port {
public:
    virtual ~Port() = default;
    virtual bool apply(const Settings& s) = 0;
    virtual bool flush(Queue q) = 0;
    virtual int write(const std::uint8_t* bytes, int count) = 0;
    virtual int read(std::uint8_t* out, int max) = 0;
    virtual int readUntil(std::uint8_t* out, int max, std::uint8_t last) = 0;
    virtual bool waitReadable(std::uint32_t timeoutMs) = 0;
    // Takes in what has arrived, without waiting; true when a byte can be read.
    virtual bool takeIn() = 0;
    virtual unsigned takeErrors() = 0;
    virtual bool gone() const = 0;
    virtual bool setDtr(bool on) = 0;
    virtual void close() = 0;
    // Whether the device's lock was left by a process that ended holding it.
    virtual bool lockWasLeft() const { return false; }
};

// The read end of the pipe that requestStop() writes to, for a wait on a descriptor to watch
// beside its device (-1 where there is none: Windows); stopEvent() is its Windows event.
int stopWakeDescriptor();
// sleepUnlessStopped up to a point of time; false when the stop ended it.
bool sleepUntilUnlessStopped(std::chrono::steady_clock::time_point until);
void* stopEvent();
// A lock file of an open device, kept where releaseLocksNow() finds it without allocating:
// noteLockFile gives a slot (-1 when all are taken), forgetLockFile frees it once the device
// has released its lock itself.
int noteLockFile(const std::string& path);
void forgetLockFile(int slot);

// Opens the device; on failure returns nullptr, sets error to an open result below 0 and reason
// to the system's words for it.
std::unique_ptr<Port> openSerialPort(const std::string& device, int receiveQueue, int& error,
                                     std::string& reason);
std::unique_ptr<Port> openSimPort(int& error);

// Whether an index names one of COM1..COM4 (0 for COM1), and that port's name.
bool validIndex(int index);
std::string portName(int index);

}  // namespace comm::detail
