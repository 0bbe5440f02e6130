@echo off
rem Marrowdene's self-test for a pilot machine: it runs the Marrowdene.exe beside it with what only
rem Windows can answer, and never restarts or logs off anything. Its one real request is a ten-year
rem countdown, called off at once. Run it from an elevated prompt, or as SYSTEM from a scheduled
rem task (see docs\checking-a-release.md). It prints a table (each check, what was expected, what
rem was seen, and pass, differs or not checked) and writes it, with every command it ran and that
rem command's exit code, to a report under %TEMP%, which it names.
rem Exit code: 0 when every check it could make passed, 1 otherwise.
setlocal EnableExtensions DisableDelayedExpansion

set "program=%~dp0Marrowdene.exe"
rem Windows' own tools by their full paths: an elevated script takes nothing from the current
rem directory or from PATH.
set "wevtutil=%SystemRoot%\System32\wevtutil.exe"
set "icacls=%SystemRoot%\System32\icacls.exe"
set "find=%SystemRoot%\System32\find.exe"
if exist "%program%" goto :HaveProgram
echo SelfTest: there is no Marrowdene.exe beside this script.
exit /b 1
:HaveProgram

rem Every run reads its parameter files from a new folder that only administrators, SYSTEM and
rem its owner may write to and that holds none: a Marrowdene.PAR or AllProg.PAR beside the program
rem could otherwise turn the countdown into another request.
rem Two scripts started in the same second draw the same numbers: the later one takes the next.
set /a tries=0
:NewFolder
set /a tries+=1
set "id=%RANDOM%%RANDOM%"
set "work=%TEMP%\Marrowdene-SelfTest-%id%"
set "report=%work%\report.txt"
set "eventxml=%work%\event.xml"
mkdir "%work%" 2>nul
if errorlevel 1 if %tries% lss 20 goto :NewFolder
if errorlevel 1 goto :NoFolder
"%icacls%" "%work%" /inheritance:r /grant:r *S-1-3-4:(OI)(CI)F *S-1-5-18:(OI)(CI)F *S-1-5-32-544:(OI)(CI)F >nul 2>&1
if errorlevel 1 goto :NoFolder
for /f "delims=" %%F in ('dir /a /b "%work%" 2^>nul') do goto :NoFolder
goto :HaveFolder
:NoFolder
echo SelfTest: could not make a private folder "%work%"; nothing was run.
exit /b 1
:HaveFolder
rem An empty parameter file of the program's own, so that the folder holds one: a Path= folder
rem that holds neither file makes every event a warning that says so.
type nul >"%work%\Marrowdene.PAR"

set /a passed=0, differing=0, unchecked=0
set "pad=                                                                                                    "
rem An event counts for a run only if it was written in the last minute: the run's own.
set "appquery=*[System[Provider[@Name='Marrowdene'] and TimeCreated[timediff(@SystemTime) <= 60000]]]"
set "message=Marrowdene self-test %id%: a ten-year countdown that the self-test calls off at once"
rem Run as SYSTEM, nobody can see its screen; from an administrator's prompt, that administrator
rem is at the screen.
set "expectedsetting=someone can see the screen, the interactive user"
if /i "%USERNAME%"=="%COMPUTERNAME%$" set "expectedsetting=no one can see the screen"

rem Paths are echoed in quotes, so that no character of theirs is taken for a command's.
echo.Marrowdene self-test %id% of "%program%"
>>"%report%" echo.Marrowdene self-test %id% of "%program%"
call :Say ""
call :Row "check" "expected" "seen" "verdict"

rem The dry runs: they change and ask nothing.
set "args=WhatIf Restart"
call :Run "%args%" 0 1010 4
call :SettingRow
set "args=WhatIf Restart Delay=5m"
call :Run "%args%, no box" 87 1010 3
set "args=WhatIf Restart IfNotPending=Skip MinUptime=0"
call :Run "%args%" 0 1010 4
set "args=WhatIf Logout Sessions=All"
call :Run "%args%" 0 1010 4

rem A countdown that Windows holds, and calling it off. The aborts are made whatever the countdown
rem gave.
set "args=Restart Delay=315360000 "Message=%message%""
call :Run "Restart Delay=315360000 Message=..." 0 1007 4
call :SystemEventRow
set "args=Restart Delay=315360000"
call :Run "%args%, a second time" 1190 1001 2
set "args=Abort"
call :Run "%args%" 0 1008 4
call :Run "%args%, a second time" 1116 1021 4
rem One more, in case an abort above was refused: only recorded.
"%program%" Abort "Path=%work%"
set "code=%ERRORLEVEL%"
>>"%report%" echo command: "%program%" Abort "Path=%work%"
>>"%report%" echo   exit code %code%, only recorded

del "%eventxml%" 2>nul
call :Say ""
call :Say "%passed% passed, %differing% differ, %unchecked% not checked."
echo.The report: "%report%"
if %differing% gtr 0 exit /b 1
exit /b 0

