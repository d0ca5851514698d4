#!/usr/bin/env bash
# Times kestrel-dump against the text browsers people already have, side by side in one run,
# on two Shift_JIS pages of about 5 MB: one of 78531 lines, of which the line store keeps the
# first 65535, and one of exactly 65535 lines, so that all read the same text. It checks how
# the time grows (the same 65535 lines at about 50 MB, long lines), and the peak memory, also
# on a 50 MB page of 650000 lines, which must cost no more than the lines the store keeps.
#
#   bench/compare_dump.sh [KESTREL_DUMP]
#
# KESTREL_DUMP defaults to build/native/cli/kestrel-dump (the native preset is optimised);
# a Release build of your own serves as well.
# Needs hyperfine, elinks and w3m (apt-get install -y elinks w3m hyperfine) and python3.
# Goals: at least 10 times faster than both on both pages (medians), at most 11 times the
# 5 MB time for 50 MB, and a peak resident size of at most 5 times the file on the 5 MB pages.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
dump=${1:-$top/build/native/cli/kestrel-dump}
[ -x "$dump" ] || { echo "compare_dump: no kestrel-dump at $dump" >&2; exit 1; }
for tool in hyperfine elinks w3m python3; do
  command -v "$tool" >/dev/null || { echo "compare_dump: $tool is missing" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$top/bench/make_japanese_page.py" "$work/long5.html" 78531 5000000
python3 "$top/bench/make_japanese_page.py" "$work/page5.html" 65535 5000000
python3 "$top/bench/make_japanese_page.py" "$work/page50.html" 65535 50000000
python3 "$top/bench/make_japanese_page.py" "$work/many50.html" 650000 50000000

hyperfine -N --warmup 2 --runs 15 --export-json "$work/small.json" \
  --command-name kestrel-dump-78531 "$dump $work/long5.html" \
  --command-name elinks-78531 "elinks -dump $work/long5.html" \
  --command-name w3m-78531 "w3m -dump -o document_charset=Shift_JIS $work/long5.html" \
  --command-name kestrel-dump "$dump $work/page5.html" \
  --command-name elinks "elinks -dump $work/page5.html" \
  --command-name w3m "w3m -dump -o document_charset=Shift_JIS $work/page5.html"
hyperfine -N --warmup 1 --runs 10 --export-json "$work/large.json" \
  --command-name kestrel-dump-50MB "$dump $work/page50.html" \
  --command-name kestrel-dump-50MB-650000 "$dump $work/many50.html"

peak() {  # peak resident size of a run, in kilobytes
  /usr/bin/time -v "$@" 2>&1 >/dev/null | sed -n 's/.*Maximum resident set size (kbytes): //p'
}
peaks="$(peak "$dump" "$work/long5.html") $(peak "$dump" "$work/page5.html")"
peaks="$peaks $(peak "$dump" "$work/page50.html") $(peak "$dump" "$work/many50.html")"

python3 - "$work" $peaks <<'PYTHON'
import json, os, sys
work = sys.argv[1]
peaks = [int(value) for value in sys.argv[2:6]]
median = {}
for name in ("small", "large"):
    for result in json.load(open(os.path.join(work, name + ".json")))["results"]:
        median[result["command"]] = result["median"]
def size(name):
    return os.path.getsize(os.path.join(work, name))
def verdict(ok):
    return "met" if ok else "NOT met"
for label, suffix in (("78531 lines, the store keeps 65535", "-78531"), ("65535 lines", "")):
    print()
    print("page of %s (Shift_JIS)" % label)
    for tool in ("kestrel-dump", "elinks", "w3m"):
        print("  %-14s median %8.1f ms" % (tool, median[tool + suffix] * 1000))
    ours = median["kestrel-dump" + suffix]
    for tool in ("elinks", "w3m"):
        ratio = median[tool + suffix] / ours
        print("  %-14s / kestrel-dump = %5.1fx   (goal >= 10x: %s)"
              % (tool, ratio, verdict(ratio >= 10)))
print()
growth = median["kestrel-dump-50MB"] / median["kestrel-dump"]
print("  50 MB / 5 MB time (65535 lines)  = %5.1fx   (goal <= 11x: %s)"
      % (growth, verdict(growth <= 11)))
print("  50 MB of 650000 lines: median %.1f ms" % (median["kestrel-dump-50MB-650000"] * 1000))
files = ("long5.html", "page5.html", "page50.html", "many50.html")
for name, peak in zip(files, peaks):
    ratio = peak * 1024 / size(name)
    goal = ("   (goal <= 5x: %s)" % verdict(ratio <= 5)) if size(name) < 10e6 else ""
    print("  peak memory %-12s %5.1f MB file: %6.1f MB = %4.1fx the file%s"
          % (name, size(name) / 1e6, peak / 1024, ratio, goal))
PYTHON
