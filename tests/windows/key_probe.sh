#!/usr/bin/env bash
# What Wine's console makes of the bytes a terminal sends for a key: key_probe.exe in a tmux pane
# logs every key event it reads, with the PC key keyOf() makes of it. Each case types its bytes,
# then a full stop as a marker, and judges the events that came before the marker:
# - the PC key came out: the case passes;
# - the case names Wine's limit and the events show it (Wine's, not the program's): it passes and
#   says so by name; the README's Windows limits list these;
# - anything else fails, the events shown, so a miss in keyOf() never hides behind Wine.
#   key_probe.sh KEY_PROBE_EXE
set -euo pipefail
exe=$1
work=$(mktemp -d)
socket="$work/tmux.socket"
log="$work/events"
tmux_() { tmux -S "$socket" -f /dev/null "$@"; }
trap 'tmux_ kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
# Stopped from outside (CTest's timeout, for one), the pane and its program go as well.
trap 'exit 1' INT TERM HUP

# name | the bytes, in hex | the PC key | Wine's limit, if the case shows one:
#   anonymous  a key event without virtual key, scan code or character, which names no key
#   text       Alt with the sequence's first byte after ESC, then the rest typed as characters
#   keypad     the arrow key with Alt but without the flag of the separate arrow keys (what
#              keypad 4 with Num Lock off gives): a digit of an Alt character code, no key
#   nothing    no key event at all
#   ends       the console's input is read no more: the terminal's quit signal ends the program
# The case that ends the program comes last.
cases=$(
  cat <<'EOF'
Home, xterm's ESC [ H                 | 1b 5b 48             | Home       |
Home, ESC O H                         | 1b 4f 48             | Home       |
Home, ESC [ 1 ~ (tmux, Linux console) | 1b 5b 31 7e          | Home       | anonymous
Home, rxvt's ESC [ 7 ~                | 1b 5b 37 7e          | Home       | anonymous
End, xterm's ESC [ F                  | 1b 5b 46             | End        |
End, ESC O F                          | 1b 4f 46             | End        |
End, ESC [ 4 ~ (tmux, Linux console)  | 1b 5b 34 7e          | End        | anonymous
End, rxvt's ESC [ 8 ~                 | 1b 5b 38 7e          | End        | anonymous
Ctrl-Home, xterm's ESC [ 1 ; 5 H      | 1b 5b 31 3b 35 48    | Ctrl-Home  |
Ctrl-Home, rxvt's ESC [ 7 ^           | 1b 5b 37 5e          | Ctrl-Home  | text
Ctrl-End, xterm's ESC [ 1 ; 5 F       | 1b 5b 31 3b 35 46    | Ctrl-End   |
Ctrl-End, rxvt's ESC [ 8 ^            | 1b 5b 38 5e          | Ctrl-End   | text
Alt-Left, ESC [ 1 ; 3 D               | 1b 5b 31 3b 33 44    | Other      | keypad
Esc                                   | 1b                   | char:27    |
Ctrl-Enter, LF                        | 0a                   | char:10    |
Ctrl-Backspace, ESC [ 27 ; 5 ; 127 ~  | 1b 5b 32 37 3b 35 3b 31 32 37 7e | char:127 | anonymous
Ctrl-Z, SUB                           | 1a                   | char:26    | nothing
Ctrl-\, FS                            | 1c                   | char:28    | ends
EOF
)

started() { grep -q '^ready$' "$log" 2>/dev/null; }
ended() { [[ -e $work/ended ]]; }
tmux_ new-session -d -s probe -x 80 -y 25 \
  "wine '$exe' '$log'; touch '$work/ended'; sleep 600"
for _ in $(seq 300); do
  started && break
  sleep 0.2
done
started || {
  echo "FAILED: the probe did not start"
  exit 1
}
# Bytes typed before Wine's console has set the terminal up are thrown away: a full stop is
# typed until one arrives, and the log left to go quiet.
for _ in $(seq 100); do
  tmux_ send-keys -t probe -H 2e
  sleep 0.2
  grep -q '^down .*char=002E' "$log" && break
done
grep -q '^down .*char=002E' "$log" || {
  echo "FAILED: no key reached the probe"
  exit 1
}
while :; do
  lines=$(wc -l <"$log")
  sleep 0.5
  (($(wc -l <"$log") == lines)) && break
done

# The down events logged since line $1, up to the marker: "vk=.. scan=.. char=.. ... key=..".
events_since() {
  tail -n "+$(($1 + 1))" "$log" | sed -n '/^down .*char=002E/q; s/^down //p' || true
}
marker_since() { tail -n "+$(($1 + 1))" "$log" | grep -q '^down .*char=002E'; }
# The PC keys among the events (modifiers alone make none).
keys_of() { sed -n 's/.* key=//p' | grep -vx none | paste -sd' ' || true; }

# Whether the events show the limit: $1 the limit, $2 the bytes, stdin the events.
shows_limit() {
  local events
  events=$(cat)
  case $1 in
    anonymous)
      [[ -n $events ]] && ! grep -v 'key=none' <<<"$events" | grep -qv '^vk=00 scan=00 char=0000'
      ;;
    text)
      # Alt with "[" (Other), then each byte after it as its character.
      local expected="Other" byte bytes
      read -ra bytes <<<"$2"
      for byte in "${bytes[@]:2}"; do expected+=" char:$((16#$byte))"; done
      [[ $(keys_of <<<"$events") == "$expected" ]]
      ;;
    keypad)
      local state
      state=$(sed -n 's/^vk=25 .*state=\([0-9A-F]*\) .*key=none$/\1/p' <<<"$events")
      [[ -n $state ]] && (( (16#$state & 0x100) == 0 && (16#$state & 0x3) != 0 ))
      ;;
    nothing) [[ -z $events ]] ;;
    *) return 1 ;;
  esac
}

trim() {
  local text=${1#"${1%%[![:space:]]*}"}
  printf '%s' "${text%"${text##*[![:space:]]}"}"
}

failures=0
while IFS='|' read -r name bytes key limit; do
  name=$(trim "$name") bytes=$(trim "$bytes") key=$(trim "$key") limit=$(trim "$limit")
  from=$(wc -l <"$log")
  # shellcheck disable=SC2086 # one argument per byte
  tmux_ send-keys -t probe -H $bytes
  # The marker follows once the bytes have been read (a byte right after ESC would make it Alt
  # and that byte), or after a second.
  for _ in $(seq 20); do
    if (($(wc -l <"$log") > from)) || ended; then break; fi
    sleep 0.05
  done
  tmux_ send-keys -t probe -H 2e 2>/dev/null || true
  for _ in $(seq 100); do
    if marker_since "$from" || ended; then break; fi
    sleep 0.05
  done
  events=$(events_since "$from")
  got=$(keys_of <<<"$events")
  if [[ $limit == ends ]]; then
    if ended; then
      echo "Wine's limit  $name: the program ends (the terminal's quit signal)"
    elif [[ $got == "$key" ]]; then
      echo "ok            $name: $got, which Wine now delivers"
    else
      echo "FAILED        $name: expected $key or the program's end, got: ${events:-no event}"
      failures=$((failures + 1))
    fi
    continue
  fi
  if ended; then
    echo "FAILED        $name: the probe ended"
    exit 1
  fi
  if [[ $got == "$key" ]]; then
    echo "ok            $name: $got${limit:+, which Wine now delivers}"
  elif [[ -n $limit ]] && shows_limit "$limit" "$bytes" <<<"$events"; then
    shown=${events//$'\n'/; }
    echo "Wine's limit  $name: $limit (${shown:-no event})"
  else
    echo "FAILED        $name: expected $key, got: ${events:-no event}"
    failures=$((failures + 1))
  fi
done <<<"$cases"

[[ $failures == 0 ]] || exit 1
echo "every key sequence gave its PC key or showed Wine's limit"
