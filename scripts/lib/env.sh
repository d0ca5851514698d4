# Shared environment of the project's scripts: where the Wine prefix lives and the Japanese
# locale every Wine call needs (with LANG alone a new prefix comes up in code page 1252).
KESTREL_TOP=${KESTREL_TOP:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}
export WINEPREFIX=${KESTREL_WINEPREFIX:-$KESTREL_TOP/.wine-prefix}
export WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export LANG=ja_JP.UTF-8
export LC_ALL=ja_JP.UTF-8
