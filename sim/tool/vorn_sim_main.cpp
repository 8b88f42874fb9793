// vorn-sim: a simulated rack of Vorn modules behind a pseudo-terminal (or a serial device),
// served until SIGINT or SIGTERM. POSIX only.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sim/sim.h"

namespace {

constexpr const char* usage =
    "usage: vorn-sim [options]\n"
    "Serves a simulated rack of Vorn modules on a new pseudo-terminal, whose path is printed\n"
    "on the first line of standard output, or on a serial device. Stops on SIGINT or SIGTERM.\n"
    "\n"
    "  --link PATH              also make PATH a symbolic link to the pseudo-terminal\n"
    "                           (an existing symbolic link there is replaced; removed at exit)\n"
    "  --device PATH            serve this serial device instead of a pseudo-terminal\n"
    "  --slots LIST             slots that hold a module, e.g. 0,2,5-7, or none (default 0-11)\n"
    "  --baud N                 line rate in baud (default 38400): the device's speed and the\n"
    "                           rate of --pace\n"
    "  --pace                   line-rate pacing: every character takes 10 bits at the line rate,\n"
    "                           in both directions\n"
    "  --mode-switch N          mode switch of every module: 9 online (default), 0..7 offline\n"
    "  --upper-echo             short positive answers echo the command letter in upper case\n"
    "  --no-answer              answer nothing\n"
    "  --wrong-bcc              answers carry check digits that are off by 0x20\n"
    "  --nak CODE               answer NAK with CODE (two hex digits, e.g. 4B) instead of ACK\n"
    "  --garbage                answer noise that is neither ACK nor NAK, then EOT\n"
    "  --overlong               answers run two characters longer than they announce\n"
    "  --delay MS               start every answer MS milliseconds after its request\n"
    "  --silent-after-block K   leave block requests numbered above K (0..99) unanswered\n"
    "  --library SLOT:FILE      the module in SLOT holds FILE as the library in its flash\n"
    "                           (its code is the file's byte 17)\n"
    "  --os-description SLOT:TEXT  the description of the operating system in SLOT's flash\n"
    "                           (at most 42 characters; default \"Vorn OS Ver 1.00\")\n"
    "  --rx-file SLOT:SIDE:FILE the channel (SIDE 232 or 422) of the module in SLOT has received\n"
    "                           the bytes of FILE; monitor polls hand them out, 60 at most each\n"
    "  --rx-counter SLOT:SIDE:N the channel has received N bytes 00, 01, .. FF, 00, ..\n"
    "  --stream counter|FILE    the module's transmit line: write 00, 01, .. FF, 00, .. without\n"
    "                           end, or the bytes of FILE once, on the pseudo-terminal (or\n"
    "                           device); with --pace at the line rate, and bytes the reader's\n"
    "                           side cannot take in time are lost, as on a real line\n"
    "  --trace                  print every request and answer in hex on standard output\n"
    "  --help                   show this text\n"
    "\n"
    "What a library write stored is printed at exit, one line a slot, and with --trace also as\n"
    "each write completes: \"library slot S: code CC, N bytes, crc32 XXXXXXXX, begins ...\"\n"
    "with the first 32 bytes in hex (bytes 18 and 19 hold the length the editor wrote there).\n";

volatile sig_atomic_t stopRequested = 0;
sigset_t waitMask;  // the signal mask while waiting: the stop signals let through
void onStopSignal(int) { stopRequested = 1; }

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "vorn-sim: %s\n", what.c_str());
    std::exit(2);
}

std::optional<long> number(std::string_view text, int base = 10) {
    long v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, base);
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}

long numberOption(std::string_view option, std::string_view text, long lo, long hi, int base = 10) {
    const auto v = number(text, base);
    if (!v || *v < lo || *v > hi) fail(std::string(option) + ": bad value '" + std::string(text) + "'");
    return *v;
}

