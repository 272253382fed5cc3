# Sourced by the package tests (tests/windows/, tests/packaging/): what a pupil does, as piped keys,
# and how the result is read back from the screens and the progress file.

# Keys that mark algorithms: mark_keys TOPIC NUMBER... opens the topic (its
# key in the topic menu, 1 to 6), toggles each NUMBER's mark, leaves the
# program. Repeat "TOPIC NUMBER..." groups with "--" between them.
mark_keys() {
  local keys=1 topic=
  while [ $# -gt 0 ]; do
    topic=$1
    shift
    keys+=$topic
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
      keys+="${1}20"
      shift
    done
    [ $# -gt 0 ] && shift
    keys+=0
  done
  printf '%s' "${keys}00"
}

# Keys that draw every topic's list once and leave the program.
every_list_keys() { printf '%s' 11020304050600; }

# marked_titles OUT: the titles the list screens in the output OUT show
# with "#", one a line, sorted, each once.
marked_titles() {
  tr -d '\r' < "$1" | sed -n 's/^  \[[1-9]\]  \[#\]  //p' | sort -u
}

# marks_of FILE: the marked places of each row of a progress file, read as
# the program reads it (integers, each row ended by a 2): "ROW: K K ...".
marks_of() {
  tr -s ' \t\r\n' '\n\n\n\n' < "$1" | awk '
    BEGIN { row = 0; place = 1; line = "0:" }
    /^$/ { next }
    $0 == 2 { print line; row++; place = 1; line = row ":"; next }
    { if ($0 != 0) line = line " " place; place++ }
    END { if (place > 1) print line " (row not ended)" }' | head -6
}

# reorder_topic FOLDER "OLD..." [NEW_TITLE]: rewrites a topic of a tree so
# that place k holds the algorithm that stood at place OLD[k] (title and
# file); an OLD of 0 is a new algorithm, NEW_TITLE. Algorithms left out are
# removed.
reorder_topic() {
  local dir=$1 order=$2 new_title=${3:-NOWY ALGORYTM} old place=0
  local -a titles
  mapfile -t titles < <(tr -d '\r' < "$dir/list.txt")
  mkdir "$dir.new"
  : > "$dir.new/list.txt"
  for old in $order; do
    place=$((place + 1))
    if [ "$old" -eq 0 ]; then
      printf '%s\r\n' "$new_title" >> "$dir.new/list.txt"
      printf 'nowy(x);\r\n' > "$dir.new/$place.txt"
    else
      printf '%s\r\n' "${titles[$old]}" >> "$dir.new/list.txt"
      cp "$dir/$old.txt" "$dir.new/$place.txt"
    fi
  done
  { printf '%s\r\n' "$place"; cat "$dir.new/list.txt"; } > "$dir.new/list.tmp"
  mv "$dir.new/list.tmp" "$dir.new/list.txt"
  rm -r "$dir"
  mv "$dir.new" "$dir"
}

# title_of FOLDER K: the title at place K of a topic's list.
title_of() { tr -d '\r' < "$1/list.txt" | sed -n "$(($2 + 1))p"; }
