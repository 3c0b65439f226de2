#!/usr/bin/env bash
# installed_program_runs.sh BUILD_DIR WITH_UI: cmake --install into a temporary prefix, then the
# installed horalis-batch summarises a copy of the installed demo school.
set -euo pipefail
build=$1
with_ui=$2
prefix=$(mktemp -d)
home=$(mktemp -d)
trap 'rm -rf "$prefix" "$home"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
fail() { echo "FAILED: $*" >&2; exit 1; }
[ -x "$prefix/bin/horalis-batch" ] || fail "bin/horalis-batch not installed"
demo="$prefix/share/horalis/examples/demo-school"
[ -f "$demo/Data/Classes.csv" ] || fail "the demo school is not installed"
if [ "$with_ui" = 1 ]; then
  [ -x "$prefix/bin/Horalis" ] || fail "bin/Horalis not installed"
  desktop="$prefix/share/applications/horalis.desktop"
  [ -f "$desktop" ] || fail "horalis.desktop not installed"
  grep -qx 'Name=Horalis' "$desktop" || fail "the launcher has no Name=Horalis"
  grep -qx 'Exec=Horalis' "$desktop" || fail "the launcher does not start Horalis"
  grep -q '^Categories=Education;' "$desktop" || fail "the launcher is not in Education"
  [ -f "$prefix/share/icons/hicolor/scalable/apps/horalis.svg" ] || fail "no icon"
fi
cp -r "$demo/." "$home/"
out=$("$prefix/bin/horalis-batch" --home "$home" summary) || fail "summary exited $?"
echo "$out"
echo "$out" | grep -q 'Classes: *24' || fail "the summary does not count the demo's 24 classes"
