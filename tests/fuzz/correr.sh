#!/usr/bin/env bash
# Runs fuzz targets for a bounded time each, on a scratch corpus grown from their committed seeds.
#   correr.sh BIN_DIR SECONDS [TARGET...]     (all *_fuzz of BIN_DIR when none is named)
# A crash, hang, leak or sanitizer report fails the run; the input is kept as BIN_DIR/NAME-crash-*
# and becomes a fixture test.
set -u
bin=$(cd "$1" && pwd)
segundos=$2
shift 2
fuentes=$(cd "$(dirname "$0")" && pwd)
objetivos=("$@")
[ ${#objetivos[@]} -eq 0 ] && objetivos=($(cd "$bin" && ls -- *_fuzz))
fallos=0
for o in "${objetivos[@]}"; do
    n=${o%_fuzz}
    corpus=$(mktemp -d /tmp/solv_corpus_XXXXXX)
    if ! "$bin/$o" -max_total_time="$segundos" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
            -artifact_prefix="$bin/$n-" "$corpus" "$fuentes/semillas/$n" >"$bin/$n.log" 2>&1; then
        echo "FAIL: $n"
        tail -n 60 "$bin/$n.log"
        fallos=1
    fi
    echo "$n: $(grep -m1 -o 'number_of_executed_units: [0-9]*' "$bin/$n.log" | cut -d' ' -f2) runs in ${segundos}s"
    rm -rf "$corpus"
done
exit $fallos
