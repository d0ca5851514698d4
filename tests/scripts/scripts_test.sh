#!/usr/bin/env bash
# The project's scripts on their failure paths, with the programs they call replaced by small
# stand-ins (first on PATH) that record how they were called: scripts/setup without root,
# with a Wine prefix that cannot be made, and with a prefix made before its settings changed;
# scripts/kestrel --dump with a build that fails. Nothing is installed and no build runs.
set -uo pipefail

top=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
passed=0

check() {  # check DESCRIPTION COMMAND...: one expectation
  local description=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
  else
    echo "FAILED: $description" >&2
    failures=$((failures + 1))
  fi
}
contains() { grep -qF -- "$2" "$1"; }

# A stand-in NAME that appends "NAME ARGS" to calls.log and then runs BODY.
stand_in() {
  local name=$1 body=$2
  cat >"$stubs/$name" <<STUB
#!/usr/bin/env bash
echo "$name \$*" >>"$work/calls.log"
$body
STUB
  chmod +x "$stubs/$name"
}

# Fresh stand-ins for a case: every package installed, the Japanese locale present, root.
fresh_case() {
  stubs="$work/$1/bin"
  prefix="$work/$1/prefix"
  mkdir -p "$stubs"
  : >"$work/calls.log"
  stand_in dpkg-query 'echo "install ok installed"'
  stand_in dpkg 'echo i386'
  stand_in apt-get 'exit 0'
  stand_in locale 'echo ja_JP.utf8'
  stand_in id '[ "${1:-}" = -u ] && echo 0'
  stand_in wineboot 'mkdir -p "$WINEPREFIX" && touch "$WINEPREFIX/system.reg"'
  stand_in wineserver 'exit 0'
  stand_in wine 'exit 0'
  stand_in winepath 'echo "Z:${2//\//\\}"'
}
run_setup() {
  PATH="$stubs:$PATH" KESTREL_WINEPREFIX="$prefix" "$top/scripts/setup" >"$work/out" 2>&1
}

# Without root and without sudo, set-up says so and never reaches apt-get.
fresh_case no-root
stand_in dpkg-query 'exit 1'
stand_in id '[ "${1:-}" = -u ] && echo 1000'
if command -v sudo >/dev/null 2>&1; then
  echo "skipped: the case without sudo (sudo is installed here)"
else
  run_setup
  check "setup without root fails" [ $? -ne 0 ]
  check "setup without root says it needs root" contains "$work/out" "needs root"
  check "setup without root never calls apt-get" bash -c "! grep -q '^apt-get' '$work/calls.log'"
fi

# A prefix that wineboot could not make is not marked ready, and set-up says so.
fresh_case failed-prefix
stand_in wineboot 'echo "wine: could not load kernel32.dll" >&2; exit 1'
run_setup
check "a failed prefix ends set-up with an error" [ $? -ne 0 ]
check "a failed prefix is not marked ready" [ ! -e "$prefix/.kestrel-ready" ]
check "a failed prefix shows wineboot's words" contains "$work/out" "could not load kernel32"

# A prefix made before the settings changed takes them at the next set-up, once.
fresh_case old-prefix
mkdir -p "$prefix"
touch "$prefix/system.reg" "$prefix/.kestrel-ready"
run_setup
check "set-up with an old prefix succeeds" [ $? -eq 0 ]
check "an old prefix imports the settings" contains "$work/calls.log" "wine regedit /S"
check "an old prefix is not made again" bash -c "! grep -q '^wineboot' '$work/calls.log'"
check "the mark holds the settings' digest" [ "$(cat "$prefix/.kestrel-ready")" = \
  "$(sha256sum "$top/scripts/lib/prefix.reg" | cut -d' ' -f1)" ]
: >"$work/calls.log"
run_setup
check "an up-to-date prefix is left alone" bash -c "! grep -q '^wine' '$work/calls.log'"

# scripts/kestrel --dump builds kestrel-dump alone, says so, and shows why a build failed.
fresh_case dump-build
stand_in ninja 'echo "[1/2] Building CXX object cli/CMakeFiles/kestrel-dump.dir/kestrel_dump.cpp.o"'
stand_in g++ 'exit 0'
# Ninja prints a failed command's output on stdout, the compiler's errors with it.
stand_in cmake '[ "${1:-}" = --build ] || exit 0
echo "FAILED: cli/CMakeFiles/kestrel-dump.dir/kestrel_dump.cpp.o"
echo "cli/kestrel_dump.cpp:12:3: error: expected ; before }"; exit 1'
PATH="$stubs:$PATH" "$top/scripts/kestrel" --dump page.html >"$work/out" 2>"$work/err"
check "a failed build ends with an error" [ $? -ne 0 ]
check "the build is of kestrel-dump alone" contains "$work/calls.log" "--target kestrel-dump"
check "the build says it is building" contains "$work/err" "building kestrel-dump"
check "the compiler's error is shown" contains "$work/err" "error: expected ; before }"
check "nothing reaches stdout" [ ! -s "$work/out" ]

echo "scripts: $passed passed, $failures failed"
[ "$failures" -eq 0 ]
