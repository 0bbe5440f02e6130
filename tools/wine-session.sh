# Sourced by ./dev: a private Wine session for running Marrowdene.exe on Linux.
#
#   wine_session_start BUILD_DIR   make the prefix if needed, start a virtual screen and a
#                                  persistent wineserver, and export what Wine needs
#   wine_session_stop              end the wineserver and the virtual screen
#
# In this session Wine's session-ending program (wineboot.exe) is replaced by our recorder, so a
# logoff, shutdown or restart request is recorded instead of ending the session; nothing here ever
# reaches the Linux host's own power management.

# The calls whose arguments the relay trace shows: the DLL search order set first, the setting the
# program says it acts in, the privilege steps, the requests and the box.
readonly MARROWDENE_RELAY_CALLS='kernel32.SetDefaultDllDirectories;kernel32.OutputDebugStringA;advapi32.OpenProcessToken;advapi32.LookupPrivilegeValueA;advapi32.AdjustTokenPrivileges;advapi32.InitiateSystemShutdownExW;advapi32.AbortSystemShutdownA;user32.ExitWindowsEx;user32.MessageBoxW'
# The file call with which the program opens its parameter files, and the look-ups by name that it
# must not make before the open.
readonly MARROWDENE_RELAY_FILE_CALLS='kernel32.CreateFileW;kernel32.GetFileAttributesW;kernel32.GetFileAttributesExW;kernel32.GetFileAttributesA;kernel32.GetFileAttributesExA'
# The calls with which IfNotPending=Skip reads the pending-restart signs, and MinUptime= the uptime.
readonly MARROWDENE_RELAY_PENDING_CALLS='advapi32.RegOpenKeyExW;advapi32.RegQueryInfoKeyW;advapi32.RegQueryValueExW;kernel32.GetTickCount64'
# The calls that write the run's event to the Application log.
readonly MARROWDENE_RELAY_EVENT_CALLS='advapi32.RegisterEventSourceA;advapi32.ReportEventW;advapi32.DeregisterEventSource'

wine_session_start() {
  local build_dir=$1
  export WINEPREFIX="$build_dir/wine-prefix"
  export WINEARCH=win64
  export WINEDEBUG=-all
  # No Mono or Gecko installers: nothing may ask anything.
  export WINEDLLOVERRIDES='mscoree,mshtml='

  # The screen comes first: every Wine process after this one must see it.
  local fd_file
  fd_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fd_file" >/dev/null 2>&1 &
  MARROWDENE_XVFB_PID=$!
  local waited=0
  while [ ! -s "$fd_file" ] && [ $waited -lt 200 ]; do sleep 0.1; waited=$((waited + 1)); done
  if [ ! -s "$fd_file" ]; then
    echo "Xvfb did not start" >&2
    return 1
  fi
  export DISPLAY=":$(head -n1 "$fd_file")"
  rm -f "$fd_file"

  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Making the Wine prefix $WINEPREFIX (once)..."
    wine wineboot --init >/dev/null 2>&1
    # The prefix is complete once its first server has ended: a setting written before that may be
    # overwritten by the prefix's own defaults.
    wineserver -w
    # Debian's Wine does not find its own fonts by itself: without Tahoma and Marlett a box has
    # other letters and an "r" for its close button.
    cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
  fi
  # Set again whenever the lists change, so an older prefix that ./dev run keeps traces them too.
  local relay_calls="$MARROWDENE_RELAY_CALLS;$MARROWDENE_RELAY_FILE_CALLS;$MARROWDENE_RELAY_EVENT_CALLS;$MARROWDENE_RELAY_PENDING_CALLS"
  if ! grep -qsF "\"RelayInclude\"=\"$relay_calls\"" "$WINEPREFIX/user.reg"; then
    wine reg add 'HKCU\Software\Wine\Debug' /v RelayInclude /d "$relay_calls" /f >/dev/null 2>&1
  fi
  wineserver -w
  # Without the list every run would trace every call, gigabytes of it.
  if ! grep -qsF "\"RelayInclude\"=\"$relay_calls\"" "$WINEPREFIX/user.reg"; then
    echo "the calls to trace could not be set in $WINEPREFIX" >&2
    return 1
  fi
  cp "$build_dir/windows/tests/tools/SessionRecorder.exe" "$WINEPREFIX/drive_c/windows/system32/wineboot.exe"

  # A persistent server, started before any test, so that no test inherits its pipes; one warm
  # start makes the later ones fast.
  wineserver -p
  wine cmd /c exit >/dev/null 2>&1
  # Wine closes the desktop once its last program has gone and opens it again for the next one,
  # with that one's screen: a test run without a screen would leave it screenless for the rest.
  # Held by a program that lasts until the server ends, it keeps this session's screen.
  local held_file
  held_file=$(mktemp)
  wine "$build_dir/windows/tests/tools/HoldDesktop.exe" </dev/null >"$held_file" 2>/dev/null &
  waited=0
  while ! grep -qs held "$held_file" && [ $waited -lt 300 ]; do sleep 0.1; waited=$((waited + 1)); done
  if ! grep -qs held "$held_file"; then
    echo "the session's desktop could not be held" >&2
    rm -f "$held_file"
    return 1
  fi
  rm -f "$held_file"
  export WINEDLLOVERRIDES='mscoree,mshtml=;wineboot.exe=n'
}

wine_session_stop() {
  wineserver -k >/dev/null 2>&1 || true
  if [ -n "${MARROWDENE_XVFB_PID:-}" ]; then
    kill "$MARROWDENE_XVFB_PID" 2>/dev/null || true
    wait "$MARROWDENE_XVFB_PID" 2>/dev/null || true
  fi
}
