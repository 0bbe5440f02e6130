#!/usr/bin/env bash
# Runs clang-tidy with our .clang-tidy over the C++ sources of one build; any finding fails.
#
#   check-tidy.sh BUILD_DIR          a native build
#   check-tidy.sh BUILD_DIR mingw    the MinGW-w64 cross build, parsed by clang for the same target
set -euo pipefail
build=$1
extra=()
if [ "${2:-}" = mingw ]; then
  compiler=$(sed -n 's/^ *"command": "\([^ ]*g++[^ ]*\) .*/\1/p' "$build/compile_commands.json" |
    head -n1)
  extra+=("-extra-arg=--target=$("$compiler" -dumpmachine)")
  # clang looks for the MinGW C++ headers under a plain version number; Debian's GCC keeps them
  # under "12-posix", so hand clang the directories that the cross compiler itself searches.
  while IFS= read -r dir; do
    extra+=("-extra-arg=-isystem$dir")
  done < <(echo | "$compiler" -xc++ -E -v - 2>&1 |
    sed -n '/^#include <...> search starts here:/,/^End of search list./p' | grep '/c++' |
    sed 's/^ *//')
fi
# Two jobs: the tests run beside this on machines with as few as two cores.
# The runner colours clang-tidy's output whatever it is written to; the log is read as plain text.
if ! run-clang-tidy -quiet -p "$build" -j 2 "${extra[@]}" '\.cpp$' 2>&1 |
  sed 's/\x1b\[[0-9;]*m//g' >"$build/clang-tidy.log"; then
  grep -E -A3 'warning:|error:' "$build/clang-tidy.log"
  exit 1
fi
echo "clang-tidy found nothing in $build"
