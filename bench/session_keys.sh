#!/usr/bin/env bash
# Writes the keys of the benchmark session to standard output: a learner who
# walks the whole shipped tree again and again. One round, from the main
# menu: a key without meaning (bell), the topic menu, a bell there, one topic
# in turn, and in its list every algorithm once (a bell on the list, the
# algorithm screen, a bell on it, back); every seventh round also marks one
# algorithm and unmarks it again, so that the progress file ends as it began;
# every third round also opens both information screens. The keys end with
# "0" in the main menu.
#   session_keys.sh [ROUNDS [nosave]]
# With "nosave" each mark key "2" on an algorithm screen becomes "5", a key
# without meaning there: the same screens, a bell instead of a save.
set -euo pipefail
rounds=${1:-560}
mark=2
[ "${2:-}" = nosave ] && mark=5
out=""
for ((r = 0; r < rounds; r++)); do
  topic=$((r % 6 + 1))
  out+="x1" # bell on the main menu, topic menu
  out+="7${topic}" # bell on the topic menu, the topic's list
  for a in 1 2 3 4 5 6 7 8 9; do
    out+="q${a}z" # bell on the list, algorithm screen, bell on it
    if ((r % 7 == 6 && a == (r / 7) % 9 + 1)); then
      out+="${mark}${mark}" # mark, unmark: two saves
    fi
    out+="0" # back to the list
  done
  out+="00" # back to the topic menu, back to the main menu
  if ((r % 3 == 2)); then
    out+="2k3k" # both information screens, each closed by a key
  fi
done
printf '%s0' "$out"
