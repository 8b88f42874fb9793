// The flash path over a real pseudo-terminal with vorn-sim as the module: a library written
// through the Write Library dialog (every request on the line, and what the module says it
// stored), and the flash information of a module whose flash vorn-sim preloaded.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "flash/flash_state.h"
#include "flash/lib_write.h"
#include "flash/library_file.h"
#include "flash/open_library.h"
#include "flash/sys_info.h"
#include "link/connection.h"
#include "resources/lib_write_ids.h"
#include "resources/sys_info_ids.h"
#include "support/link_support.h"
#include "support/platform.h"
#include "support/sim_process.h"
#include "support/temp_dir.h"

namespace vorn {
namespace {

using Bytes = std::vector<std::uint8_t>;

// signature, its zero, three bytes, code 0x2A, bytes 18..21, "Pty library", zeros to byte 63;
// then each byte the low eight bits of its offset
Bytes libraryFile(std::size_t size) {
    Bytes b{'D', 'O', 'R', 'V', ' ', 'S', 'Y', 'S', ' ', 'V', 'O', 'R', 'N', 0, 1, 2, 3, 0x2A, 0, 0, 0, 0};
    for (char c : std::string("Pty library")) b.push_back(static_cast<std::uint8_t>(c));
    b.resize(64, 0);
    while (b.size() < size) b.push_back(static_cast<std::uint8_t>(b.size() & 0xFF));
    return b;
}

void writeFile(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A request as it must appear on the line: STX, the body, its check, ETX.
Bytes request(const std::string& body) {
    unsigned sum = 0;
    for (char c : body) sum += static_cast<unsigned char>(c);
    char check[3];
    std::snprintf(check, sizeof check, "%02X", sum & 0xFF);
    Bytes out{0x02};
    for (char c : body + check) out.push_back(static_cast<std::uint8_t>(c));
    out.push_back(0x03);
    return out;
}

std::uint32_t crc32(const Bytes& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ ((crc & 1u) ? 0xEDB88320u : 0u);
    }
    return ~crc;
}

class FlashPty : public ::testing::Test {
protected:
    void SetUp() override { SKIP_WITHOUT_SERIAL_LINE(); }
    void start(std::vector<std::string> options) {
        ui::headless().reset();
        flashState.reset();
        peer = std::make_unique<testing::SimProcess>(std::move(options));
        testing::mapPorts({peer->path()});
        ASSERT_TRUE(connectCommand(owner.window));
        ASSERT_EQ(peer->requests(1).size(), 1u);  // the connect request
        ui::headless().messages.clear();
    }
    void TearDown() override {
        testing::restorePorts();
        peer.reset();
        flashState.reset();
    }

    // The next trace lines up to count requests, and the library lines among them.
    std::vector<Bytes> requests(std::size_t count, std::vector<std::string>& libraryLines) {
        std::vector<Bytes> out;
        while (out.size() < count) {
            const auto line = peer->nextLine();
            if (!line) break;
            if (line->rfind("library ", 0) == 0) libraryLines.push_back(*line);
            if (auto bytes = vorn::testing::traceRequest(*line)) out.push_back(std::move(*bytes));
        }
        return out;
    }

    testing_support::TempDir dir;
    testing::Owner owner;
    std::unique_ptr<testing::SimProcess> peer;
};

TEST_F(FlashPty, LibraryWriteGoesOverTheLineAndTheModuleStoresTheImage) {
    start({});
    const Bytes file = libraryFile(1000);
    writeFile("pty.lib", file);
    ASSERT_EQ(loadLibraryFile("pty.lib", loadedLibrary), LibraryLoad::ok);
    ui::headless().onDialog("DlgWriteLib", [](ui::Window& d) {
        EXPECT_EQ(ui::getText(d, libwrite::descriptionText), "Pty library");
        ui::user::select(d, libwrite::slotList, 1);
        ui::user::click(d, libwrite::writeButton);
        ui::user::click(d, libwrite::cancelButton);
    });
    EXPECT_EQ(ui::runModal(&owner.window, "DlgWriteLib", DLGPROCLIBWRITE), 1);
    EXPECT_EQ(
        testing::shownMessages(),
        (std::vector<std::pair<std::string, std::string>>{{"Lib file transmission is completed.", "Write"}}));

    std::vector<std::string> stored;
    const std::vector<Bytes> sent = requests(18, stored);
    ASSERT_EQ(sent.size(), 18u);
    // slot "01", area "11", one block of 36 bytes: 32 zero bytes, F3, code 2A, length E8 03
    EXPECT_EQ(sent[0], request("z20111000024" + std::string(64, '0') + "F32AE803"));
    Bytes image = file;
    image[18] = 0xE8;
    image[19] = 0x03;
    for (std::size_t k = 0; k < 17; ++k) {
        const std::size_t at = k * 60;
        const std::size_t n = std::min<std::size_t>(60, 1000 - at);
        char head[16];
        std::snprintf(head, sizeof head, "z20122%s%02X%02X", k < 16 ? "11" : "00", static_cast<unsigned>(k),
                      static_cast<unsigned>(n));
        std::string body = head;
        for (std::size_t i = 0; i < n; ++i) {
            char pair[3];
            std::snprintf(pair, sizeof pair, "%02X", image[at + i]);
            body += pair;
        }
        EXPECT_EQ(sent[1 + k], request(body)) << "block " << k;
    }
    // What vorn-sim reports it stored, as the write completed and again at its exit.
    peer->stop();
    while (const auto line = peer->nextLine(2000))
        if (line->rfind("library", 0) == 0) stored.push_back(*line);
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08X", crc32(image));
    const std::string expected = std::string("library slot 1: code 2A, 1000 bytes, crc32 ") + crc +
                                 ", begins 44 4F 52 56 20 53 59 53 20 56 4F 52 4E 00 01 02 03 2A E8 03 00 00 "
                                 "50 74 79 20 6C 69 62 72 61 72";
    EXPECT_EQ(stored, (std::vector<std::string>{expected, expected}));
}

TEST_F(FlashPty, PreloadedFlashIsReadBack) {
    writeFile("held.lib", libraryFile(300));
    start({"--library", "2:held.lib", "--os-description", "2:Test OS 2.5"});
    // kind radio | description read
    const std::pair<int, const char*> cases[] = {{sysinfo::libraryRadio, "Pty library"},
                                                 {sysinfo::osRadio, "Test OS 2.5"}};
    for (const auto& [radio, description] : cases) {
        ui::headless().messages.clear();
        std::string shown;
        ui::headless().onDialog("DlgSysInfo", [&, radio = radio](ui::Window& d) {
            ui::user::select(d, sysinfo::slotList, 2);
            ui::user::click(d, radio);
            ui::user::click(d, sysinfo::readButton);
            shown = ui::getText(d, sysinfo::descriptionText);
            ui::user::click(d, sysinfo::cancelButton);
        });
        EXPECT_EQ(ui::runModal(&owner.window, "DlgSysInfo", DLGPROCSYSINFO), 1);
        EXPECT_EQ(shown, description);
        EXPECT_EQ(
            testing::shownMessages(),
            (std::vector<std::pair<std::string, std::string>>{{"Lib information is received", "Read"}}));
    }
}

}  // namespace
}  // namespace vorn
