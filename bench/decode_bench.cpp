// vornlink decode, the whole process, beside xxd on the same file: 100 MB of 16-byte frames
// (four receive frames STX, a two-letter constant, five elements as hex digits, ETX and an
// ASCII SUM 1) as a .bin capture printed as text, the same traffic as a .csv of 60-byte chunks
// with times, 20 MB of it as --json, and the worst case found: 1 MB of STX against 64 frames
// that begin with STX, double STX and carry 255 raw elements (they differ in their last byte
// only, so each position tries all of them). Printed for each: the wall time, MB/s of capture,
// the output's size against the input and the peak resident memory of the process.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "document/frame_file.h"
#include "frames/frame_encoder.h"
#include "support/child_process.h"
#include "support/frame_defs.h"
#include "support/temp_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace testing_support;

constexpr std::uint8_t STX = 0x02, ETX = 0x03;

struct Run {
    bool ok = false;
    double seconds = 0;
    long peakKiB = 0;
    long long outputBytes = 0;
};

// Runs the program with its standard output into a file (its size is the output's), waits for
// its end and takes its peak resident memory from the kernel.
Run run(const std::vector<std::string>& args) {
    Run r;
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = spawnWatched(args[0].c_str(), args, ChildFiles{-1, "out.txt", "", {}});
    int status = 0;
    rusage usage{};
    r.ok =
        pid > 0 && ::wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    r.peakKiB = usage.ru_maxrss;
    if (std::FILE* f = std::fopen("out.txt", "rb")) {
        std::fseek(f, 0, SEEK_END);
        r.outputBytes = std::ftell(f);
        std::fclose(f);
    }
    std::remove("out.txt");
    return r;
}

bool report(const char* label, std::size_t inputBytes, std::vector<std::string> args) {
    const Run r = run(args);
    const double mb = static_cast<double>(inputBytes) / 1e6;
    std::printf("%-34s %s %7.2f s %8.1f MB/s  output %5.1f x input  peak %6.1f MiB\n", label,
                r.ok ? "ok    " : "FAILED", r.seconds, mb / r.seconds,
                static_cast<double>(r.outputBytes) / static_cast<double>(inputBytes),
                static_cast<double>(r.peakKiB) / 1024.0);
    return r.ok;
}

bool writeFile(const char* path, const std::string& text) {
    std::FILE* f = std::fopen(path, "wb");
    const bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return f && std::fclose(f) == 0 && ok;
}

std::string asText(const Bytes& b) { return std::string(b.begin(), b.end()); }

// Four 16-byte receive frames; the traffic cycles through them.
vorn::FrameFileImage sixteenByteFrames() {
    vorn::FrameFileImage doc = documentOf({});
    const char* letters[] = {"RA", "RB", "RC", "RD"};
    for (int k = 0; k < 4; ++k)
        doc.frames[k] =
            frameRecord("F" + std::to_string(k), 2, {STX}, {ascii(letters[k]), convertArray("D", 5)},
                        {ETX, vorn::bccMarker}, Check{BccRule::sum1});
    return doc;
}

Bytes traffic(const vorn::FrameFileImage& doc, std::size_t size) {
    std::vector<Bytes> frames;
    for (int k = 0; k < 4; ++k)
        frames.push_back(vorn::frames::encodeFrame(*vorn::frames::frameWire(doc.frames[k], k), {}));
    Bytes out;
    out.reserve(size);
    for (std::size_t n = 0; out.size() < size; ++n)
        out.insert(out.end(), frames[n % 4].begin(), frames[n % 4].end());
    out.resize(size);
    return out;
}

// The capture as the monitors' .csv holds it: chunks of 60 bytes, a millisecond apart.
std::string timesCsv(const Bytes& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out = "ms,offset,count,hex\n";
    for (std::size_t at = 0; at < bytes.size(); at += 60) {
        const std::size_t n = std::min<std::size_t>(60, bytes.size() - at);
        out += std::to_string(at / 60) + "," + std::to_string(at) + "," + std::to_string(n) + ",";
        for (std::size_t k = at; k < at + n; ++k) {
            out += digits[bytes[k] >> 4];
            out += digits[bytes[k] & 15];
        }
        out += '\n';
    }
    return out;
}

vorn::FrameFileImage stxFloodFrames() {
    vorn::FrameFileImage doc = documentOf({});
    const Check stxDoubled{.rule = BccRule::sum1, .controlChar = vorn::doubledControlChar(STX)};
    for (int k = 0; k < vorn::frameCountMax; ++k)
        doc.frames[k] = frameRecord("S" + std::to_string(k), 2, {STX}, {rawArray("D", 255)},
                                    {ETX, static_cast<std::uint8_t>(0x40 + k)}, stxDoubled);
    return doc;
}

constexpr std::size_t bigBytes = 100'000'000, jsonBytes = 20'000'000, floodBytes = 1'000'000;

bool writeFiles() {
    const vorn::FrameFileImage doc = sixteenByteFrames();
    const vorn::FrameFileImage flood = stxFloodFrames();
    if (!vorn::saveFrameFile("sixteen.frm", doc, 0) || !vorn::saveFrameFile("flood.frm", flood, 0))
        return false;
    const Bytes big = traffic(doc, bigBytes);
    const Bytes json(big.begin(), big.begin() + jsonBytes);
    return writeFile("big.bin", asText(big)) && writeFile("big.csv", timesCsv(big)) &&
           writeFile("json.bin", asText(json)) && writeFile("flood.bin", std::string(floodBytes, STX));
}

// The documents and captures, written by a child process, so that the memory they take is never
// this process's: a program started from here would count it in its peak (the kernel keeps the
// high-water mark of the memory a program was started from).
bool writeInputs() {
    const pid_t pid = fork();
    if (pid == 0) _exit(writeFiles() ? 0 : 1);
    int status = 0;
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

// With a folder given, only the inputs are written there (for a profiler to run on).
int main(int argc, char** argv) {
    if (argc == 2) return chdir(argv[1]) == 0 && writeFiles() ? 0 : 1;
    TempDir dir;
    if (!writeInputs()) return 1;
    const std::string vornlink = VORNLINK_PATH;
    bool ok = report("xxd, 100 MB", bigBytes, {"xxd", "big.bin"});
    ok = report("decode .bin, 100 MB of 16-byte frames", bigBytes,
                {vornlink, "decode", "big.bin", "--frames", "sixteen.frm"}) &&
         ok;
    ok = report("decode .csv, the same with times", bigBytes,
                {vornlink, "decode", "big.csv", "--frames", "sixteen.frm"}) &&
         ok;
    ok = report("xxd, 20 MB", jsonBytes, {"xxd", "json.bin"}) && ok;
    ok = report("decode --json, 20 MB", jsonBytes,
                {vornlink, "decode", "json.bin", "--frames", "sixteen.frm", "--json"}) &&
         ok;
    ok = report("decode, 1 MB of STX, 64 frames", floodBytes,
                {vornlink, "decode", "flood.bin", "--frames", "flood.frm"}) &&
         ok;
    std::printf("goals: text >= 50 MB/s, --json >= 8 MB/s, the STX flood >= 5 MB/s, peak < 64 MiB\n");
    return ok ? 0 : 1;
}
