#!/usr/bin/env bash
# Runs clang-tidy with our .clang-tidy over the C++ sources of one build; any finding fails.
#
#   check-tidy.sh BUILD_DIR                         a native build: every source it compiles
#   check-tidy.sh BUILD_DIR mingw NATIVE_BUILD_DIR  the MinGW-w64 cross build, parsed by clang for
#                                                   the same target: only the sources that the
#                                                   native build does not compile
#
# Each source is read once. What the native build compiles needs no Windows API, and is checked
# there beside its tests; the cross build adds only what needs Windows. The two compile databases
# draw that line, so a new source falls on its side by the target it joins.
set -euo pipefail
build=$1
extra=()
sources=('\.cpp$')
if [ "${2:-}" = mingw ]; then
  native=$3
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
  # The runner takes regular expressions of paths: one, anchored, for each source of our own.
  mapfile -t sources < <(python3 - "$build" "$native" <<'EOF'
import json, re, sys

def sources(build):
    with open(f"{build}/compile_commands.json", encoding="utf-8") as database:
        return {entry["file"] for entry in json.load(database) if entry["file"].endswith(".cpp")}

for path in sorted(sources(sys.argv[1]) - sources(sys.argv[2])):
    print(f"^{re.escape(path)}$")
EOF
  )
  # Without a path the runner would read every source of the build.
  if [ ${#sources[@]} -eq 0 ]; then
    echo "no source in $build that $native does not compile"
    exit 1
  fi
fi
# clang-tidy reads a copy of the build's compile database without the precompiled headers that the
# build forces on the test sources: GCC's, which clang cannot read. A source that uses those headers
# includes them itself, so clang sees the same code, and one that relied on the forced headers for
# an include of its own fails here.
python3 - "$build" <<'EOF'
import json, os, re, sys

build = sys.argv[1]
with open(f"{build}/compile_commands.json", encoding="utf-8") as file:
    entries = json.load(file)
for entry in entries:
    entry["command"] = re.sub(r" -Winvalid-pch| -include \S*/cmake_pch\.hxx", "", entry["command"])
os.makedirs(f"{build}/clang-tidy", exist_ok=True)
with open(f"{build}/clang-tidy/compile_commands.json", "w", encoding="utf-8") as file:
    json.dump(entries, file, indent=0)
EOF
# clang-tidy spends much of its time walking large syntax trees all over its heap: backed by
# transparent huge pages (glibc's malloc asks for them with this tunable) the same checks take about
# a sixth less time. The findings do not change.
export GLIBC_TUNABLES=glibc.malloc.hugetlb=1
# Two jobs: the tests run beside this on machines with as few as two cores.
# The runner colours clang-tidy's output whatever it is written to; the log is read as plain text.
if ! run-clang-tidy -quiet -p "$build/clang-tidy" -j 2 "${extra[@]}" "${sources[@]}" 2>&1 |
  sed 's/\x1b\[[0-9;]*m//g' >"$build/clang-tidy.log"; then
  grep -E -A3 'warning:|error:' "$build/clang-tidy.log"
  exit 1
fi
echo "clang-tidy found nothing in $build"
