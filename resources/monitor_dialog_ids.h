// Control ids of the monitor dialog (template "MONITOR2"), shared by the receive- and the
// send-frame monitor.
#pragma once

namespace vorn::monitordialog {

constexpr int ruler = 713;
constexpr int pane = 706;
constexpr int previousButton = 715;
constexpr int startButton = 703;
constexpr int stopButton = 710;
constexpr int cancelButton = 2;
constexpr int saveButton = 721;
constexpr int framesButton = 722;
constexpr int nextButton = 716;
constexpr int modeGroup = 104;
constexpr int monitorRadio = 718;
constexpr int viewRadio = 719;
constexpr int optionGroup = 103;
constexpr int hexRadio = 704;
constexpr int asciiRadio = 705;
constexpr int pageLabel = 711;
constexpr int pageText = 720;
constexpr int percentText = 712;

}  // namespace vorn::monitordialog