// "0,2,5-7" or "none"; every slot not named is empty.
std::vector<bool> parseSlots(std::string_view list) {
    std::vector<bool> present(sim::slotCount, false);
    if (list == "none") return present;
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        const std::string_view item = list.substr(0, comma);
        const std::size_t dash = item.find('-');
        const long first = numberOption("--slots", item.substr(0, dash), 0, sim::slotCount - 1);
        const long last = dash == std::string_view::npos
                              ? first
                              : numberOption("--slots", item.substr(dash + 1), first, sim::slotCount - 1);
        for (long s = first; s <= last; ++s) present[static_cast<std::size_t>(s)] = true;
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
    }
    return present;
}

speed_t speedOf(long baud) {
    switch (baud) {
    case 1200:
        return B1200;
    case 2400:
        return B2400;
    case 4800:
        return B4800;
    case 9600:
        return B9600;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    case 115200:
        return B115200;
    default:
        fail("--baud: no device speed for " + std::to_string(baud));
    }
}

void makeRaw(int fd, std::optional<long> baud) {
    termios t{};
    if (tcgetattr(fd, &t) != 0) fail(std::string("tcgetattr: ") + std::strerror(errno));
    cfmakeraw(&t);
    t.c_cflag |= CLOCAL | CREAD;
    if (baud) {
        cfsetispeed(&t, speedOf(*baud));
        cfsetospeed(&t, speedOf(*baud));
    }
    if (tcsetattr(fd, TCSANOW, &t) != 0) fail(std::string("tcsetattr: ") + std::strerror(errno));
}

void printHex(const char* label, std::span<const std::uint8_t> bytes) {
    std::printf("%s", label);
    for (std::uint8_t b : bytes) std::printf(" %02X", b);
    std::printf("\n");
    std::fflush(stdout);
}

std::vector<std::uint8_t> readFile(std::string_view option, const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) fail(std::string(option) + ": " + path + ": " + std::strerror(errno));
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[4096];
    std::size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    std::fclose(f);
    return bytes;
}

// "SLOT:SIDE:REST" of --rx-file and --rx-counter: the channel's queue and REST.
std::deque<std::uint8_t>& receivedQueue(sim::ModuleRack& rack, std::string_view option, std::string_view text,
                                        std::string_view& rest) {
    const std::size_t first = text.find(':');
    const std::size_t second = first == std::string_view::npos ? first : text.find(':', first + 1);
    if (second == std::string_view::npos) fail(std::string(option) + ": expected SLOT:SIDE:VALUE");
    const long slot = numberOption(option, text.substr(0, first), 0, sim::slotCount - 1);
    const std::string_view side = text.substr(first + 1, second - first - 1);
    if (side != "232" && side != "422") fail(std::string(option) + ": SIDE is 232 or 422");
    rest = text.substr(second + 1);
    return rack.slot(static_cast<int>(slot)).channels[side == "232" ? 0 : 1].received;
}

// The module's transmit line: a counter without end or a file once. With pacing each byte is
// due 10 bits after the one before, on absolute deadlines from the start; what the device
// cannot take when it is due is lost, as a line does not wait for its reader.
struct Stream {
    bool on = false;
    bool counter = false;
    std::vector<std::uint8_t> file;
    std::size_t sent = 0;  // bytes due so far (written or lost)
    std::uint64_t lost = 0;
    sim::TimePoint start{};

    bool done() const { return !on || (!counter && sent >= file.size()); }
    std::uint8_t byteAt(std::size_t k) const { return counter ? static_cast<std::uint8_t>(k) : file[k]; }
    // Bytes due by now, counted from sent.
    std::size_t due(sim::TimePoint now, sim::Clock::duration charTime) const {
        const std::size_t room = counter ? 4096 : file.size() - sent;
        if (charTime == sim::Clock::duration::zero()) return room;
        const auto total = static_cast<std::size_t>((now - start) / charTime);
        return total > sent ? std::min(total - sent, room) : 0;
    }
    sim::TimePoint nextAt(sim::Clock::duration charTime) const {
        return start + charTime * static_cast<long long>(sent + 1);
    }
};

