// Control ids of the "BCC Setting" dialog (template "BCCSETTINGS").
#pragma once

namespace vorn::bccsettings {

constexpr int dataTypeGroup = 101;
constexpr int asciiRadio = 801;
constexpr int hexRadio = 802;
constexpr int ruleGroup = 102;
constexpr int defaultRadio = 803;  // rule r (1..7) is the button 802 + r
constexpr int sum1Radio = 804;
constexpr int sum2Radio = 805;
constexpr int xor1Radio = 806;
constexpr int xor2Radio = 807;
constexpr int mul1Radio = 808;
constexpr int mul2Radio = 809;
constexpr int rangeEdit = 810;
constexpr int complementList = 811;
constexpr int rangeLabel = 812;
constexpr int maskEdit = 813;
constexpr int maskLabel = 814;
constexpr int okButton = 1;
constexpr int cancelButton = 2;

constexpr int ruleButton(int rule) { return 802 + rule; }

}  // namespace vorn::bccsettings
