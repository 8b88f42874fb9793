// Control ids of the operating mode dialog (template "DLGSETMODE").
#pragma once

namespace vorn::setmode {

constexpr int slotList = 833;
constexpr int locationList = 855;
constexpr int standAloneRadio = 843;
constexpr int interlockRadio = 844;
constexpr int rs232UserDefinedRadio = 845;  // rs232Mode 0..3 are 845..848
constexpr int rs232DedicatedRadio = 846;
constexpr int rs232LibraryRadio = 847;
constexpr int rs232PavoRadio = 848;
constexpr int rs422Group = 854;
constexpr int rs422UserDefinedRadio = 849;  // rs422Mode 0..2 are 849..851
constexpr int rs422DedicatedRadio = 850;
constexpr int rs422LibraryRadio = 851;
constexpr int modeSwitchText = 856;
constexpr int writeButton = 852;
constexpr int readButton = 853;
constexpr int closeButton = 2;

}  // namespace vorn::setmode
