// The names that Windows keeps for devices, as frame file names: the name up to its first dot,
// without the blanks before that dot, in any case; a folder of such a name is no matter.
#include "document/reserved_names.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

TEST(ReservedNames, TheDevicesOfWindowsInAnyCaseWithAnyExtension) {
    // path | reserved
    const struct {
        const char* path;
        bool reserved;
    } cases[] = {
        {"con", true},          {"CON.frm", true},         {"Prn.frm", true},
        {"aux.FRM", true},      {"nul.txt.frm", true},     {"COM1.frm", true},
        {"com9.frm", true},     {"lpt1.frm", true},        {"LPT9", true},
        {"com1 .frm", true},    {"frames/com2.frm", true}, {"com3.", true},
        {"com0.frm", false},    {"com10.frm", false},      {"lpt.frm", false},
        {"port1.frm", false},   {"com1-232.frm", false},   {"console.frm", false},
        {"nul/doc.frm", false}, {"xcom1.frm", false},      {"", false},
        {".frm", false},        {"com1frm", false},        {" com1.frm", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isReservedDeviceName(c.path), c.reserved) << '"' << c.path << '"';
}

}  // namespace
}  // namespace vorn
