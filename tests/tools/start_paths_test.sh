#!/usr/bin/env bash
# tools/start runs the program in examples/, but the paths a user gives it (a screenshot, the
# lpt1 file) are meant from the folder the user typed the command in.
#     start_paths_test.sh SOURCE_FOLDER PROGRAM
set -euo pipefail
top=$1
program=$2
caller=$(mktemp -d)
trap 'rm -rf "$caller"' EXIT
cd "$caller"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

"$top/tools/run-on-examples" "$program" --headless --screenshot shot.png --lpt1 printed.prn
[ -s "$caller/shot.png" ] || fail "the screenshot is not in the caller's folder"
[ ! -e "$top/examples/shot.png" ] || {
    rm -f "$top/examples/shot.png"
    fail "the screenshot went into examples/"
}

# Absolute paths and the other options pass unchanged; a mistake still ends with code 2.
"$top/tools/run-on-examples" "$program" --screen 800x600 --drive D="$caller" --headless \
    --screenshot "$caller/abs.png"
[ -s "$caller/abs.png" ] || fail "an absolute screenshot path was not kept"
set +e
"$top/tools/run-on-examples" "$program" --headless --screenshot missing/x.png 2>err.txt
code=$?
set -e
[ "$code" -eq 2 ] || fail "an unwritable screenshot ended with $code"
grep -q "$caller/missing/x.png" err.txt || fail "the error does not name the caller's folder: $(cat err.txt)"
# A value left out stays left out: the option that follows is not made into a path.
set +e
"$top/tools/run-on-examples" "$program" --lpt1 --headless --screenshot x.png 2>err.txt
code=$?
set -e
[ "$code" -eq 2 ] || fail "--lpt1 without a value ended with $code"
grep -q "option --lpt1 needs a value" err.txt || fail "no word of the missing value: $(cat err.txt)"
echo "ok"
