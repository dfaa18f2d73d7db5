#!/usr/bin/env bash
# A paste of 25, 100 and 200 KB at the menu prompt of quorvath.exe on Wine's console, then
# Ctrl-C: the time from the paste to "*Break*" on the screen for each. The program runs in an
# 80x25 tmux pane, which Wine takes as its console; the paste is tmux's, as a terminal sends one.
# Prints a table; asserts nothing.
# Usage: wine_paste.sh [BUILD_DIR] [KILOBYTES...]   (the build folder, as bench/run.sh gives
# every bench script, is not needed here) QUORVATH_WINDOWS_EXE names the program (default
# build-windows/quorvath.exe, which scripts/windows.sh builds).
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ -d ${1:-} ]]; then shift; fi
sizes=("$@")
((${#sizes[@]})) || sizes=(25 100 200)
bash scripts/install_packages.sh wine64 tmux
exe=$(realpath "${QUORVATH_WINDOWS_EXE:-build-windows/quorvath.exe}")
if [[ ! -f $exe ]]; then
  echo "no $exe to measure (bash scripts/windows.sh builds it): skipped"
  exit 0
fi
export WINEPREFIX=${WINEPREFIX:-$(dirname "$exe")/wineprefix} WINEDEBUG=-all
mkdir -p "$WINEPREFIX"
work=$(mktemp -d)
socket="$work/tmux.socket"
tmux_() { tmux -S "$socket" -f /dev/null "$@"; }
trap 'tmux_ kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
wineboot -i >/dev/null 2>&1 </dev/null

# Waits (up to the limit in seconds) until the pane shows the text; false if it never does.
await() {
  local until=$((SECONDS + $2))
  while ((SECONDS < until)); do
    tmux_ capture-pane -p -t run | tr -d '\n' | grep -qF -- "$1" && return 0
    sleep 0.02
  done
  return 1
}

words='Troll 12 hit dice, armour 4; the quick brown fox 7 '
printf 'median of 3 pastes at the menu prompt, then Ctrl-C: the time to "*Break*"\n'
printf '%-10s %10s\n' paste "Wine"
for kilobytes in "${sizes[@]}"; do
  head -c $((kilobytes * 1000)) < <(yes "$words" | tr -d '\n') >"$work/paste"
  times=()
  for _ in 1 2 3; do
    tmux_ kill-session -t run 2>/dev/null || true
    tmux_ new-session -d -s run -x 80 -y 25 -c "$work" "wine '$exe'; sleep 600"
    await "99) Get me outta here!" 60 || { echo "no menu on Wine's console" >&2; exit 1; }
    sleep 0.5  # the read's "?" is up once the menu is
    tmux_ load-buffer "$work/paste"
    start=$EPOCHREALTIME
    tmux_ paste-buffer -t run
    tmux_ send-keys -t run C-c
    if await "*Break*" 600; then
      times+=("$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { print b - a }')")
    else
      times+=(999)
    fi
  done
  median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n 2p)
  printf '%7s KB %8.2f s\n' "$kilobytes" "$median"
done
