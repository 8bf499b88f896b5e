#!/usr/bin/env bash
# Packs the game's datafiles from the manifests that the content generators write.
# Manifest line: DATAFILE TYPE NAME PATH   (PATH relative to the manifest's folder; '#' starts a comment)
# Objects keep the order in which the manifests list them.
set -euo pipefail
salida=$1; shift
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
declare -A vistos=()
orden=()
for m in "$@"; do
  dir=$(cd "$(dirname "$m")" && pwd)
  while read -r dat tipo nombre ruta resto; do
    [[ -z "${dat:-}" || "$dat" == \#* ]] && continue
    [[ "$ruta" == /* ]] || ruta="$dir/$ruta"
    [[ -f "$ruta" ]] || { echo "empaquetar: $m: missing file $ruta" >&2; exit 1; }
    if [[ -z "${vistos[$dat]:-}" ]]; then vistos[$dat]=1; orden+=("$dat"); rm -f "$tmp/$dat"; fi
    # dat names an object after its file; copy it under a neutral name, then rename.
    ext="${ruta##*.}"; [[ "$ext" == "$ruta" ]] && ext=bin
    cp "$ruta" "$tmp/obj.$ext"
    auto="OBJ_$(echo "$ext" | tr '[:lower:]' '[:upper:]')"
    dat -n0 "$tmp/$dat" -a -t "$tipo" "$tmp/obj.$ext" >/dev/null
    dat -n0 "$tmp/$dat" "$auto" "NAME=$nombre" >/dev/null
  done < "$m"
done
mkdir -p "$salida"
for d in "${orden[@]}"; do
  # dat leaves the unused fourth byte of some palette entries as it found it in memory: zero it so
  # the same sources give the same bytes.
  perl -0777 -pi -e 's/(PAL \x00\x00\x04\x00\x00\x00\x04\x00)(.{1024})/$1 . pack("(a3x)256", unpack("(a3x)256", $2))/gse' "$tmp/$d"
  dat -n0 "$tmp/$d" -c2 -s1 >/dev/null
  cp "$tmp/$d" "$salida/$d.nuevo"
  mv "$salida/$d.nuevo" "$salida/$d"
done
