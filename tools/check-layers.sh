#!/usr/bin/env bash
# Fails, naming the lines, where a layer includes a layer above it: platform/ (our frame) knows
# nothing of shared/ (the family's module) or app/ (the program), and shared/ knows nothing of
# app/. Project headers are included by their path from the source root, so the path tells the
# layer, and a relative include is refused. Optional first argument: the tree to check (default: this checkout).
set -euo pipefail
root=${1:-"$(dirname "$0")/.."}
cd "$root"

status=0
check() {
  local layer=$1 forbidden=$2
  local found
  found=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<](${forbidden})/" "$layer" \
            --include='*.cpp' --include='*.h' --include='*.c' || true)
  if [ -n "$found" ]; then
    echo "$layer/ must not include ${forbidden//|/ or }/:"
    echo "$found"
    status=1
  fi
}
check platform 'shared|app'
check shared 'app'
# A relative include would hide its layer from the checks above ("../shared/ParamList.h").
relative=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"\.\.?/' app shared platform tests bench \
             --include='*.cpp' --include='*.h' --include='*.c' || true)
if [ -n "$relative" ]; then
  echo "include project headers by their path from the source root:"
  echo "$relative"
  status=1
fi
[ $status -eq 0 ] && echo "layers: platform/ < shared/ < app/, as they should be"
exit $status
