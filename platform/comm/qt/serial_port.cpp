// A serial device through QSerialPort, used without an event loop: bytes are pulled in with
// waitForReadyRead, which blocks on the device with almost no CPU.
#include <QCoreApplication>
#include <QPointer>
#include <QSerialPort>
#include <QSocketNotifier>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>

#include "platform/comm/port.h"
#include "platform/comm/qt/core_application.h"
#include "platform/comm/qt/device_lock.h"
#include "platform/system/system.h"

#ifndef _WIN32
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace comm::detail {
namespace {

// A pseudo-terminal is a terminal without modem lines: asking for them fails with ENOTTY
// (or EINVAL on some kernels), while a real serial device answers.
bool isPseudoTerminal([[maybe_unused]] qintptr fd) {
#ifdef _WIN32
    return false;
#else
    int lines = 0;
    if (fd < 0 || !isatty(static_cast<int>(fd))) return false;
    if (ioctl(static_cast<int>(fd), TIOCMGET, &lines) == 0) return false;
    return errno == ENOTTY || errno == EINVAL;
#endif
}

QSerialPort::Parity parityOf(char letter) {
    if (letter == 'e') return QSerialPort::EvenParity;
    if (letter == 'o') return QSerialPort::OddParity;
    if (letter == 'm') return QSerialPort::MarkParity;
    if (letter == 's') return QSerialPort::SpaceParity;
    return QSerialPort::NoParity;
}

// A peer that has gone away makes every wait fail at once; this pause keeps such a port from
// spinning a core while the caller's time limit runs out.
constexpr std::uint32_t deadPortPauseMs = 5;

class SerialPort final : public Port {
public:
    QSerialPort qt;

    // Set once the device is open: whether it is a pseudo-terminal.
    void markPty(bool pty) { pty_ = pty; }

    bool apply(const Settings& s) override {
        const bool ok =
            accepted(qt.setBaudRate(s.baudRate)) &&
            accepted(qt.setDataBits(static_cast<QSerialPort::DataBits>(s.dataBits))) &&
            accepted(qt.setParity(parityOf(s.parity))) &&
            accepted(qt.setStopBits(s.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop)) &&
            accepted(qt.setFlowControl(QSerialPort::NoFlowControl));
        return ok;
    }

    bool flush(Queue q) override {
        const bool ok = qt.clear(q == Queue::Receive ? QSerialPort::Input : QSerialPort::Output);
        if (!ok) qt.clearError();
        return ok;
    }

    int write(const std::uint8_t* bytes, int count) override {
        const qint64 n = qt.write(reinterpret_cast<const char*>(bytes), count);
        if (n < 0) {
            noteError();
            return 0;
        }
        qt.flush();  // hand the bytes to the device now, not at the next event loop pass
        return static_cast<int>(n);
    }

    int read(std::uint8_t* out, int max) override {
        if (!arrived()) return 0;
        return taken(qt.read(reinterpret_cast<char*>(out), max));
    }

    int readUntil(std::uint8_t* out, int max, std::uint8_t last) override {
        if (!arrived()) return 0;
        // What has arrived is in Qt's buffer now: look for the end in it, take no more.
        const QByteArray head = qt.peek(max);
        const qsizetype end = head.indexOf(static_cast<char>(last));
        return taken(qt.read(reinterpret_cast<char*>(out), end < 0 ? head.size() : end + 1));
    }

    bool waitReadable(std::uint32_t timeoutMs) override {
        if (qt.bytesAvailable() > 0) return true;
        if (!deviceOrStop(timeoutMs)) return false;
        if (qt.waitForReadyRead(0)) return true;
        if (noteError()) sleepUnlessStopped(std::min(timeoutMs, deadPortPauseMs));
        return qt.bytesAvailable() > 0;
    }

    // Qt's buffer may hold a byte already (in the editor its event loop reads the device
    // too); the device is asked in any case, so that the batch is all that has arrived.
    bool takeIn() override {
        if (!qt.waitForReadyRead(0)) noteError();
        return qt.bytesAvailable() > 0;
    }

    bool gone() const override { return gone_; }

    unsigned takeErrors() override {
        noteError();
        const unsigned e = errors_;
        errors_ = 0;
        return e;
    }

    bool setDtr(bool on) override {
        if (pty_) return true;
        if (qt.setDataTerminalReady(on)) return true;
        qt.clearError();
        return false;
    }

    void close() override {
        forgetLockFile(lockSlot_);
        lockSlot_ = -1;
        qt.close();
    }

    bool lockWasLeft() const override { return lockLeft_; }
    // The device's lock file, kept for releaseLocksNow() while this port holds it; whether the
    // process that held it before ended without releasing it.
    void holdLock(const std::string& lockFile, bool leftBefore) {
        lockLeft_ = leftBefore;
        if (lockHolder(lockFile) == static_cast<long>(QCoreApplication::applicationPid()))
            lockSlot_ = noteLockFile(lockFile);
    }

    // The editor's event loop need not watch the device: this layer reads it when asked to.
    // QSerialPort turns its watch on again at every read, and left so, every pass of a monitor
    // loop (an event-loop pass each) polled the device and read each byte as it came.
    void unwatch() {
        if (!readWatch_)
            for (QSocketNotifier* n : qt.findChildren<QSocketNotifier*>())
                if (n->type() == QSocketNotifier::Read) readWatch_ = n;
        if (readWatch_ && readWatch_->isEnabled()) readWatch_->setEnabled(false);
    }

private:
    // A pseudo-terminal forces 8 data bits without parity; its refusals count as applied.
    bool accepted(bool ok) {
        if (ok) return true;
        qt.clearError();
        return pty_;
    }

    // Whether a byte waits in Qt's buffer or the device gives one now; a failure is noted.
    bool arrived() {
        const bool any = qt.bytesAvailable() != 0 || qt.waitForReadyRead(0);
        if (!any) noteError();
        return any;
    }

    // The count a read of the device gave, 0 for a failure (noted); turns the watch off again
    // where an event loop would act on it. On a thread whose loop does not run (a reader of its
    // own, vornlink) the watch is left on: nothing polls it there, and turning it off and on at
    // every read woke the thread's event dispatcher twice a read.
    int taken(qint64 n) {
        if (QThread::currentThread()->loopLevel() > 0) unwatch();
        if (n < 0) noteError();
        return n < 0 ? 0 : static_cast<int>(n);
    }

    // Keeps the device's error (Qt's is sticky) and clears it; true for a read or write failure.
    bool noteError() {
        const QSerialPort::SerialPortError e = qt.error();
        if (e == QSerialPort::NoError) return false;
        qt.clearError();
        if (e == QSerialPort::ReadError || e == QSerialPort::ResourceError) {
            errors_ |= errorRead;
            gone_ = true;
            return true;
        }
        if (e == QSerialPort::WriteError) {
            errors_ |= errorWrite;
            gone_ = true;
            return true;
        }
        return false;  // a time-out of a wait is no error of the port
    }

    // Blocks until the device has something (a byte, a hang-up), the time is up (false) or a
    // stop is asked for (false): the device's descriptor is watched beside the stop's pipe.
    bool deviceOrStop(std::uint32_t timeoutMs) {
        const int ms = static_cast<int>(std::min<std::uint32_t>(timeoutMs, 0x7FFFFFFF));  // never -1
#ifdef _WIN32
        // The stop's event cannot be waited for beside Qt's own: the wait goes in slices.
        constexpr int sliceMs = 50;
        for (int left = ms; left >= 0; left -= sliceMs) {
            if (stopRequested()) return false;
            if (qt.waitForReadyRead(std::min(left, sliceMs))) return true;
            if (qt.error() != QSerialPort::NoError && qt.error() != QSerialPort::TimeoutError) return true;
        }
        return false;
#else
        using namespace std::chrono;
        const auto until = steady_clock::now() + milliseconds(ms);
        for (;;) {
            if (stopRequested()) return false;
            pollfd fds[2] = {{static_cast<int>(qt.handle()), POLLIN, 0}, {stopWakeDescriptor(), POLLIN, 0}};
            const auto left = ceil<milliseconds>(until - steady_clock::now()).count();
            const int r = ::poll(fds, 2, static_cast<int>(std::max<long long>(left, 0)));
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) return false;
            if (fds[1].revents != 0) return false;
            return true;
        }
#endif
    }

    QPointer<QSocketNotifier> readWatch_;
    int lockSlot_ = -1;
    bool lockLeft_ = false;
    bool pty_ = false;
    bool gone_ = false;
    unsigned errors_ = 0;
};

}  // namespace