rem :Run CHECK EXIT EVENT LEVEL: runs the program with %args% and the private folder, and adds the
rem rows of its exit code and of the event it wrote: its ID, level (2 Error, 3 Warning,
rem 4 Information) and exit code. A dry run prints what it found above its row.
:Run
"%program%" %args% "Path=%work%"
set "code=%ERRORLEVEL%"
>>"%report%" echo command: "%program%" %args% "Path=%work%"
>>"%report%" echo   exit code %code%
set "verdict=differs"
if "%code%"=="%~2" set "verdict=pass"
call :Row "%~1" "exit %~2" "exit %code%" %verdict%
call :LevelName %4
set "expectedevent=%~3 %levelname%, exit %~2"
call :ReadEvent Application "%appquery%"
if not "%state%"=="read" (
  call :Row "  its event in the Application log" "%expectedevent%" "%seen%" "%state%"
  exit /b
)
set "seenid=another ID"
call :Has ">%~3</EventID>"
if "%has%"=="yes" (set "seenid=%~3") else (
  for %%I in (1000 1001 1002 1003 1004 1005 1006 1007 1008 1009 1010 1011 1012 1014 1015 1016 1017 1018 1019 1020 1021) do call :SeenId %%I
)
set "seenlevel=another level"
call :Has "<Level>%~4</Level>"
if "%has%"=="yes" (call :LevelName %4) else (
  for %%L in (2 3 4) do call :SeenLevel %%L
)
if "%has%"=="yes" set "seenlevel=%levelname%"
set "seencode=another code"
call :Has "<Data>%~2</Data>"
if "%has%"=="yes" (set "seencode=%~2") else (call :Has "<Data>%code%</Data>")
if "%has%"=="yes" if "%seencode%"=="another code" set "seencode=%code%"
set "seenevent=%seenid% %seenlevel%, exit %seencode%"
set "verdict=differs"
if "%seenevent%"=="%expectedevent%" set "verdict=pass"
call :Row "  its event in the Application log" "%expectedevent%" "%seenevent%" %verdict%
exit /b

:SeenId
call :Has ">%1</EventID>"
if "%has%"=="yes" set "seenid=%1"
exit /b

:SeenLevel
call :Has "<Level>%1</Level>"
if not "%has%"=="yes" exit /b
call :LevelName %1
set "seenlevel=%levelname%"
exit /b

:LevelName
set "levelname=level %1"
if "%1"=="2" set "levelname=Error"
if "%1"=="3" set "levelname=Warning"
if "%1"=="4" set "levelname=Information"
exit /b

rem :SettingRow: what the last event, a dry run's, says of the setting, against how this script
rem runs.
:SettingRow
if not "%state%"=="read" (
  call :Row "  its setting" "%expectedsetting%" "%seen%" "%state%"
  exit /b
)
set "seenwords=another"
for %%S in ("someone can see the screen" "no one can see the screen" "the system cannot say whether anyone sees the screen") do call :SeenSetting "%%~S (" "%%~S"
set "seensetting=%seenwords%"
set "seenwords=another caller"
for %%S in ("the interactive user" "not the interactive user" "unknown") do call :SeenSetting "caller: %%~S (" "%%~S"
rem Run as SYSTEM, only the first answer is known beforehand.
if not "%seensetting%"=="no one can see the screen" set "seensetting=%seensetting%, %seenwords%"
set "verdict=differs"
if "%seensetting%"=="%expectedsetting%" set "verdict=pass"
call :Row "  its setting" "%expectedsetting%" "%seensetting%" %verdict%
exit /b

:SeenSetting
if not "%seenwords:~0,7%"=="another" exit /b
call :Has "%~1"
if "%has%"=="yes" set "seenwords=%~2"
exit /b

rem :SystemEventRow: the countdown's record in the System log: event 1074, its comment the message.
:SystemEventRow
call :ReadEvent System "*[System[EventID=1074 and TimeCreated[timediff(@SystemTime) <= 60000]]]"
if not "%state%"=="read" (
  call :Row "  its event 1074 in the System log" "comment: the message" "%seen%" "%state%"
  exit /b
)
set "seen=another comment"
call :Has "Marrowdene self-test %id%:"
if "%has%"=="yes" set "seen=comment: the message"
set "verdict=differs"
if "%has%"=="yes" set "verdict=pass"
call :Row "  its event 1074 in the System log" "comment: the message" "%seen%" %verdict%
exit /b

rem :ReadEvent LOG QUERY: the newest event of LOG that QUERY selects, into %eventxml%, and into the
rem report. state: read, differs (seen: no event), or not checked and why.
:ReadEvent
set "seen="
if not exist "%wevtutil%" (
  set "state=not checked: no wevtutil.exe"
  exit /b
)
"%wevtutil%" qe %1 "/q:%~2" /c:1 /rd:true /f:xml >"%eventxml%" 2>nul
set "rc=%ERRORLEVEL%"
>>"%report%" echo command: "%wevtutil%" qe %1 "/q:%~2" /c:1 /rd:true /f:xml
>>"%report%" echo   exit code %rc%
if not "%rc%"=="0" (
  set "state=not checked: wevtutil gave %rc%"
  exit /b
)
>>"%report%" type "%eventxml%"
set "state=differs"
set "seen=no event"
for /f "usebackq delims=" %%L in ("%eventxml%") do set "state=read"
exit /b

rem :Has TEXT: has says whether the event in %eventxml% holds TEXT.
:Has
"%find%" "%~1" "%eventxml%" >nul 2>&1
if errorlevel 1 (set "has=no") else (set "has=yes")
exit /b

rem :Row CHECK EXPECTED SEEN VERDICT: one line of the table, on the screen and in the report. A
rem cell longer than its column is kept whole; two blanks at least part the cells.
:Row
if "%~4"=="pass" set /a passed+=1
if "%~4"=="differs" set /a differing+=1
set "verdict=%~4 "
if "%verdict:~0,11%"=="not checked" set /a unchecked+=1
set "c1=%~1%pad%"
set "c2=%~2"
set "t=%~2%pad%"
if "%t:~30,60%"=="%pad:~0,60%" set "c2=%t:~0,30%"
set "c3=%~3"
set "t=%~3%pad%"
if "%t:~30,60%"=="%pad:~0,60%" set "c3=%t:~0,30%"
call :Say "%c1:~0,46%  %c2%  %c3%  %~4"
exit /b

rem :Say TEXT: a line on the screen and in the report.
:Say
echo.%~1
>>"%report%" echo.%~1
exit /b
