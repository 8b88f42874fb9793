// Control ids of the frame segment editor (template "SGEDITOR").
#pragma once

namespace vorn::segmenteditor {

constexpr int frameNameEdit = 200;
constexpr int txRxList = 201;
constexpr int immediateResponseEdit = 202;
constexpr int headerEdit = 203;
constexpr int immediateResponseLabel = 210;
constexpr int tailEdit = 280;
constexpr int bccSettingButton = 281;
constexpr int okButton = 282;
constexpr int cancelButton = 283;

// The controls of segment n (1..8) follow from n.
constexpr int typeList(int n) { return 194 + 10 * n; }
constexpr int sizeLabel(int n) { return 195 + 10 * n; }
constexpr int dataEdit(int n) { return 196 + 10 * n; }
constexpr int firstRadio(int n) { return 197 + 10 * n; }
constexpr int secondRadio(int n) { return 198 + 10 * n; }
constexpr int sizeEdit(int n) { return 199 + 10 * n; }

// The group box of segment n is segmentGroups[n - 1].
constexpr int segmentGroups[8] = {101, 102, 109, 115, 121, 128, 134, 140};

}  // namespace vorn::segmenteditor
