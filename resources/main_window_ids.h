// Control and command ids of the main window (template "FrEditor"), its menu and accelerators.
#pragma once

namespace vorn::mainwindow {

// Channel
constexpr int channelGroup = 610;
constexpr int rs232Radio = 611;
constexpr int rs422Radio = 612;
// Basic parameters
constexpr int basicGroup = 603;
constexpr int stationLabel = 601;
constexpr int stationList = 184;
constexpr int typeLabel = 602;
constexpr int typeList = 173;
constexpr int initCommandLabel = 189;
constexpr int initCommandEdit = 188;
constexpr int baudLabel = 604;
constexpr int baudList = 152;
constexpr int dataBitLabel = 605;
constexpr int dataBitList = 153;
constexpr int parityLabel = 606;
constexpr int parityList = 154;
constexpr int stopBitLabel = 613;
constexpr int stopBitList = 155;
constexpr int monitorEntryGroup = 175;
constexpr int monitor4x32Radio = 172;
constexpr int monitor16x20Radio = 174;
// Frame list and information
constexpr int frameListLabel = 608;
constexpr int frameList = 167;
constexpr int frameInfoGroup = 609;
constexpr int directionLine = 168;
constexpr int headerLine = 169;
constexpr int firstSegmentLine = 156;  // segment i (1..8) is 155 + i
constexpr int tailLine = 170;
constexpr int bccLine = 171;
constexpr int clientFrame = 600;

// Commands
constexpr int cmdNew = 101;
constexpr int cmdOpen = 102;
constexpr int cmdSave = 103;
constexpr int cmdSaveAs = 104;
constexpr int cmdOpenLib = 126;
constexpr int cmdExit = 106;
constexpr int cmdConnect = 107;
constexpr int cmdDisconnect = 108;
constexpr int cmdRead = 109;
constexpr int cmdWrite = 100;
constexpr int cmdRunStop = 111;
constexpr int cmdChangeMode = 129;
constexpr int cmdFlashInfo = 127;
constexpr int cmdFlashWrite = 128;
constexpr int cmdPort = 1103;
constexpr int cmdReceiveMonitor = 701;
constexpr int cmdSendMonitor = 702;
constexpr int cmdLineWindow = 704;  // ours: the PC as the outside device on a channel's line
constexpr int cmdAbout = 114;
constexpr int cmdTab = 119;
constexpr int cmdBackTab = 121;  // Shift+Tab: the Tab cycle backwards
constexpr int cmdDelete = 120;
constexpr int cmdEnter = 122;

// The "&Online" menu is the second bar entry; its "&Flash Memory" pop-up is at position 7.
constexpr int onlineMenuIndex = 1;
constexpr int flashPopupPosition = 7;

}  // namespace vorn::mainwindow
