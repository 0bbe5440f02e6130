#!/usr/bin/env bash
# Fails, naming the places, if any of our C++ sources is not as clang-format (.clang-format)
# would write it. Fix with: clang-format -i FILES
set -euo pipefail
cd "$(dirname "$0")/.."

sources=()
while IFS= read -r file; do
  [ -f "$file" ] && sources+=("$file")  # tracked files deleted in the worktree are passed over
done < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
clang-format --dry-run -Werror "${sources[@]}"
echo "${#sources[@]} files formatted"
