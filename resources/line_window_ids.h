// Control ids of the Line window (template "LINE"): the PC as the outside device on a channel's
// line, its port and line settings, the timeline of both directions, the frame to send and the
// rules that answer the module's frames.
#pragma once

namespace vorn::linewindow {

constexpr int portLabel = 801;
constexpr int portField = 802;  // COM1..COM4 or a device path
constexpr int baudLabel = 803;
constexpr int baudList = 804;
constexpr int dataLabel = 805;
constexpr int dataList = 806;
constexpr int parityLabel = 807;
constexpr int parityList = 808;
constexpr int stopLabel = 809;
constexpr int stopList = 810;
constexpr int startButton = 811;
constexpr int stopButton = 812;
constexpr int statusText = 813;
constexpr int timelineTable = 814;
constexpr int countsText = 815;
constexpr int detailList = 816;
constexpr int sendGroup = 820;
constexpr int frameLabel = 821;
constexpr int frameList = 822;
constexpr int elementTable = 823;
constexpr int checkLabel = 824;
constexpr int checkField = 825;
constexpr int checkNote = 826;
constexpr int bytesText = 827;
constexpr int sendButton = 828;
constexpr int everyLabel = 829;
constexpr int everyField = 830;
constexpr int timesLabel = 831;
constexpr int timesField = 832;
constexpr int repeatButton = 833;
constexpr int stopRepeatButton = 834;
constexpr int rulesGroup = 840;
constexpr int rulesTable = 841;
constexpr int addRuleButton = 842;
constexpr int removeRuleButton = 843;
constexpr int hexLabel = 850;
constexpr int hexField = 851;
constexpr int sendHexButton = 852;
constexpr int saveTimelineButton = 853;
constexpr int saveLineButton = 854;
constexpr int closeButton = 2;

// The timeline's columns.
constexpr int timeColumn = 0, msColumn = 1, directionColumn = 2, frameColumn = 3, checkColumn = 4,
              responseColumn = 5, bytesColumn = 6;
// The element table's columns: the segment, the value (edited), the value in hexadecimal.
constexpr int segmentColumn = 0, valueColumn = 1, hexColumn = 2;
// The rules table's columns.
constexpr int onColumn = 0, whenColumn = 1, conditionColumn = 2, replyColumn = 3, delayColumn = 4,
              firedColumn = 5;

}  // namespace vorn::linewindow