// Writes the stream's due bytes; true when the device wants to be waited for (unpaced and
// full), so that an unpaced stream never spins.
bool writeStream(int fd, Stream& stream, sim::Clock::duration charTime) {
    if (stream.done()) return false;
    const std::size_t n = stream.due(sim::Clock::now(), charTime);
    if (n == 0) return false;
    std::uint8_t chunk[4096];
    for (std::size_t k = 0; k < n; ++k) chunk[k] = stream.byteAt(stream.sent + k);
    const ssize_t w = ::write(fd, chunk, n);
    const std::size_t written = w > 0 ? static_cast<std::size_t>(w) : 0;
    if (charTime == sim::Clock::duration::zero()) {
        stream.sent += written;
        return written < n;
    }
    stream.sent += n;
    stream.lost += n - written;
    return false;
}

// Writes everything, waiting for the device when it cannot take more yet.
bool writeAll(int fd, const std::uint8_t* p, std::size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w > 0) {
            p += w;
            n -= static_cast<std::size_t>(w);
            continue;
        }
        if (w < 0 && errno == EINTR) continue;
        if (w < 0 && errno == EAGAIN) {
            pollfd out{fd, POLLOUT, 0};
            timespec wait{0, 100'000'000};
            ::ppoll(&out, 1, &wait, &waitMask);
            if (stopRequested) return false;
            continue;
        }
        return false;
    }
    return true;
}

// --- The flash: what it holds at the start, and what library writes stored --------------------

// "SLOT:REST" of --library and --os-description.
std::pair<int, std::string> slotAndText(std::string_view option, std::string_view value) {
    const std::size_t colon = value.find(':');
    if (colon == std::string_view::npos) fail(std::string(option) + ": expected SLOT:" + std::string(value));
    const long slot = numberOption(option, value.substr(0, colon), 0, sim::slotCount - 1);
    return {static_cast<int>(slot), std::string(value.substr(colon + 1))};
}

void preloadLibrary(sim::ModuleRack& rack, std::string_view value) {
    const auto [slot, path] = slotAndText("--library", value);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) fail(path + ": " + std::strerror(errno));
    std::vector<std::uint8_t> bytes(65'536);
    const std::size_t n = std::fread(bytes.data(), 1, bytes.size(), f);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) fail(path + ": cannot be read");
    if (n > 65'535) fail(path + ": a library has at most 65,535 bytes");
    bytes.resize(n);
    sim::SlotState& s = rack.slot(slot);
    s.libraryCode = n > 17 ? bytes[17] : 0;
    s.library = std::move(bytes);
}

void presetOsDescription(sim::ModuleRack& rack, std::string_view value) {
    auto [slot, text] = slotAndText("--os-description", value);
    if (text.size() > sim::flash::descriptionSize) fail("--os-description: at most 42 characters");
    rack.slot(slot).osDescription = std::move(text);
}

