// The two kinds of port behind a handle: a serial device (platform/comm/qt, or none in a build
// without Qt: platform/comm/no_serial), and the in-process rack; the names of COM1..COM4.
// Internal to platform/comm.
#pragma once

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
};

// Opens the device; on failure returns nullptr, sets error to an open result below 0 and reason
// to the system's words for it.
std::unique_ptr<Port> openSerialPort(const std::string& device, int receiveQueue, int& error,
                                     std::string& reason);
std::unique_ptr<Port> openSimPort(int& error);

// Whether an index names one of COM1..COM4 (0 for COM1), and that port's name.
bool validIndex(int index);
std::string portName(int index);

}  // namespace comm::detail
