#!/usr/bin/env bash
# Runs Marrowdene.exe with the given words in the Wine session that ./dev started, and says in
# plain words which parameter files the program read, the setting it decided it runs in, and what
# it asked of the system. The program runs from a folder of its own, BUILD_DIR/try, where
# parameter files to try can be put and stay: the script copies the newly built program there and
# removes nothing else. Usage:
# run-in-wine.sh BUILD_DIR [--unattended] WORDS...; --unattended runs it on a window station no
# one sees, as a service or a task that runs whether or not the user is logged on would.
# Ends with status 0 when the program's exit code was 0, and 1 otherwise, so scripts can use it.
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
try="$build/try"
mkdir -p "$try"
cp -f "$build/windows/Marrowdene.exe" "$try/Marrowdene.exe"

to_windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# A text as Wine printed it, as the program passed it: Wine puts a backslash before each backslash
# and quote, and writes a character of a wide text outside printable ASCII as a backslash and its
# four hex digits (Wine 8: "\00c4" for U+00C4; older ones put an "x" before them), a character
# beyond U+FFFF as its two surrogates. The control characters stay escaped, so that they show.
wine_unescaped() {
  perl -CS -pe 's/\\x?(d[89ab][0-9a-f]{2})\\x?(d[c-f][0-9a-f]{2})/chr(0x10000 + ((hex($1) - 0xD800) << 10) + hex($2) - 0xDC00)/gie;
                s/\\(?:x?([0-9a-fA-F]{4})|(["\\]))/defined $1 ? (hex($1) < 32 ? sprintf("\\%04x", hex($1)) : chr(hex $1)) : $2/ge'
}

# The quoted texts among the arguments of a relay line, one a line, as the program passed them.
relay_texts() {
  grep -oE '"([^"\\]|\\.)*"' <<<"$1" | sed 's/^"//; s/"$//' | wine_unescaped
}

# The value a relay return line reports, in hex.
relay_retval() { sed -E 's/.*retval=([0-9a-f]+).*/\1/' <<<"$1"; }

# The command line as cmd.exe would pass it: words with blanks or none at all go in quotes. It is
# started as Unicode, so each word reaches the program as the characters typed.
command_line="\"$(to_windows_path "$try/Marrowdene.exe")\""
for word in "$@"; do
  if [[ -z $word || $word == *[[:space:]]* ]]; then
    command_line+=" \"$word\""
  else
    command_line+=" $word"
  fi
done
printf '%s' "$command_line" >"$out/command-line.txt"

# eventlog: Wine prints the strings of the event the program writes.
MARROWDENE_SESSION_LOG=$(to_windows_path "$out/session-requests.log") WINEDEBUG=-all,+relay,+eventlog \
  wine "$build/windows/tests/tools/Launch.exe" "$(to_windows_path "$out/command-line.txt")" --wide \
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
wait "$launcher" || true  # a launcher that could not start the program says so below

# The requests and the box; the events' calls, from the source's registration to its
# deregistration (the token read for the event's user among them), are told of apart, below.
calls=$(grep -E '^[0-9a-f]+:(Call|Ret) +(advapi32|user32)\.' "$out/relay.txt" |
  sed '/Call advapi32\.RegisterEventSourceA(/,/Ret  advapi32\.DeregisterEventSource(/d' || true)
echo "command line: $(cat "$out/command-line.txt")"
echo "parameter files to try go in: $try (the program's own folder; ./dev run leaves them there)"
# The parameter files: one CreateFileW opens each; what a name is (a file, a directory, neither
# on a disk, as a pipe), or whether it is there at all where the open failed, is asked of the file
# system here. Only the program's own thread counts, the one that opens its first file: the
# session recorder that a request starts opens its log the same way.
program_thread=$(grep -m1 -iE '^[0-9a-f]+:Call +kernel32\.CreateFileW\([^"]*"[^"]*\.PAR"' \
  "$out/relay.txt" | cut -d: -f1 || true)
file_calls=$(grep -iE "^${program_thread:-none}:(Call|Ret) +kernel32\.CreateFileW\(" \
  "$out/relay.txt" || true)
unix_path() { WINEDEBUG=-all winepath -u "$1" 2>/dev/null; }
file=''
while IFS= read -r line; do
  case $line in
    *':Call '*) file=$(relay_texts "$line" | head -n1) ;;
    *':Ret '*)
      [[ ${file^^} == *.PAR ]] || continue
      path=$(unix_path "$file")
      if [[ $(relay_retval "$line") =~ ^f+$ ]]; then
        if [ -e "$path" ]; then
          echo "looked for $file: found, but it could not be opened"
        else
          echo "looked for $file: not found"
        fi
      elif [ -d "$path" ]; then
        echo "looked for $file: a directory by that name, passed over"
      elif [ -f "$path" ]; then
        echo "looked for $file: found and read"
      else
        echo "looked for $file: no file on a disk (a pipe or a device), not read"
      fi
      ;;
  esac
done <<<"$file_calls"
# What the program decided of its setting and why, as it said it to the debugger's output.
if said=$(grep -m1 -iE '^[0-9a-f]+:Call +kernel32\.OutputDebugStringA\(' "$out/relay.txt"); then
  relay_texts "$said" | head -n1
fi
if grep -q 'Call advapi32.OpenProcessToken([^,]*,00000028' <<<"$calls"; then
  echo "enabled the shutdown privilege: OpenProcessToken (access 0x28), LookupPrivilegeValueA \"SeShutDownPrivilege\", AdjustTokenPrivileges"
fi
# The relay trace shows whole 64-bit registers; a 32-bit argument is the lower half of one. A text
# among the arguments may hold commas of its own ("Save, then leave"): it is taken out first.
argument() {
  local arguments=$1 index=$2 values
  arguments=$(sed -E 's/ ?L?"([^"\\]|\\.)*"//g' <<<"$arguments")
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
  retval=$(relay_retval "$(grep -m1 "Ret  $1()" <<<"$calls")")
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
if request=$(grep -m1 -E 'Call advapi32\.InitiateSystemShutdownEx[AW]\(' <<<"$calls"); then
  args=${request#*InitiateSystemShutdownEx?(}
  args=${args%)*}
  what="shut down"
  (( $(argument "$args" 4) )) && what="restart"
  (( $(argument "$args" 3) )) && what+=", forced"
  machine="this machine"
  (( $(argument "$args" 0) )) && machine="another machine"
  delay=$(argument "$args" 2)
  if ((delay)); then delay="after $delay s"; else delay="no delay"; fi
  message=""
  (( $(argument "$args" 1) )) && message=", message \"$(relay_texts "$request" | head -n1)\""
  call=$(grep -oE 'InitiateSystemShutdownEx[AW]' <<<"$request")
  echo "asked the system: $what ($call: $machine$message, $delay, reason: $(reason_in_words "$(argument "$args" 5)")): $(outcome_of "advapi32.$call")"
fi
if grep -qE 'Call advapi32\.AbortSystemShutdown[AW]\(' <<<"$calls"; then
  call=$(grep -m1 -oE 'AbortSystemShutdown[AW]' <<<"$calls")
  echo "asked the system to call a pending shutdown or restart off ($call: this machine): $(outcome_of "advapi32.$call")"
fi
if box=$(grep -m1 'Call user32.MessageBoxW(' <<<"$calls"); then
  mapfile -t box_texts < <(relay_texts "$box")
  echo "showed a message box: caption \"${box_texts[1]:-}\", text \"${box_texts[0]:-}\""
  [ -f "$out/parameter-error.png" ] && echo "screenshot of the box: $out/parameter-error.png"
fi
tr -d '\r' <"$out/launch.txt" | grep -E '^(box|window) ' | sed 's/^/seen: /' || true
# Each event as it was written: its ID and level from the call, then each insertion string, which
# Wine prints on a line of its own as a C string, labelled with what it holds (the order of
# Insertion::TInsertion in app/event/EventInsertion.h; a unit test holds the two equal).
event_labels=(action force call setting words files exit-code system-text entries box version
              program options sessions invalid warnings restart-check delay reason message
              someone-can-see caller-is-interactive-user session strict dry-run dry-run-from uptime
              minimum-uptime sign-list file-list session-list parent)
while IFS= read -r line; do
  if [[ $line == *':Call advapi32.ReportEventW('* ]]; then
    args=${line#*ReportEventW(}
    case $(argument "${args%%)*}" 1) in
      1) level=error ;;
      2) level=warning ;;
      4) level=information ;;
      *) level=other ;;
    esac
    echo "wrote to the Application log: event $(argument "${args%%)*}" 3) ($level), with the strings:"
    number=0
  else
    number=$((number + 1))
    text=$(sed -E 's/^[0-9a-f]+:(trace|warn|err):eventlog:ReportEventW L"(.*)"$/\2/' <<<"$line" |
      wine_unescaped)
    echo "  %$number ${event_labels[number - 1]:-}: $text"
  fi
done < <(grep -E ':Call advapi32\.ReportEventW\(|^[0-9a-f]+:(trace|warn|err):eventlog:ReportEventW L"' \
  "$out/relay.txt" || true)
exit_code=$(sed -n 's/^exit //p' "$out/launch.txt" | tr -d '\r')
if [ -z "$exit_code" ]; then
  echo "the program did not run: $(tr -d '\r' <"$out/launch.txt")"
  exit 1
fi
# The token opened to be read for the setting is no request: a run that asks for nothing else
# asked the system nothing.
if [ ${#station[@]} -gt 0 ] && ! grep -q 'Call .*,00000028\|ExitWindowsEx\|InitiateSystemShutdownExW\|MessageBoxW' <<<"$calls" &&
  [ "$exit_code" = 50 ]; then
  echo "asked the system nothing: no one can see this window station, so there is no user to log off"
fi
echo "exit code: $exit_code"
[ "$exit_code" = 0 ] || exit 1
