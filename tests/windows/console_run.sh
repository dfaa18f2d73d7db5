#!/usr/bin/env bash
# The program typed at Wine's console: quorvath.exe in an 80x25 tmux pane, which Wine runs as its
# console on the pane's terminal. One whole conversion, each answer typed once its question
# shows, with the screens, the colours, the record file and the exit status checked; then a run
# stopped by Ctrl-C at the menu, which Wine's console raises as a signal.
#   console_run.sh QUORVATH_EXE
set -euo pipefail
exe=$1
work=$(mktemp -d)
socket="$work/tmux.socket"
tmux_() { tmux -S "$socket" -f /dev/null "$@"; }
trap 'tmux_ kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir "$work/run"

screen() { tmux_ capture-pane -p -t run "$@"; }
fail() {
  echo "FAILED: $*"
  echo "--- the pane:"
  screen || true
  exit 1
}
# Waits (up to a minute) until the pane shows the text.
await() {
  for _ in $(seq 300); do
    if screen | grep -qF -- "$1"; then return 0; fi
    sleep 0.2
  done
  fail "no \"$1\" on the screen"
}
answer() {
  await "$1"
  shift
  tmux_ send-keys -t run "$@"
}

start() {
  rm -f "$work/status"
  tmux_ kill-session -t run 2>/dev/null || true
  tmux_ new-session -d -s run -x 80 -y 25 -c "$work/run" \
    "wine '$exe'; echo \$? > '$work/status'; sleep 600"
}
# Waits (up to a minute) for the program's end and checks its exit status.
ended_with() {
  for _ in $(seq 300); do
    [[ -s $work/status ]] && break
    sleep 0.2
  done
  [[ -s $work/status ]] || fail "the program did not end"
  [[ $(cat "$work/status") == "$1" ]] || fail "exit status $(cat "$work/status"), not $1"
}

start

answer "99) Get me outta here!" 1 Enter
answer "Coordination Rating :" 6 Enter
# An arrow key on the way: the 9 types over the 8.
answer "Physique Rating :" 8 Left 9 Enter
answer "Intellect Rating :" 5 Enter
answer "Essence Rating :" 7 Enter
answer "(Number Only, no +) :" 4 Enter
answer "(Number Only, no -) :" 3 Enter
await "Would you like to convert another monster? <Y/N>"

for row in "The monster's Maximum Movement Rating = 12" "The monster's Hit Dice                = 3" \
  "The monster's Armor Class             = 4" "The monster's Intelligence Rating is Avg (8-10)"; do
  screen | grep -qxF -- "$row " || screen | grep -qxF -- "$row" || fail "no row \"$row\""
done
# The results in their colours: light cyan, then bright white.
screen -e | grep -qF $'\e[96mThe monster\'s Maximum Movement Rating = 12' ||
  fail "the movement rating is not in light cyan"
screen -e | grep -qF $'\e[97mThe monster\'s Hit Dice' || fail "the hit dice are not in bright white"

tmux_ send-keys -t run N Enter
answer "Would you like to use another program? <Y/N>" N Enter
await "Bye-bye!"
ended_with 0
printf '6,9,3,5,10,7,0,4\r\n' > "$work/expected"
cmp -s "$work/expected" "$work/run/MonStat.DAT" || fail "MonStat.DAT holds $(od -c "$work/run/MonStat.DAT")"

start
answer "99) Get me outta here!" 1 2
await "? 12"
tmux_ send-keys -t run C-c
await "? 12*Break*"
await "Hit any key to return to system"
# Keys typed before the key wait begins are discarded: one is typed until the program ends.
for _ in $(seq 120); do
  [[ -s $work/status ]] && break
  tmux_ send-keys -t run x
  sleep 0.5
done
ended_with 0

echo "typed conversion and Ctrl-C at the menu: screens, colours, MonStat.DAT and exit status as expected"
