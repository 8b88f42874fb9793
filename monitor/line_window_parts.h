// The parts of the Line window, each in a file of its own: the timeline shown, the frame to send,
// the rules that answer. Each reads and changes monitorState.line; line_window.cpp runs the
// window and the session.
#pragma once

#include <string>

#include "monitor/line_window_state.h"
#include "platform/ui/ui.h"

namespace vorn::linepart {

// A message box of the Line window's own.
void tell(ui::Window& w, const std::string& text, ui::Icon icon = ui::Icon::Exclamation);

// The timeline (line_timeline_view.cpp).
void setUpTimeline(ui::Window& w);
// Shows the rows that came, from `from` on (an item that began before a send goes before it).
void showNewRows(ui::Window& w, std::size_t from);
void showSelectedItem(ui::Window& w);
void clearTimeline(ui::Window& w);

// The frame to send (line_send_panel.cpp).
void setUpSendPanel(ui::Window& w);
void fillFrameList(ui::Window& w);
bool sendPanelCommand(ui::Window& w, const ui::Event& e);
void enableSending(ui::Window& w, bool running);
// The values typed for every frame, given to the session for its replies.
void giveReplyValues(LineWindowState& s);

// The rules (line_rules_panel.cpp).
void setUpRulesPanel(ui::Window& w);
bool rulesPanelCommand(ui::Window& w, const ui::Event& e);
// The counts of the rules as the session reports them.
void showRuleCounts(ui::Window& w, const std::vector<line::ReplyRule>& counted);
void giveRules(LineWindowState& s);

}  // namespace vorn::linepart
