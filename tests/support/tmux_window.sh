# A console window in tmux for the wine tests, sourced after $sock is set
# (the tmux server's socket name) and the session "main" is started.
#   screen_rows: the window's text, a row a line
#   screen: the same, its rows joined (a text wrapped at the edge is found)
#   wait_until COMMAND...: runs COMMAND every 0.2 s until it succeeds, up to
#     60 s (wine's start); fails when it never does
screen_rows() { tmux -L "$sock" capture-pane -p -t main 2> /dev/null; }
screen() { screen_rows | tr -d '\n'; }
wait_until() {
  local i
  for ((i = 0; i < 300; i++)); do
    "$@" && return 0
    sleep 0.2
  done
  return 1
}
