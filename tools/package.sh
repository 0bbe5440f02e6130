#!/usr/bin/env bash
# Packs the release zip and the Windows Installer package from a Windows build and writes
# SHA256SUMS beside them. The package is made from the zip's own files, so both carry the same.
# With a code-signing certificate given, the program in both is signed (Authenticode, SHA-256),
# and so is the package itself; the program in the build stays as it was built.
#
#   package.sh BUILD_DIR [OUT_DIR]     OUT_DIR: where they go, the build directory if not given
#
# From the environment:
#   MARROWDENE_SIGN_PFX            the certificate with its private key, a PKCS#12 (.pfx) file
#   MARROWDENE_SIGN_PASSWORD       its password; handed to the signing tool through a pipe, never
#                                  on a command line, where anyone could read it with ps
#   MARROWDENE_SIGN_TIMESTAMP_URL  optional: an RFC 3161 time-stamp server
#   SOURCE_DATE_EPOCH              optional: the date of the zip's entries, of the package and of
#                                  the signatures (default: the last commit's)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1
out=$(realpath -m "${2:-$1}")

name=$(sed -n 's/^set(CPACK_PACKAGE_FILE_NAME "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
zip="$out/$name.zip"
msi_name="Marrowdene-$version-x64.msi"
msi="$out/$msi_name"
# A failed run must not leave an earlier run's zip, package or sums to be taken for its own.
rm -f "$zip" "$msi" "$out/SHA256SUMS"

fail() {
  echo "package: $*" >&2
  echo "package: no zip was made." >&2
  rm -f "$zip" "$msi"
  exit 1
}

# The entries carry the last commit's date, in UTC, rather than the time of packing; so do the
# signatures, so that two signed packings of one commit are the same bytes.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null || true)
fi
[ -n "$SOURCE_DATE_EPOCH" ] || fail "SOURCE_DATE_EPOCH is not set and there is no git commit to take it from."
export SOURCE_DATE_EPOCH

private=$(mktemp -d)  # only its owner can enter it
trap 'rm -rf "$private"' EXIT
exe="$build/Marrowdene.exe"

signing=false
if [ -n "${MARROWDENE_SIGN_PFX:-}" ] || [ -n "${MARROWDENE_SIGN_PASSWORD:-}" ]; then
  [ -n "${MARROWDENE_SIGN_PFX:-}" ] || fail "MARROWDENE_SIGN_PASSWORD is set, but not MARROWDENE_SIGN_PFX."
  [ -n "${MARROWDENE_SIGN_PASSWORD:-}" ] || fail "MARROWDENE_SIGN_PFX is set, but not MARROWDENE_SIGN_PASSWORD."
  [ -f "$MARROWDENE_SIGN_PFX" ] && [ -r "$MARROWDENE_SIGN_PFX" ] ||
    fail "cannot read the certificate file $MARROWDENE_SIGN_PFX (MARROWDENE_SIGN_PFX)."
  signing=true
fi

# Signs the file IN (a program or a package) into OUT.
sign() {
  local timestamp=()
  [ -n "${MARROWDENE_SIGN_TIMESTAMP_URL:-}" ] && timestamp=(-ts "$MARROWDENE_SIGN_TIMESTAMP_URL")
  # printf is the shell's own, so the password appears in no process's command line.
  if ! osslsigncode sign -pkcs12 "$MARROWDENE_SIGN_PFX" \
    -readpass <(printf '%s' "$MARROWDENE_SIGN_PASSWORD") -h sha256 -n Marrowdene \
    -time "$SOURCE_DATE_EPOCH" "${timestamp[@]}" -in "$1" -out "$2" >"$private/sign.log" 2>&1; then
    sed 's/^/  /' "$private/sign.log" >&2
    fail "signing failed: is MARROWDENE_SIGN_PASSWORD the password of $MARROWDENE_SIGN_PFX," \
      "and does that file hold a certificate with its private key?"
  fi
  echo "Signed $(basename "$2") with $MARROWDENE_SIGN_PFX."
}

if $signing; then
  sign "$exe" "$private/Marrowdene.exe"
  exe="$private/Marrowdene.exe"
else
  echo "Not signed: MARROWDENE_SIGN_PFX and MARROWDENE_SIGN_PASSWORD are not set."
fi

# The signed copy is named to CPack's script on its command line only (cmake/SignedProgramInPackage.cmake).
signed=()
[ "$exe" = "$build/Marrowdene.exe" ] || signed=(-D "MARROWDENE_SIGNED_EXE=$exe")
TZ=UTC cpack --config "$build/CPackConfig.cmake" -B "$out" "${signed[@]}" | tail -n 1
[ -f "$zip" ] || fail "CPack made no $zip."

# The package, from the zip's files as an admin would unpack them.
(cd "$private" && cmake -E tar xf "$zip") || fail "cannot unpack $zip."
"$root/tools/make-msi.sh" "$private/$name" "$version" "$private/$msi_name" ||
  fail "wixl made no $msi_name."
if $signing; then
  sign "$private/$msi_name" "$msi"
else
  mv "$private/$msi_name" "$msi"
fi
echo "Made $msi."

# The zip, the package, and the program as it lies in the folder that the zip unpacks to.
{
  printf '%s  %s\n' "$(sha256sum <"$zip" | cut -d' ' -f1)" "$name.zip"
  printf '%s  %s\n' "$(sha256sum <"$msi" | cut -d' ' -f1)" "$msi_name"
  printf '%s  %s\n' "$(sha256sum <"$exe" | cut -d' ' -f1)" "$name/Marrowdene.exe"
} >"$out/SHA256SUMS"
echo "Wrote $out/SHA256SUMS."
