#!/usr/bin/env bash
# Times kestrel-dump against the text browsers people already have, on a Shift_JIS page of
# 65535 lines and about 5 MB, and checks how it grows: the same number of lines at about 50 MB
# (long lines), and the peak memory of both.
#
#   bench/compare_dump.sh [KESTREL_DUMP]
#
# KESTREL_DUMP defaults to build/native/cli/kestrel-dump (the native preset is optimised);
# a Release build of your own serves as well.
# Needs hyperfine, elinks and w3m (apt-get install -y elinks w3m hyperfine) and python3.
# Goals: at least 10 times faster than both (medians), at most 11 times the 5 MB time for
# 50 MB, and a peak resident size of at most 6 times the file.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
dump=${1:-$top/build/native/cli/kestrel-dump}
[ -x "$dump" ] || { echo "compare_dump: no kestrel-dump at $dump" >&2; exit 1; }
for tool in hyperfine elinks w3m python3; do
  command -v "$tool" >/dev/null || { echo "compare_dump: $tool is missing" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$top/bench/make_japanese_page.py" "$work/page5.html" 65535 5000000
python3 "$top/bench/make_japanese_page.py" "$work/page50.html" 65535 50000000

hyperfine --warmup 2 --runs 15 --export-json "$work/small.json" \
  --command-name kestrel-dump "$dump $work/page5.html" \
  --command-name elinks "elinks -dump $work/page5.html" \
  --command-name w3m "w3m -dump -o document_charset=Shift_JIS $work/page5.html"
hyperfine --warmup 1 --runs 10 --export-json "$work/large.json" \
  --command-name kestrel-dump-50MB "$dump $work/page50.html"

peak() {  # peak resident size of a run, in kilobytes
  /usr/bin/time -v "$@" 2>&1 >/dev/null | sed -n 's/.*Maximum resident set size (kbytes): //p'
}
peak5=$(peak "$dump" "$work/page5.html")
peak50=$(peak "$dump" "$work/page50.html")

python3 - "$work" "$peak5" "$peak50" <<'PYTHON'
import json, os, sys
work, peak5, peak50 = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
median = {}
for name in ("small", "large"):
    for result in json.load(open(os.path.join(work, name + ".json")))["results"]:
        median[result["command"]] = result["median"]
size5 = os.path.getsize(os.path.join(work, "page5.html"))
size50 = os.path.getsize(os.path.join(work, "page50.html"))
ours = median["kestrel-dump"]
def verdict(ok):
    return "met" if ok else "NOT met"
print()
print("page: 65535 lines, %.1f MB and %.1f MB (Shift_JIS)" % (size5 / 1e6, size50 / 1e6))
for tool in ("kestrel-dump", "elinks", "w3m"):
    print("  %-14s median %8.1f ms" % (tool, median[tool] * 1000))
for tool in ("elinks", "w3m"):
    ratio = median[tool] / ours
    print("  %-14s / kestrel-dump = %5.1fx   (goal >= 10x: %s)" % (tool, ratio, verdict(ratio >= 10)))
growth = median["kestrel-dump-50MB"] / ours
print("  50 MB / 5 MB time    = %5.1fx   (goal <= 11x: %s)" % (growth, verdict(growth <= 11)))
for label, peak, size in (("5 MB", peak5, size5), ("50 MB", peak50, size50)):
    ratio = peak * 1024 / size
    print("  peak memory %-5s    = %6.1f MB = %4.1fx the file (goal <= 6x: %s)"
          % (label, peak / 1024, ratio, verdict(ratio <= 6)))
PYTHON
