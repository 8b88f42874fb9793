// cwd and the file statements: write-file, expect-file, expect-bytes, expect-file-size,
// expect-file-text, expect-no-file. Paths are taken relative to the current directory, as the program takes
// them.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>

#include "scenario/runner.h"

namespace scenario {
namespace {

// Carries out the steps that change directory, write a file or compare one with what the script
// expects. The checks read the whole file in binary through fileOf, which reports a missing file
// itself, so its callers just return. Otherwise a check ends in one pass or one fail, with both
// sides rendered as text for the message. The writing and directory steps count no pass. Relative
// file paths depend on the process's current directory, so an earlier cwd affects every later file
// step.
std::optional<std::vector<std::uint8_t>> readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Long contents are shown from a little before their first difference.
std::string excerpt(const std::vector<std::uint8_t>& bytes, std::size_t from) {
    constexpr std::size_t shown = 32;
    if (bytes.size() <= shown) return hexText(bytes);
    // The difference may lie at the very end, when one content is a prefix of the other.
    from = std::min(from, bytes.size());
    // Four bytes of context precede the difference. With 100 bytes and from = 50 the excerpt
    // covers offsets 46 to 77, with dots on both sides; from = 3 starts at 0 without leading dots.
    const std::size_t first = from > 4 ? from - 4 : 0;
    const std::size_t last = std::min(bytes.size(), first + shown);
    std::string out = first ? "... " : "";
    out += hexText(std::vector<std::uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(first),
                                             bytes.begin() + static_cast<std::ptrdiff_t>(last)));
    return out + (last < bytes.size() ? " ..." : "");
}

// When one content is a prefix of the other, the result is the shorter length. Equal contents give
// their full length, so callers compare for equality first.
std::size_t firstDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t k = 0; k < n; ++k)
        if (a[k] != b[k]) return k;
    return n;
}

// write-file with a size: the data, then each further byte the low eight bits of its offset,
// so that a byte out of place shows; a size below the data's cuts it.
std::vector<std::uint8_t> fileContent(std::vector<std::uint8_t> data, std::optional<int> size) {
    if (!size) return data;
    const auto n = static_cast<std::size_t>(*size);
    // Bytes below this offset come from the script. Three bytes with size 6 are followed by 03 04
    // 05; with size 2 only the first two remain.
    const std::size_t given = std::min(n, data.size());
    data.resize(n);
    for (std::size_t k = given; k < n; ++k) data[k] = static_cast<std::uint8_t>(k & 0xFF);
    return data;
}

std::string sizeText(std::size_t n) { return std::to_string(n) + (n == 1 ? " byte" : " bytes"); }

}  // namespace

void Runner::step(const op::Cwd& s, const Statement& st, Context) {
    std::filesystem::path dir(s.dir);
    // Relative to the script's folder, not the current directory, so two relative cwd statements
    // do not add up.
    if (dir.is_relative()) dir = options_.scriptFolder / dir;
    std::error_code ec;
    std::filesystem::current_path(dir, ec);
    // Stops the run instead of counting a failure, because later relative paths would resolve in
    // the wrong folder.
    if (ec) throw Abort(st.line, "cannot change into " + dir.string() + ": " + ec.message());
}

void Runner::step(const op::WriteFile& s, const Statement& st, Context) {
    // Truncation replaces an existing file, so empty data leaves an empty file.
    std::ofstream out(s.path, std::ios::binary | std::ios::trunc);
    const std::vector<std::uint8_t> bytes = fileContent(s.data, s.size);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in a failed state and the write does nothing, so this test
    // reports that too.
    if (!out) failAction(st, "cannot write " + s.path);
}

void Runner::step(const op::ExpectNoFile& s, const Statement& st, Context) {
    const auto content = readAll(s.path);
    // Being unreadable is not enough: a path that exists but cannot be opened still fails the
    // check.
    if (!content && !std::filesystem::exists(s.path)) return pass();
    fail(st, "no file " + s.path, content ? "a file of " + sizeText(content->size()) : "it exists");
}

std::optional<std::vector<std::uint8_t>> Runner::fileOf(const Statement& st, const std::string& path) {
    auto content = readAll(path);
    if (!content) fail(st, "the file " + path, "no such file");
    return content;
}

void Runner::step(const op::ExpectFile& s, const Statement& st, Context) {
    const auto content = fileOf(st, s.path);
    if (!content) return;
    if (*content == s.data) return pass();
    // The contents differ here, so this is either a differing byte or the end of the shorter one;
    // both excerpts are centred on the same offset.
    const std::size_t at = firstDifference(*content, s.data);
    fail(st, sizeText(s.data.size()) + ": " + excerpt(s.data, at),
         sizeText(content->size()) + ": " + excerpt(*content, at) + " (first difference at offset " +
             std::to_string(at) + ")");
}

void Runner::step(const op::ExpectBytes& s, const Statement& st, Context) {
    const auto content = fileOf(st, s.path);
    if (!content) return;
    const auto offset = static_cast<std::size_t>(s.offset);
    const std::size_t end = offset + s.data.size();
    // Must come before the iterators below are formed. Three bytes at offset 2 need a file of at
    // least 5 bytes; ending exactly at the file's end is allowed.
    if (end > content->size())
        return fail(st, hexText(s.data) + " at offset " + std::to_string(offset),
                    "the file has only " + sizeText(content->size()));
    const std::vector<std::uint8_t> actual(content->begin() + static_cast<std::ptrdiff_t>(offset),
                                           content->begin() + static_cast<std::ptrdiff_t>(end));
    if (actual == s.data) return pass();
    fail(st, hexText(s.data), hexText(actual));
}

void Runner::step(const op::ExpectFileSize& s, const Statement& st, Context) {
    const auto content = fileOf(st, s.path);
    if (!content) return;
    const auto size = static_cast<std::size_t>(s.size);
    if (content->size() == size) return pass();
    fail(st, sizeText(size), sizeText(content->size()));
}

void Runner::step(const op::ExpectFileText& s, const Statement& st, Context) {
    const auto content = fileOf(st, s.path);
    if (!content) return;
    // The bytes were read in binary, so CR LF and LF count as different text.
    const std::string actual(content->begin(), content->end());
    if (actual == s.text) return pass();
    fail(st, scriptText(s.text), scriptText(actual));
}

}  // namespace scenario
