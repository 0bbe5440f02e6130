#!/usr/bin/env bash
# Builds the Windows Installer package from a release folder (the unpacked zip), with wixl. The
# same folder, version and SOURCE_DATE_EPOCH give the same bytes wherever it runs.
#
#   make-msi.sh FOLDER VERSION MSI
#
# From the environment:
#   SOURCE_DATE_EPOCH   the time the package records (default: the last commit's)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
folder=$1
version=$2
msi=$(realpath -m "$3")

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct)
fi
upgrade_code=60A06A73-F927-4941-B193-30C04304DFBE  # as in installer/Marrowdene.wxs

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cp -R "$folder/." "$stage/"
cp "$root/app/Marrowdene.ico" "$stage/"
# The cabinet keeps each file's date.
find "$stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +

# wixl makes up the package code and reads the clock; both are fixed here. The product code is one
# per version, as a major upgrade needs; the package code one per distinct package.
content=$(cd "$stage" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum |
  cat - "$root/installer/Marrowdene.wxs" | sha256sum | cut -d' ' -f1)
uuid() { python3 -c 'import sys, uuid; print(str(uuid.uuid5(uuid.UUID(sys.argv[1]), sys.argv[2])).upper())' "$upgrade_code" "$1"; }
product_code=$(uuid "product $version")
package_code=$(uuid "package $version $content")
clock=$(TZ=UTC date -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S')

# The program's file version and language, from its version block ("FILEVERSION 1, 1, 0, 0" and
# "VALUE "Translation", 0x409, 1252" as windres writes them out).
resources=$(x86_64-w64-mingw32-windres -i "$stage/Marrowdene.exe" -O rc)
exe_version=$(sed -n 's/^ *FILEVERSION \([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\)\r\?$/\1.\2.\3.\4/p' \
  <<<"$resources")
exe_language=$(sed -n 's/^ *VALUE "Translation", *\(0x[0-9a-fA-F]*\),.*$/\1/p' <<<"$resources")
if [ -z "$exe_version" ] || [ -z "$exe_language" ]; then
  echo "make-msi: $folder/Marrowdene.exe has no version block." >&2
  exit 1
fi
exe_language=$((exe_language))

rm -f "$msi"
(
  cd "$stage"
  export TZ=UTC
  faketime -f "$clock" wixl --arch x64 -D "Version=$version" -D "ProductCode=$product_code" \
    -o "$msi" "$root/installer/Marrowdene.wxs"
  # Windows Installer compares a versioned file by its version and replaces it only with a newer
  # one; a hash row would make the program an unversioned file, compared by its hash and dates.
  faketime -f "$clock" msibuild "$msi" -q \
    "UPDATE \`File\` SET \`Version\` = '$exe_version', \`Language\` = '$exe_language' WHERE \`File\` = 'Marrowdene.exe'" \
    -q "DELETE FROM \`MsiFileHash\` WHERE \`File_\` = 'Marrowdene.exe'"
  faketime -f "$clock" msibuild "$msi" -s "Marrowdene $version" "the Marrowdene authors" \
    "x64;1033" "{$package_code}"
)
