#!/usr/bin/env bash
# vornedit in a real X server, used as a person uses it, with xdotool for the keyboard and the
# mouse: File > Open Lib of a 20,000-byte library, Online > Connect, Online > Flash Memory >
# Write into slot 0, and a click on the progress dialog's Cancel once a few blocks have gone.
# vorn-sim, paced at 9,600 baud, must have got the abort request of the library data ('z' '*',
# area 22) in place of the next block, and then nothing more until the Disconnect that follows.
# Without Xvfb or xdotool, or where no X server starts, it says so and is skipped (status 77).
set -euo pipefail

vornedit=$(realpath "$1")
vorn_sim=$(realpath "$2")

skip() {
  echo "SKIPPED: $*"
  exit 77
}
fail() {
  echo "FAILED: $*" >&2
  [ -f "$work/trace" ] && { echo "--- vorn-sim trace (requests, cut):" >&2; grep '^request' "$work/trace" | cut -c1-60 >&2; }
  exit 1
}
command -v Xvfb >/dev/null || skip "no X server: Xvfb is not installed (Debian package xvfb)"
command -v xdotool >/dev/null || skip "xdotool is not installed (Debian package xdotool)"

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Waits up to $1 seconds for the command after it to succeed.
within() {
  local limit=$1
  shift
  local end=$((SECONDS + limit))
  until "$@"; do
    [ $SECONDS -lt $end ] || return 1
    sleep 0.05
  done
}
has_line() { [ -s "$1" ] && grep -q . "$1"; }
requests() { grep -c "^request $1" "$work/trace" || true; }
at_least() { [ "$(requests "$1")" -ge "$2" ]; }

# The X server, on a display it chooses itself, reached through its local socket only.
Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1280x1024x24 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
within 20 has_line "$work/display" || skip "no X server could start: $(tail -1 "$work/xvfb.log")"
export DISPLAY=":$(head -1 "$work/display")"
window() { timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -1; }
shown() { xdotool search --onlyvisible --name "$1" >/dev/null; }
not_shown() { ! shown "$1"; }
gone() { within 20 not_shown "$1"; }

# The library: its signature, code 0x2A, the description, then zeros up to 20,000 bytes.
printf 'DORV SYS VORN\000\252\273\314\052\377\377\021\042Demo library' >"$work/big.lib"
head -c $((20000 - $(stat -c %s "$work/big.lib"))) /dev/zero >>"$work/big.lib"

# vorn-sim as COM1, each answer held back 250 ms so that the click lands while a block is awaited.
"$vorn_sim" --link "$work/com1" --pace --baud 9600 --delay 250 --trace >"$work/trace" &
pids+=($!)
within 10 test -e "$work/com1" || fail "vorn-sim made no pseudo-terminal"

cd "$work"
HOME="$work" QT_QPA_PLATFORM=xcb VORN_COM1="$work/com1" "$vornedit" >"$work/vornedit.log" 2>&1 &
editor=$!
pids+=($editor)
main=$(window '^Vorn Frame Editor') || fail "the main window did not open"
xdotool windowfocus --sync "$main"

# A menu's mnemonic typed before its menu is up would go to the main window: each key waits for
# the menu it belongs to. Up, the editor shows the main window and each open menu (menus have no
# names of their own, so they are counted); a try that loses a key closes its menus and starts
# again.
shown_by_editor() { xdotool search --onlyvisible --pid "$editor" | wc -l; }
windows_up() { [ "$(shown_by_editor)" -ge "$1" ]; }
only_main() { [ "$(shown_by_editor)" -le 1 ]; }
# menu KEY... : Alt+KEY1 opens a menu of the menu bar, then each further key opens a submenu of
# the one before, except the last, which chooses its item.
menu() {
  local keys=("$@") try k
  for try in 1 2 3; do
    xdotool windowfocus --sync "$main" key "alt+${keys[0]}"
    for ((k = 1; k < ${#keys[@]}; k++)); do
      within 10 windows_up $((k + 1)) || break
      xdotool key "${keys[k]}"
    done
    [ $k -eq ${#keys[@]} ] && return 0
    xdotool key Escape Escape Escape
    within 10 only_main || true
  done
  return 1
}

menu o c || fail "the Online menu did not open"
box=$(window '^Connect$') || fail "Connect said nothing"
xdotool windowfocus --sync "$box" key Return
gone '^Connect$' || fail "the Connect message stayed"
within 10 at_least "02 79 43" 1 || fail "no connect request"

menu f l || fail "the File menu did not open"
dialog=$(window '^Open Lib File$') || fail "File > Open Lib opened no dialog"
xdotool windowfocus --sync "$dialog" type "$work/big.lib"
xdotool key Return
gone '^Open Lib File$' || fail "the Open Lib dialog stayed"

# The Online menu's "f" opens the Flash Memory submenu, whose "w" is its Write; until the submenu
# is up, "w" would be the Online menu's own Write.
menu o f w || fail "the Flash Memory submenu did not open"
dialog=$(window '^Write Library$') || fail "Flash Memory > Write opened no dialog"
# The slot list has the focus: Down chooses slot 0, Enter writes.
xdotool windowfocus --sync "$dialog" key Down Return

data="02 7A 32 30 30 32 32"  # 'z' '2', slot 00, area 22: a block of the library
within 30 at_least "$data" 3 || fail "the library data did not begin"
progress=$(window '^Sending$') || fail "no progress dialog"
eval "$(xdotool getwindowgeometry --shell "$progress")"
blocks_at_click=$(requests "$data")
# Cancel stands at 45..95 x 38..52 of the dialog's 140 x 60 dialog units.
xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + HEIGHT * 45 / 60)) click 1

abort="02 7A 2A 30 30 32 32"  # 'z' '*', slot 00, area 22
within 10 at_least "$abort" 1 || fail "no abort request after the click on Cancel"
blocks=$(requests "$data")
[ "$blocks" -le $((blocks_at_click + 2)) ] ||
  fail "the abort request came $((blocks - blocks_at_click)) blocks after the click"

# The next command works, and the module hears nothing between the abort and it.
xdotool windowfocus --sync "$dialog" key Escape
gone '^Write Library$' || fail "the Write Library dialog stayed"
menu o d || fail "the Online menu did not open"
box=$(window '^Disconnect$') || fail "Disconnect said nothing"
xdotool windowfocus --sync "$box" key Return
within 10 at_least "02 79 44 46 46" 1 || fail "no disconnect request"
after=$(grep '^request' "$work/trace" | sed -n "/^request $abort/,\$p" | tail -n +2)
[ "$(printf '%s\n' "$after" | cut -c1-22)" = "request 02 79 44 46 46" ] ||
  fail "requests between the abort and Disconnect: $(printf '%s\n' "$after" | cut -c1-40)"

echo "abort request after block $blocks (clicked at block $blocks_at_click); Disconnect next"
