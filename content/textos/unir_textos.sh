#!/usr/bin/env bash
# Joins the language texts of every area into one library language file.
#   unir_textos.sh OUTPUT FILE...
# Each FILE holds lines "Key = Text" (blanks, '=' and '#' of the English key written as '_', as
# the library looks them up); '#' starts a comment line. A key given twice, in one file or in two,
# or a line without " = ", stops the build: two areas must never disagree on a word.
set -euo pipefail
salida=$1; shift
tmp="$salida.nuevo"
{
  echo "# Made by the content build from content/textos; edit those files instead."
  echo "[language]"
  awk '
    /^[ \t]*(#|$)/ { next }
    {
      p = index($0, " = ")
      if (p == 0) { printf "%s:%d: no \" = \" in the line\n", FILENAME, FNR > "/dev/stderr"; mal = 1; next }
      clave = substr($0, 1, p - 1)
      gsub(/^[ \t]+|[ \t]+$/, "", clave)
      if (clave ~ /[ =#]/) { printf "%s:%d: key \"%s\" holds a blank, = or #: write _\n", FILENAME, FNR, clave > "/dev/stderr"; mal = 1; next }
      k = tolower(clave)
      if (k in donde) { printf "%s:%d: key \"%s\" already given at %s\n", FILENAME, FNR, clave, donde[k] > "/dev/stderr"; mal = 1; next }
      donde[k] = FILENAME ":" FNR
      print
    }
    END { exit mal }
  ' "$@"
} > "$tmp" || { rm -f "$tmp"; exit 1; }
mv "$tmp" "$salida"
