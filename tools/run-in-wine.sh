#!/usr/bin/env bash
# Runs Marrowdene.exe with the given words in the Wine session that ./dev started, and says in
# plain words what the program asked of the system. Usage: run-in-wine.sh BUILD_DIR WORDS...
set -euo pipefail
build=$1
shift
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
  >"$out/launch.txt" 2>"$out/relay.txt" &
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
if request=$(grep -m1 'Call user32.ExitWindowsEx(' <<<"$calls"); then
  args=${request#*ExitWindowsEx(}
  args=${args%%)*}
  flags=$((16#${args%%,*}))
  reason=$((16#${args##*,}))
  case $((flags & 3)) in
    0) what="log off" ;;
    1) what="shut down" ;;
    2) what="restart" ;;
  esac
  (( flags & 4 )) && what+=", forced"
  retval=$(grep -m1 'Ret  user32.ExitWindowsEx()' <<<"$calls" | sed -E 's/.*retval=([0-9a-f]+).*/\1/')
  outcome=accepted
  [ "$((16#$retval))" -eq 0 ] && outcome=refused
  echo "asked the system: $what (ExitWindowsEx flags $flags, reason $reason): $outcome"
fi
if box=$(grep -m1 'Call user32.MessageBoxA(' <<<"$calls"); then
  echo "showed the error box: $(sed -E 's/^[^(]*\(//; s/\) ret=[0-9a-f]+$//' <<<"$box")"
  [ -f "$out/parameter-error.png" ] && echo "screenshot of the box: $out/parameter-error.png"
fi
grep -E '^(box|window) ' "$out/launch.txt" | sed 's/^/seen: /' || true
echo "exit code: $(sed -n 's/^exit //p' "$out/launch.txt")"
