// Control ids of the Read/Write dialog (template "COMMREAD").
#pragma once

namespace vorn::commread {

constexpr int slotList = 301;
constexpr int rs232Radio = 302;
constexpr int rs422Radio = 303;
constexpr int typeGroup = 314;
constexpr int basicRadio = 305;
constexpr int framesRadio = 306;
constexpr int allRadio = 307;
constexpr int optionGroup = 103;
constexpr int startButton = 311;
constexpr int cancelButton = 312;

}  // namespace vorn::commread