void ensureCoreApplication() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "vorn";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

std::unique_ptr<Port> openSerialPort(const std::string& device, int receiveQueue, int& error,
                                     std::string& reason) {
    ensureCoreApplication();
#ifndef _WIN32
    // A device that is not there is said so as such: Qt takes the lock file first, and a lock
    // that another program holds for the same name would otherwise be given as the reason.
    if (std::error_code ec; !std::filesystem::exists(device, ec)) {
        reason = std::strerror(ENOENT);
        error = openNoDevice;
        return nullptr;
    }
#endif
    // The device is locked as itself: a link to it and its own name take the same lock.
    const std::string resolved = resolvedDevice(device);
    const std::string lockFile = lockFileOf(resolved);
    const std::optional<long> before = lockHolder(lockFile);
    const long self = static_cast<long>(QCoreApplication::applicationPid());
    if (before && *before != self && sys::processRunning(*before)) {
        reason = inUseText(before);
        error = openInUse;
        return nullptr;
    }
    auto port = std::make_unique<SerialPort>();
    port->qt.setPortName(QString::fromStdString(resolved));
    if (!port->qt.open(QIODevice::ReadWrite)) {
        reason = port->qt.errorString().toStdString();
        const std::optional<long> holder = lockHolder(lockFile);
        switch (port->qt.error()) {
        case QSerialPort::PermissionError:
            // The serial library could not take the lock: a process took it meanwhile.
            if (holder && *holder != self && sys::processRunning(*holder)) {
                reason = inUseText(holder);
                error = openInUse;
                break;
            }
            error = openNoDevice;
            break;
        case QSerialPort::DeviceNotFoundError:
            error = openNoDevice;
            break;
        case QSerialPort::OpenError:
            error = openInUse;
            break;
        default:
            error = openFailed;
            break;
        }
        return nullptr;
    }
    port->holdLock(lockFile, before && !sys::processRunning(*before));
    // Another open of the same device under a lock file of another folder or name, or by a
    // program that locks only the descriptor.
    if (!lockDescriptor(port->qt.handle())) {
        port->close();
        reason = inUseText(std::nullopt);
        error = openInUse;
        return nullptr;
    }
    // Bytes beyond the receive queue stay with the device until they are read; none is lost.
    if (receiveQueue > 0) port->qt.setReadBufferSize(receiveQueue);
    port->markPty(isPseudoTerminal(port->qt.handle()));
    port->unwatch();
    return port;
}

}  // namespace comm::detail
