// cwd and the file statements: write-file, expect-file, expect-bytes, expect-file-size,
// expect-no-file. Paths are taken relative to the current directory, as the program takes them.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>

#include "scenario/runner.h"

namespace scenario {
namespace {

std::optional<std::vector<std::uint8_t>> readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Long contents are shown from a little before their first difference.
std::string excerpt(const std::vector<std::uint8_t>& bytes, std::size_t from) {
    constexpr std::size_t shown = 32;
    if (bytes.size() <= shown) return hexText(bytes);
    from = std::min(from, bytes.size());
    const std::size_t first = from > 4 ? from - 4 : 0;
    const std::size_t last = std::min(bytes.size(), first + shown);
    std::string out = first ? "... " : "";
    out += hexText(std::vector<std::uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(first),
                                             bytes.begin() + static_cast<std::ptrdiff_t>(last)));
    return out + (last < bytes.size() ? " ..." : "");
}

std::size_t firstDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t k = 0; k < n; ++k)
        if (a[k] != b[k]) return k;
    return n;
}

// write-file with a size: the data, then each further byte the low eight bits of its offset,
// so that a byte out of place shows; a size below the data's cuts it.
std::vector<std::uint8_t> fileContent(std::vector<std::uint8_t> data, std::int64_t size) {
    if (size < 0) return data;
    const auto n = static_cast<std::size_t>(size);
    const std::size_t given = std::min(n, data.size());
    data.resize(n);
    for (std::size_t k = given; k < n; ++k) data[k] = static_cast<std::uint8_t>(k & 0xFF);
    return data;
}

std::string sizeText(std::size_t n) { return std::to_string(n) + (n == 1 ? " byte" : " bytes"); }

}  // namespace

void Runner::changeDirectory(const Statement& st) {
    std::filesystem::path dir(st.strings[0]);
    if (dir.is_relative()) dir = options_.scriptFolder / dir;
    std::error_code ec;
    std::filesystem::current_path(dir, ec);
    if (ec) throw Abort(st.line, "cannot change into " + dir.string() + ": " + ec.message());
}

void Runner::execFileStep(const Statement& st) {
    const std::string& path = st.strings[0];
    if (st.op == Op::WriteFile) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        const std::vector<std::uint8_t> bytes = fileContent(st.bytes, st.numbers[0]);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) failAction(st, "cannot write " + path);
        return;
    }
    const auto content = readAll(path);
    if (st.op == Op::ExpectNoFile) {
        if (!content && !std::filesystem::exists(path)) return pass();
        return fail(st, "no file " + path, content ? "a file of " + sizeText(content->size()) : "it exists");
    }
    if (!content) return fail(st, "the file " + path, "no such file");
    switch (st.op) {
    case Op::ExpectFile: {
        if (*content == st.bytes) return pass();
        const std::size_t at = firstDifference(*content, st.bytes);
        return fail(st, sizeText(st.bytes.size()) + ": " + excerpt(st.bytes, at),
                    sizeText(content->size()) + ": " + excerpt(*content, at) +
                        " (first difference at offset " + std::to_string(at) + ")");
    }
    case Op::ExpectBytes: {
        const auto offset = static_cast<std::size_t>(st.numbers[0]);
        const std::size_t end = offset + st.bytes.size();
        if (end > content->size())
            return fail(st, hexText(st.bytes) + " at offset " + std::to_string(offset),
                        "the file has only " + sizeText(content->size()));
        const std::vector<std::uint8_t> actual(content->begin() + static_cast<std::ptrdiff_t>(offset),
                                               content->begin() + static_cast<std::ptrdiff_t>(end));
        if (actual == st.bytes) return pass();
        return fail(st, hexText(st.bytes), hexText(actual));
    }
    case Op::ExpectFileSize:
        if (content->size() == static_cast<std::size_t>(st.numbers[0])) return pass();
        return fail(st, sizeText(static_cast<std::size_t>(st.numbers[0])), sizeText(content->size()));
    default:
        return;
    }
}

}  // namespace scenario
