#!/usr/bin/env bash
# tools/screenshots/make-screens.sh played with a stand-in for the game (it writes a tiny PNG for
# each screenshot line of the script it is given), in a copy of the repository's folders:
#  - the whole set: every picture checked in under docs/screens/ (the consent windows aside,
#    made by hand) is one the script makes, and no other; docs/screens/README.md names every one
#    and names no picture that is not there;
#  - a script command that fails: a non-zero exit naming the script, its line and the run, and
#    the pictures of docs/screens/ left as they were (none of the runs before it replaced any);
#  - a run that ends without one of its pictures: a non-zero exit naming the picture;
#  - a picture no run makes and the README does not name: both said.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export TMPDIR=$tmp
fail() {
  echo "make-screens: $*" >&2
  exit 1
}

fake=$tmp/root
mkdir -p "$fake/tools" "$fake/docs/screens" "$fake/tests/scenario"
cp -r "$root/tools/screenshots" "$fake/tools/"
cp -r "$root/tests/scenario/tutorial-map" "$fake/tests/scenario/"
cp "$root/docs/screens/README.md" "$fake/docs/screens/"
# A 1 x 1 PNG, and a second picture to tell the checked-in ones from the new ones.
base64 -d > "$tmp/new.png" <<'EOF'
iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==
EOF
cat > "$tmp/game" <<'EOF'
#!/usr/bin/env bash
# The stand-in: FAKE_FAIL names a script whose seventh line fails, FAKE_SKIP a picture not taken.
script=
while [ $# -gt 0 ]; do
  [ "$1" = --script ] && script=$2
  shift
done
name=$(basename "$script")
if [ "${FAKE_FAIL:-}" = "$name" ]; then
  echo "[error] $name:7: no node at 'UIRoot/Nothing'" >&2
  exit 1
fi
grep -E '^screenshot ' "$script" | while read -r _ file; do
  [ "$file" = "${FAKE_SKIP:-}" ] || cp "$FAKE_PNG" "$file"
done
EOF
chmod +x "$tmp/game"
export FAKE_PNG=$tmp/new.png
screens() {
  FAKE_FAIL=${FAIL:-} FAKE_SKIP=${SKIP:-} "$fake/tools/screenshots/make-screens.sh" "$tmp/game" \
    > "$tmp/out" 2> "$tmp/err"
}

# The whole set.
screens || fail "the whole set failed: $(cat "$tmp/err")"
! grep -q "make-screens.sh:" "$tmp/err" || fail "the whole set complained: $(cat "$tmp/err")"
made=$(cd "$fake/docs/screens" && ls *.png | sort)
checked_in=$(cd "$root/docs/screens" && ls *.png | grep -v '^consent-' | sort)
[ "$made" = "$checked_in" ] ||
  fail "the pictures made and those checked in differ: $(diff <(echo "$made") <(echo "$checked_in"))"
for name in $(grep -oE '[a-z0-9-]+(LANG)?[a-z0-9-]*\.png' "$root/docs/screens/README.md" | sort -u); do
  case $name in
    consent-*LANG*) continue ;;
    *LANG*) names="${name/LANG/en} ${name/LANG/ja} ${name/LANG/th} ${name/LANG/ru}" ;;
    *) names=$name ;;
  esac
  for n in $names; do
    [ -f "$root/docs/screens/$n" ] || fail "docs/screens/README.md names $n, which is not there"
  done
done

# A failed command: nothing in docs/screens changes.
printf 'checked in' > "$fake/docs/screens/main-en.png"
if FAIL=spending.script screens; then fail "a failed script command let the set through"; fi
grep -q "spending.script:7: no node" "$tmp/err" || fail "the game's message is lost: $(cat "$tmp/err")"
grep -q "make-screens.sh: spending.script (en) failed" "$tmp/err" ||
  fail "the failed run is not named: $(cat "$tmp/err")"
[ "$(cat "$fake/docs/screens/main-en.png")" = "checked in" ] ||
  fail "a failed set replaced docs/screens/main-en.png"

# A picture not taken.
if SKIP=shop-gems.png screens; then fail "a run without its picture let the set through"; fi
grep -q "took no shop-gems.png" "$tmp/err" || fail "the missing picture is not named: $(cat "$tmp/err")"
[ "$(cat "$fake/docs/screens/main-en.png")" = "checked in" ] ||
  fail "a set with a picture missing replaced docs/screens/main-en.png"

# A picture left over from a window no script shows any more.
cp "$tmp/new.png" "$fake/docs/screens/old-window-en.png"
screens || fail "the set with a leftover picture failed: $(cat "$tmp/err")"
grep -q "old-window-en.png was made by no run" "$tmp/err" || fail "the leftover is not named"
grep -q "README.md does not name old-window-en.png" "$tmp/err" || fail "the unlisted one is not named"
cmp -s "$tmp/new.png" "$fake/docs/screens/main-en.png" || fail "the set did not replace main-en.png"
echo "make-screens ok"
