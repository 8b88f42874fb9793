// Library files: the signature check on the first bytes, and loading a whole file with its
// length put into bytes 18 and 19. Covers files at the limits of the 16-bit length, short files,
// and paths that are no regular file; the dialogs that use these are in the scenarios.
#include "flash/library_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/platform.h"
#include "support/temp_dir.h"

namespace vorn {
namespace {

using Bytes = std::vector<std::uint8_t>;

// signature "DORV SYS VORN", its zero, bytes 14..16, code, bytes 18..21, then the description
Bytes header(std::uint8_t code, const std::string& description, std::uint8_t byte13 = 0) {
    Bytes b{'D', 'O', 'R',    'V',  ' ',  'S',  'Y',  'S',  ' ',  'V',  'O',
            'R', 'N', byte13, 0xEE, 0xFF, 0x01, code, 0xAA, 0xBB, 0x02, 0x03};
    for (char c : description) b.push_back(static_cast<std::uint8_t>(c));
    b.resize(64, 0);
    return b;
}

void writeFile(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(LibrarySignature, ZeroTerminatedSignatureAtTheStart) {
    Bytes fullDescription = header(7, std::string(42, 'D'));
    Bytes noDescription = header(7, "");
    Bytes byte13Set = header(7, "x", ' ');
    const Bytes full = header(9, "");
    Bytes shortFile(full.begin(), full.begin() + 14);
    Bytes tooShort(shortFile.begin(), shortFile.begin() + 13);
    Bytes lowerCase = header(7, "x");
    lowerCase[0] = 'd';
    // bytes | code found (-1: not a library) | description
    const struct {
        const char* name;
        Bytes bytes;
        int code;
        std::string description;
    } cases[] = {
        {"a library", header(0x2A, "Demo library"), 0x2A, "Demo library"},
        {"42 characters, no terminator", fullDescription, 7, std::string(42, 'D')},
        {"no description", noDescription, 7, ""},
        {"14 bytes: the signature and its zero", shortFile, 0, ""},
        {"13 bytes", tooShort, -1, ""},
        {"byte 13 not zero", byte13Set, -1, ""},
        {"another signature", lowerCase, -1, ""},
        {"empty", {}, -1, ""},
    };
    for (const auto& c : cases) {
        const auto found = checkLibrarySignature(c.bytes);
        ASSERT_EQ(found.has_value(), c.code >= 0) << c.name;
        if (!found) continue;
        EXPECT_EQ(found->libraryCode, c.code) << c.name;
        EXPECT_EQ(found->description, c.description) << c.name;
    }
}

class LibraryFileTest : public ::testing::Test {
protected:
    // The file is refused as that result, and the library stays as it was.
    static void expectRefused(const char* path, LibraryLoad result) {
        LoadedLibrary library;
        library.path = "before.lib";
        EXPECT_EQ(loadLibraryFile(path, library), result) << path;
        EXPECT_FALSE(library.loaded) << path;
        EXPECT_EQ(library.path, "before.lib") << path;
        // The hook's check of the selection agrees, but for a library that is only too long.
        EXPECT_EQ(examineLibraryFile(path).has_value(), result == LibraryLoad::tooLarge) << path;
    }
    testing_support::TempDir dir;
};

TEST_F(LibraryFileTest, LoadPutsTheLengthIntoBytes18And19) {
    // file length | bytes 18 and 19 of the image
    const std::pair<std::size_t, Bytes> cases[] = {
        {1000, {0xE8, 0x03}}, {0x1234, {0x34, 0x12}}, {65'535, {0xFF, 0xFF}}, {64, {0x40, 0x00}}};
    for (const auto& [size, lengthBytes] : cases) {
        Bytes file = header(0x2A, "Demo library");
        file.resize(size, 0x5A);
        writeFile("demo.lib", file);
        LoadedLibrary library;
        ASSERT_EQ(loadLibraryFile("demo.lib", library), LibraryLoad::ok) << size;
        EXPECT_TRUE(library.loaded);
        EXPECT_EQ(library.path, "demo.lib");
        EXPECT_EQ(library.libraryCode, 0x2A);
        EXPECT_EQ(library.description, "Demo library");
        EXPECT_EQ(library.length, size);
        Bytes expected = file;
        expected[18] = lengthBytes[0];
        expected[19] = lengthBytes[1];
        EXPECT_EQ(library.image, expected) << size;
    }
}

TEST_F(LibraryFileTest, AFileShorterThan20BytesKeepsWhatItHas) {
    // the signature, its zero and bytes 14..18: only byte 18 exists to take the length
    const Bytes full = header(1, "");
    Bytes file(full.begin(), full.begin() + 19);
    writeFile("short.lib", file);
    LoadedLibrary library;
    ASSERT_EQ(loadLibraryFile("short.lib", library), LibraryLoad::ok);
    file[18] = 19;
    EXPECT_EQ(library.image, file);
    EXPECT_EQ(library.length, 19);
}

TEST_F(LibraryFileTest, RefusedFilesLeaveTheLibraryAsItWas) {
    Bytes big = header(1, "big");
    big.resize(65'536);
    writeFile("big.lib", big);
    writeFile("notes.txt", {'H', 'i'});
    ASSERT_TRUE(std::filesystem::create_directory("folder.lib"));
    // path | result
    const std::pair<const char*, LibraryLoad> cases[] = {
        {"big.lib", LibraryLoad::tooLarge},
        {"notes.txt", LibraryLoad::notLibrary},
        {"missing.lib", LibraryLoad::cannotRead},
        {"folder.lib", LibraryLoad::cannotRead},
        {"", LibraryLoad::cannotRead},
    };
    for (const auto& [path, result] : cases) expectRefused(path, result);
}

TEST_F(LibraryFileTest, AFifoIsRefusedWithoutBlocking) {
    SKIP_ON_WINDOWS(testing_support::noFifos);
    ASSERT_TRUE(testing_support::makeFifo("pipe.lib"));
    expectRefused("pipe.lib", LibraryLoad::cannotRead);
}

}  // namespace
}  // namespace vorn