// The table-driven CRC-32 of zlib and of most checksum tools, so that a stored library can be
// compared with its file by hand.
std::uint32_t crc32(std::span<const std::uint8_t> bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void printLibrary(const sim::ModuleRack& rack, int slot) {
    const sim::SlotState& s = rack.slot(slot);
    std::printf("library slot %d: code %02X, %zu bytes, crc32 %08X, begins", slot, s.libraryCode & 0xFF,
                s.library.size(), crc32(s.library));
    const std::size_t shown = std::min<std::size_t>(s.library.size(), 32);
    for (std::size_t k = 0; k < shown; ++k) std::printf(" %02X", s.library[k]);
    std::printf("\n");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    sim::ModuleRack rack;
    rack.logRequests = false;
    std::string linkPath, devicePath;
    std::optional<long> baud;
    bool trace = false;
    Stream stream;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        const auto value = [&]() -> std::string_view {
            if (i + 1 >= argc) fail(std::string(a) + " needs a value");
            return argv[++i];
        };
        if (a == "--help") {
            std::fputs(usage, stdout);
            return 0;
        }
        if (a == "--link")
            linkPath = value();
        else if (a == "--device")
            devicePath = value();
        else if (a == "--slots") {
            const auto present = parseSlots(value());
            for (int s = 0; s < sim::slotCount; ++s)
                rack.setModulePresent(s, present[static_cast<std::size_t>(s)]);
        } else if (a == "--baud")
            baud = numberOption(a, value(), 1, 4'000'000);
        else if (a == "--pace")
            rack.setPacing(true);
        else if (a == "--mode-switch") {
            const long m = numberOption(a, value(), 0, 9);
            for (int s = 0; s < sim::slotCount; ++s) rack.slot(s).modeSwitch = static_cast<int>(m);
        } else if (a == "--upper-echo")
            rack.upperCaseEcho = true;
        else if (a == "--no-answer")
            rack.faults.noAnswer = true;
        else if (a == "--wrong-bcc")
            rack.faults.wrongBcc = true;
        else if (a == "--nak")
            rack.faults.nakCode = static_cast<int>(numberOption(a, value(), 0, 255, 16));
        else if (a == "--garbage")
            rack.faults.garbage = true;
        else if (a == "--overlong")
            rack.faults.overlong = true;
        else if (a == "--delay")
            rack.faults.delayMs = static_cast<std::uint32_t>(numberOption(a, value(), 0, 600'000));
        else if (a == "--silent-after-block")
            rack.faults.silenceAfterBlock = static_cast<int>(numberOption(a, value(), 0, 99));
        else if (a == "--library")
            preloadLibrary(rack, value());
        else if (a == "--os-description")
            presetOsDescription(rack, value());
        else if (a == "--trace")
            trace = true;
        else if (a == "--rx-file") {
            std::string_view path;
            auto& queue = receivedQueue(rack, a, value(), path);
            const auto bytes = readFile(a, std::string(path));
            queue.insert(queue.end(), bytes.begin(), bytes.end());
        } else if (a == "--rx-counter") {
            std::string_view count;
            auto& queue = receivedQueue(rack, a, value(), count);
            const long n = numberOption(a, count, 0, 100'000'000);
            for (long k = 0; k < n; ++k) queue.push_back(static_cast<std::uint8_t>(k));
        } else if (a == "--stream") {
            const std::string_view what = value();
            stream.on = true;
            stream.counter = what == "counter";
            if (!stream.counter) stream.file = readFile(a, std::string(what));
        } else
            fail("unknown option " + std::string(a) + " (see --help)");
    }
    if (!linkPath.empty() && !devicePath.empty()) fail("--link and --device exclude each other");
    if (baud) rack.setLineRate(static_cast<int>(*baud));

    // The stop signals are let through only while waiting, so none is missed between checks;
    // set up before the path is printed, since a caller may stop us as soon as it has read it.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigprocmask(SIG_BLOCK, &stopSignals, &waitMask);
    sigdelset(&waitMask, SIGINT);
    sigdelset(&waitMask, SIGTERM);
    struct sigaction sa {};
    sa.sa_handler = onStopSignal;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);

    int fd = -1;
    int slaveFd = -1;
    std::string shownPath;
    if (!devicePath.empty()) {
        fd = ::open(devicePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (fd < 0) fail(devicePath + ": " + std::strerror(errno));
        makeRaw(fd, baud.value_or(38400));
        shownPath = devicePath;
    } else {
        fd = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (fd < 0 || ::grantpt(fd) != 0 || ::unlockpt(fd) != 0)
            fail(std::string("pseudo-terminal: ") + std::strerror(errno));
        shownPath = ::ptsname(fd);
        // Holding the terminal side open keeps the line up while the editor closes and reopens
        // it; raw mode from the start so that nothing is echoed or translated.
        slaveFd = ::open(shownPath.c_str(), O_RDWR | O_NOCTTY);
        if (slaveFd < 0) fail(shownPath + ": " + std::strerror(errno));
        makeRaw(slaveFd, std::nullopt);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        if (!linkPath.empty()) {
            struct stat st {};
            if (::lstat(linkPath.c_str(), &st) == 0) {
                if (!S_ISLNK(st.st_mode)) fail(linkPath + " exists and is not a symbolic link");
                ::unlink(linkPath.c_str());
            }
            if (::symlink(shownPath.c_str(), linkPath.c_str()) != 0)
                fail(linkPath + ": " + std::strerror(errno));
        }
    }
    std::printf("%s\n", shownPath.c_str());
    std::fflush(stdout);
    if (trace)
        rack.trace = [](sim::Direction d, std::span<const std::uint8_t> bytes) {
            printHex(d == sim::Direction::Request ? "request" : "answer", bytes);
        };
    std::vector<bool> libraryWritten(sim::slotCount, false);
    rack.libraryStored = [&](int slot) {
        libraryWritten[static_cast<std::size_t>(slot)] = true;
        if (trace) printLibrary(rack, slot);
    };

    // Ten bits a character at the line rate, when paced.
    const auto charTime = rack.pacing() ? std::chrono::duration_cast<sim::Clock::duration>(
                                              std::chrono::nanoseconds(10'000'000'000LL / rack.lineRate()))
                                        : sim::Clock::duration::zero();
    stream.start = sim::Clock::now();
    std::uint8_t buffer[4096];
    while (!stopRequested) {
        sim::TimePoint now = sim::Clock::now();
        const std::size_t due = rack.read(buffer, sizeof buffer, now);
        if (due > 0 && !writeAll(fd, buffer, due)) break;
        const bool streamBlocked = writeStream(fd, stream, charTime);
        // Sleep until the next answer or stream byte is due, a byte comes in, or a stop signal.
        timespec wait{0, 200'000'000};
        std::optional<sim::TimePoint> next = rack.nextByteAt();
        if (!stream.done() && !streamBlocked) {
            const sim::TimePoint streamAt =
                charTime == sim::Clock::duration::zero() ? now : stream.nextAt(charTime);
            next = next ? std::min(*next, streamAt) : streamAt;
        }
        if (next) {
            const auto left = std::max(*next - sim::Clock::now(), sim::Clock::duration::zero());
            const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
            wait = {static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
        }
        pollfd in{fd, static_cast<short>(POLLIN | (streamBlocked ? POLLOUT : 0)), 0};
        const int r = ::ppoll(&in, 1, &wait, &waitMask);
        if (r < 0 && errno != EINTR) fail(std::string("poll: ") + std::strerror(errno));
        if (r <= 0) continue;
        if (in.revents & POLLIN) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            now = sim::Clock::now();
            if (n > 0) rack.receive(std::span(buffer, static_cast<std::size_t>(n)), now);
        } else if (in.revents & (POLLHUP | POLLERR)) {
            // A device that has gone away: wait a little instead of spinning on it.
            timespec pause{0, 50'000'000};
            ::ppoll(nullptr, 0, &pause, &waitMask);
        }
    }

    for (int slot = 0; slot < sim::slotCount; ++slot)
        if (libraryWritten[static_cast<std::size_t>(slot)]) printLibrary(rack, slot);
    if (stream.lost > 0)
        std::fprintf(stderr, "vorn-sim: %llu stream bytes lost (the reader did not keep up)\n",
                     static_cast<unsigned long long>(stream.lost));
    if (!linkPath.empty()) ::unlink(linkPath.c_str());
    if (slaveFd >= 0) ::close(slaveFd);
    ::close(fd);
    return 0;
}
