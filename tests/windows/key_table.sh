#!/usr/bin/env bash
# The line editor's key table typed at quorvath.exe on Wine's console: wine_key_plan.exe turns
# tests/keys/line_keys.txt into the terminal bytes of each case and the screen it must leave
# (its steps are described there); this types them into an 80x25 tmux pane and reads the pane
# back. Every case passes or is skipped by name with its reason.
# The cursor's shape does not reach the terminal from Wine's console: console_cursor.exe reads
# it from the program's console itself. The bell does not reach it either and leaves no trace,
# so the bells field is left to the in-process tests.
#   key_table.sh QUORVATH_EXE WINE_KEY_PLAN_EXE CONSOLE_CURSOR_EXE
set -euo pipefail
exe=$1
planner=$2
cursor_reader=$3
work=$(mktemp -d)
socket="$work/tmux.socket"
tmux_() { tmux -S "$socket" -f /dev/null -u "$@"; }
trap 'tmux_ kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
# Stopped from outside (CTest's timeout, for one), the pane and its program go as well.
trap 'exit 1' INT TERM HUP
mkdir "$work/run"
wine "$planner" >"$work/plan" </dev/null
coproc cursor { wine "$cursor_reader" 2>/dev/null; }

screen() { tmux_ capture-pane -p -t run; }
# Row N of the screen ($1 the screen's text), blanks at its end dropped; the prompt's row from
# the line's first cell on.
row_of() {
  local text
  text=$(sed -n "$2p" <<<"$1")
  if (($2 == 19)); then text=${text:16}; fi
  printf '%s' "${text%"${text##*[! ]}"}"
}
# Waits until the test named holds for the screen, which it reads as $screen: up to 20 s, or
# the number of 50 ms looks given second.
await() {
  for _ in $(seq "${2:-400}"); do
    screen=$(screen)
    if "$1"; then return 0; fi
    sleep 0.05
  done
  return 1
}
key_line_shown() { [[ -n $(row_of "$screen" 25) ]]; }
key_line_hidden() { ! key_line_shown; }
line_blank() {
  local r
  for r in 19 20 21 22; do [[ -z $(row_of "$screen" $r) ]] || return 1; done
}
menu_read_waits() { line_blank && [[ $(sed -n 19p <<<"$screen") == *"?" ]]; }
line_refused() {
  [[ $(row_of "$screen" 21) == "Redo from start" && $(row_of "$screen" 22) == "?" ]]
}
program_stopped() { [[ $(row_of "$screen" 20) == "Hit any key to return to system" ]]; }

# Each start runs the program under a name of its own, by which the cursor's reader finds it
# among the tests' other programs and the one before it, which may not have ended yet.
starts=0
start() {
  tmux_ kill-session -t run 2>/dev/null || true
  starts=$((starts + 1))
  program=quorvath-keys-$$-$starts.exe
  cp "$exe" "$work/$program"
  tmux_ new-session -d -s run -x 80 -y 25 -c "$work/run" \
    "LC_ALL=C.UTF-8 wine '$work/$program'; sleep 600"
  await menu_read_waits || return 1
  # Bytes typed before Wine's console has set the terminal up are thrown away: Ctrl-T is typed
  # until the key line shows, then once more to hide it.
  for _ in $(seq 20); do
    tmux_ send-keys -t run -H 14
    if await key_line_shown 20; then break; fi
  done
  key_line_shown || return 1
  tmux_ send-keys -t run -H 14
  await key_line_hidden
}

passed=0 skipped=0 failed=0 problems=""
failure() { problems+="  $1"$'\n'; }
run_case() {
  case $1 in
    send)
      # shellcheck disable=SC2086 # one argument per byte
      tmux_ send-keys -t run -H $2
      ;;
    blank) await line_blank || failure "the line was not erased after Esc" ;;
    sync)
      case $2 in
        shown) await key_line_shown || failure "the keys were not all taken (no key line)" ;;
        hidden) await key_line_hidden || failure "the keys were not all taken (key line)" ;;
        redo) await line_refused || failure "the line was not refused" ;;
        break) await program_stopped || failure "the program did not stop" ;;
      esac
      ;;
    row)
      local number=${2%% *} text=${2#* }
      [[ $2 == *" "* ]] || text=""
      local got
      got=$(row_of "$screen" "$number")
      [[ $got == "$text" ]] || failure "row $number: expected \"$text\", got \"$got\""
      ;;
    cursor)
      local got
      got=$(tmux_ display -p -t run '#{e|+:#{cursor_y},1} #{e|+:#{cursor_x},1}')
      [[ $got == "$2" ]] || failure "the cursor: expected at $2, got at $got"
      ;;
    mode)
      local got=""
      echo "$program" >&"${cursor[1]}"
      read -r -t 20 -u "${cursor[0]}" got || got="no answer from the cursor's reader"
      [[ $got == "$2" ]] || failure "the mode: expected $2, the cursor shows $got"
      ;;
    bells) ;;
  esac
}

name=""
while IFS= read -r step; do
  word=${step%% *}
  rest=${step#* }
  [[ $step == *" "* ]] || rest=""
  case $word in
    start) start || {
      echo "FAILED: quorvath.exe did not show the menu's read, or took no key there"
      screen
      exit 1
    } ;;
    skip)
      echo "skipped  ${rest%% *}: ${rest#* }"
      skipped=$((skipped + 1))
      ;;
    case)
      name=$rest
      problems=""
      ;;
    end)
      if [[ -z $problems ]]; then
        passed=$((passed + 1))
      else
        echo "FAILED   $name:"
        printf '%s' "$problems"
        echo "--- the pane:"
        screen
        failed=$((failed + 1))
      fi
      ;;
    *) run_case "$word" "$rest" ;;
  esac
done <"$work/plan"

echo "$passed cases passed, $skipped skipped, $failed failed (their bells are not seen here)"
[[ $failed == 0 && $passed -gt 0 ]]
