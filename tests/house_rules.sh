#!/usr/bin/env bash
# Rules of the code's structure that include paths alone cannot enforce (QScintilla's headers
# sit in Qt's own include folder, which every layer sees). The fuzz harnesses drive the
# editor platform's own lexers on a bare component, as the benchmarks' baselines do.
set -euo pipefail
cd "$1"
status=0
outside=$(grep -rlE '#include <Qsci/|SendScintilla|QsciScintilla' src tests --include='*.cpp' --include='*.h' |
          grep -v -e '^src/platform/editor/' -e '^tests/fuzz/' || true)
if [ -n "$outside" ]; then
    echo "QScintilla used outside src/platform/editor (use a TSynEdit method):"
    echo "$outside"
    status=1
fi
exit $status
