#!/usr/bin/env bash
# Runs Marrowdene.exe with the given words in the Wine session that ./dev started, and says in
# plain words what the program asked of the system. Usage: run-in-wine.sh BUILD_DIR
# [--unattended] WORDS...; --unattended runs it on a window station no one sees, as a service or
# a task that runs whether or not the user is logged on would.
set -euo pipefail
build=$1
shift
station=()
if [ "${1:-}" = --unattended ]; then
  station=(--hidden-window-station)
  shift
fi
out="$build/run"
mkdir -p "$out"
rm -f "$out"/*

to_windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# The command line as cmd.exe would pass it: words with blanks or none at all go in quotes.
command_line="\"$(to_windows_path "$build/windows/Marrowdene.exe")\""
for word in "$@"; do
  if [[ -z $word || $word == *[[:space:]]* ]]; then
    command_line+=" \"$word\""
  else
    command_line+=" $word"
  fi
done
printf '%s' "$command_line" >"$out/command-line.txt"

MARROWDENE_SESSION_LOG=$(to_windows_path "$out/session-requests.log") WINEDEBUG=-all,+relay \
  wine "$build/windows/tests/tools/Launch.exe" "$(to_windows_path "$out/command-line.txt")" \
  "${station[@]}" >"$out/launch.txt" 2>"$out/relay.txt" &
launcher=$!

# A box waits for an answer: photograph it, then press OK on it as a person would.
while kill -0 "$launcher" 2>/dev/null; do
  if box=$(xdotool search --onlyvisible --name '^Parameter error$' 2>/dev/null | head -n1) &&
    [ -n "$box" ]; then
    sleep 0.5
    import -window "$box" "$out/parameter-error.png" 2>/dev/null || true
    xdotool windowfocus --sync "$box" key Return 2>/dev/null || true
    break
  fi
  sleep 0.2
done
wait "$launcher"

calls=$(grep -E '^[0-9a-f]+:(Call|Ret) +(advapi32|user32)\.' "$out/relay.txt" || true)
echo "command line: $(cat "$out/command-line.txt")"
if grep -q 'Call advapi32.OpenProcessToken' <<<"$calls"; then
  echo "enabled the shutdown privilege: OpenProcessToken (access 0x28), LookupPrivilegeValueA \"SeShutDownPrivilege\", AdjustTokenPrivileges"
fi
# The relay trace shows whole 64-bit registers; a 32-bit argument is the lower half of one.
argument() {
  local arguments=$1 index=$2 values
  IFS=, read -r -a values <<<"$arguments"
  echo $((16#${values[index]} & 0xffffffff))
}
reason_in_words() {
  local reason=$1 words
  if ((reason & 0x7fffffff)); then words=$(printf 'code 0x%x' "$reason"); else words=other; fi
  if ((reason & 0x80000000)); then words+=", planned"; else words+=", unplanned"; fi
  echo "$words"
}
outcome_of() {
  local retval
  retval=$(grep -m1 "Ret  $1()" <<<"$calls" | sed -E 's/.*retval=([0-9a-f]+).*/\1/')
  if [ "$((16#$retval))" -eq 0 ]; then echo refused; else echo accepted; fi
}
if request=$(grep -m1 'Call user32.ExitWindowsEx(' <<<"$calls"); then
  args=${request#*ExitWindowsEx(}
  args=${args%%)*}
  flags=$(argument "$args" 0)
  case $((flags & 3)) in
    0) what="log off" ;;
    1) what="shut down" ;;
    2) what="restart" ;;
  esac
  (( flags & 4 )) && what+=", forced"
  echo "asked the system: $what (ExitWindowsEx flags $flags, reason: $(reason_in_words "$(argument "$args" 1)")): $(outcome_of user32.ExitWindowsEx)"
fi
if request=$(grep -m1 'Call advapi32.InitiateSystemShutdownExA(' <<<"$calls"); then
  args=${request#*InitiateSystemShutdownExA(}
  args=${args%%)*}
  what="shut down"
  (( $(argument "$args" 4) )) && what="restart"
  (( $(argument "$args" 3) )) && what+=", forced"
  machine="this machine"
  (( $(argument "$args" 0) )) && machine="another machine"
  delay=$(argument "$args" 2)
  if ((delay)); then delay="after $delay s"; else delay="no delay"; fi
  echo "asked the system: $what (InitiateSystemShutdownExA: $machine, $delay, reason: $(reason_in_words "$(argument "$args" 5)")): $(outcome_of advapi32.InitiateSystemShutdownExA)"
fi
if box=$(grep -m1 'Call user32.MessageBoxA(' <<<"$calls"); then
  echo "showed the error box: $(sed -E 's/^[^(]*\(//; s/\) ret=[0-9a-f]+$//' <<<"$box")"
  [ -f "$out/parameter-error.png" ] && echo "screenshot of the box: $out/parameter-error.png"
fi
grep -E '^(box|window) ' "$out/launch.txt" | sed 's/^/seen: /' || true
exit_code=$(sed -n 's/^exit //p' "$out/launch.txt" | tr -d '\r')
if [ ${#station[@]} -gt 0 ] && [ -z "$calls" ] && [ "$exit_code" = 50 ]; then
  echo "asked the system nothing: no one can see this window station, so there is no user to log off"
fi
echo "exit code: $exit_code"
