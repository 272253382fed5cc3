"""The real program in a pseudo-terminal: keys unechoed and taken one byte
at a time, lines typed with the terminal's echo and line editing, and the
terminal's settings given back however the program ends."""

import fcntl
import os
import signal
import struct
import termios
import time
import unittest

import e2e_support as e2e
from e2e_support import (MAIN_MENU, TOPIC_MENU, TOPIC0, TITLES, PROMPT, ANY_KEY,
                         list_screen, algorithm_screen, terminal)

ALGORITHM1_SCREEN = algorithm_screen(TITLES[0], [b"abc // komentarz"],
                                     e2e.Tree.topic_dir(0) + "/1.txt", False)


# The signals whose default action ends the program with a core dump: the
# program's own faults raise them, and they can come from outside too.
FAULTS = [signal.SIGILL, signal.SIGTRAP, signal.SIGABRT, signal.SIGBUS, signal.SIGFPE,
          signal.SIGSEGV, signal.SIGSYS]
# The signals whose default action stops the program: Ctrl-Z, and a read or
# (with stty tostop) a write from the background.
STOPS = [signal.SIGTSTP, signal.SIGTTIN, signal.SIGTTOU]
# The faults that AddressSanitizer takes with its own handler (its
# handle_segv, handle_sigbus and handle_sigfpe, on by default): it reports
# and exits with status 1 instead of ending by the signal.
SANITIZER_FAULTS = [signal.SIGSEGV, signal.SIGBUS, signal.SIGFPE]


class PtyCase(unittest.TestCase):
    """A fresh content tree and the program at its main menu, as the
    foreground job of a pseudo-terminal."""

    def setUp(self):
        self.tree = e2e.Tree()
        self.term = e2e.PtySession(self.tree.root)
        self.addCleanup(self.tree.remove)
        self.addCleanup(lambda: self.term.close())
        self.assertEqual(self.term.out.until(PROMPT), terminal(MAIN_MENU))

    def assert_ended(self, expected):
        self.assertEqual(self.term.end(), expected)
        self.assertEqual(self.term.settings(), self.term.before)

    def open_exercise(self):
        self.term.screen(b"1")
        self.term.screen(b"1")
        self.assertEqual(self.term.screen(b"1"), terminal(ALGORITHM1_SCREEN))
        self.term.screen(b"1", b" |  ")
        self.term.wait_line_mode()

    def tearDown_session(self, **options):
        self.term.close()
        self.term = e2e.PtySession(self.tree.root, **options)
        if not options.get("background"):
            self.term.out.until(PROMPT)


class TerminalTest(PtyCase):

    def test_keys_are_not_echoed_and_each_byte_of_an_arrow_rings(self):
        self.assertEqual(self.term.screen(b"x"), terminal(b"\a" + MAIN_MENU))
        # Up arrow: three bytes, three keys without meaning.
        self.assertEqual(self.term.screen(b"\x1b[A", PROMPT, 3), terminal(b"\a" + MAIN_MENU) * 3)
        # Ctrl-S and Ctrl-Q are keys, not flow control that would freeze the screen.
        self.assertEqual(self.term.screen(b"\x13\x11", PROMPT, 2), terminal(b"\a" + MAIN_MENU) * 2)
        self.assertEqual(self.term.screen(b"1"), terminal(TOPIC_MENU))
        self.term.screen(b"0")
        self.term.wait_key_mode()
        self.term.type(b"0")
        self.assert_ended(("exit", 0))
        self.assertEqual(self.term.drain(), b"")

    def test_lines_are_echoed_and_edited_by_the_terminal(self):
        self.open_exercise()
        # A typo taken back with the erase key: the line read is "abc".
        self.term.type(b"abX\x7fc\r")
        self.assertEqual(self.term.out.until(b" |  "), b"abX\b \bc\r\n |  ")
        self.term.type(b"koniec\r")
        result = self.term.out.until(ANY_KEY)
        self.assertEqual(result, terminal(b"koniec\n |\n #==============================#\n"
                                          b"\n  ALGORYTM ZAPISANY POPRAWNIE!\n"
                                          b"\n\n  (WCISNIJ DOWOLNY KLAWISZ)"))
        # Back in key mode: the closing key is not echoed.
        self.assertEqual(self.term.screen(b"k"), terminal(ALGORITHM1_SCREEN))
        self.term.screen(b"0")
        self.term.screen(b"0")
        self.term.screen(b"0")
        self.term.wait_key_mode()
        self.term.type(b"0")
        self.assert_ended(("exit", 0))

    def test_type_ahead_is_taken_in_order_and_never_echoed(self):
        self.term.wait_key_mode()
        self.term.type(b"x1y0z11x20000")
        expected = (b"\a" + MAIN_MENU + TOPIC_MENU + b"\a" + TOPIC_MENU + MAIN_MENU + b"\a" +
                    MAIN_MENU + TOPIC_MENU + list_screen(TOPIC0, [(t, False) for t in TITLES]) +
                    b"\a" + list_screen(TOPIC0, [(t, False) for t in TITLES]) +
                    algorithm_screen(TITLES[1], [b"int a = 0;"], e2e.Tree.topic_dir(0) + "/2.txt", False) +
                    list_screen(TOPIC0, [(t, False) for t in TITLES]) + TOPIC_MENU + MAIN_MENU)
        self.assert_ended(("exit", 0))
        self.assertEqual(self.term.drain(), terminal(expected))

    def test_signals_give_the_terminal_back(self):
        cases = [("Ctrl-C", b"\x03", signal.SIGINT), ("Ctrl-\\", b"\x1c", signal.SIGQUIT)]
        # Every signal whose default action ends the program and that comes
        # from outside it (SIGXFSZ outside a save).
        cases += [(signal.Signals(sig).name, None, sig) for sig in (
            signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGPIPE, signal.SIGALRM,
            signal.SIGUSR1, signal.SIGUSR2, signal.SIGXCPU, signal.SIGXFSZ, signal.SIGVTALRM,
            signal.SIGPROF, signal.SIGIO, signal.SIGPWR, signal.SIGRTMIN, signal.SIGRTMAX)]
        for waiting in ("key", "line"):
            for name, keys, sig in cases:
                with self.subTest(waiting=waiting, signal=name):
                    if waiting == "key":
                        self.term.wait_key_mode()
                    else:
                        self.open_exercise()
                    if keys:
                        self.term.type(keys)
                    else:
                        os.kill(self.term.pid, sig)
                    self.assert_ended(("signal", sig))
                    self.assertEqual(self.term.stty(), self.term.before_stty)
                # A fresh program for the next case.
                self.tearDown_session()

    def test_output_to_a_closed_pipe_gives_the_terminal_back(self):
        # "algorytmy | head -c 10", then a key: the next drawing meets a pipe
        # with no reader, and SIGPIPE ends the program.
        master, slave = os.openpty()
        self.addCleanup(os.close, master)
        self.addCleanup(os.close, slave)
        before = termios.tcgetattr(slave)
        r, w = os.pipe()
        pid = os.fork()
        if pid == 0:
            try:
                os.setsid()
                fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
                signal.signal(signal.SIGPIPE, signal.SIG_DFL)
                os.dup2(slave, 0)
                os.dup2(w, 1)
                os.chdir(self.tree.root)
                os.execv(e2e.BINARY, [e2e.BINARY])
            finally:
                os._exit(127)
        os.close(w)
        reader = e2e.Reader(r)
        self.assertEqual(reader.until(b"PODSTAWA"), b"\x1b[H\x1b[2J\n  PODSTAWA")
        os.close(r)
        self.term.wait_for(lambda: not termios.tcgetattr(slave)[3] & termios.ICANON, "key mode")
        os.write(master, b"1")
        deadline = time.monotonic() + e2e.WAIT
        while True:
            done, status = os.waitpid(pid, os.WNOHANG)
            if done:
                break
            self.assertLess(time.monotonic(), deadline, "the program did not end")
            time.sleep(0.01)
        self.assertEqual(os.WTERMSIG(status) if os.WIFSIGNALED(status) else None, signal.SIGPIPE)
        self.assertEqual(termios.tcgetattr(slave), before)

    def test_ctrl_z_gives_the_terminal_back_until_continued(self):
        self.term.wait_key_mode()
        self.term.type(b"\x1a")
        self.assertEqual(self.term.end(), ("stopped", signal.SIGTSTP))
        self.assertEqual(self.term.settings(), self.term.before)
        self.term.resume()
        self.term.wait_key_mode()
        # Still the same program, still taking keys unechoed.
        self.assertEqual(self.term.screen(b"x"), terminal(b"\a" + MAIN_MENU))
        self.term.type(b"0")
        self.assert_ended(("exit", 0))

    def test_a_resized_terminal_changes_nothing(self):
        size = struct.pack("HHHH", 20, 60, 0, 0)
        self.term.wait_key_mode()
        fcntl.ioctl(self.term.master, termios.TIOCSWINSZ, size)  # SIGWINCH to the job
        self.assertEqual(self.term.screen(b"x"), terminal(b"\a" + MAIN_MENU))
        self.open_exercise()
        fcntl.ioctl(self.term.master, termios.TIOCSWINSZ, struct.pack("HHHH", 50, 132, 0, 0))
        self.term.type(b"abc\r")
        self.term.out.until(b" |  ")
        self.term.type(b"koniec\r")
        self.assertIn(b"ALGORYTM ZAPISANY POPRAWNIE!", self.term.out.until(ANY_KEY))
        self.term.screen(b"k")
        self.term.wait_key_mode()
        self.term.type(b"0000")
        self.assert_ended(("exit", 0))

    def test_ctrl_d_ends_the_typing_and_the_program_goes_on(self):
        too_short = (b"\n  * JEST ZBYT KROTKI!\n  * POPRAWNYCH ZNAKOW: %d / 3 (%d %%)"
                     b"\n\n  (WCISNIJ DOWOLNY KLAWISZ)")
        cases = [
            # Ctrl-D at the start of a line, after a line typed.
            ("after a line", b"ab\r", b"ab\r\n |  ", too_short % (2, 66)),
            # Ctrl-D after text hands the text over without a line break, a
            # second one ends that line; then Ctrl-D at the start of a line.
            ("after text", b"ab\x04\x04", b"ab |  ", too_short % (2, 66)),
            ("at once", b"", b"", too_short % (0, 0)),
        ]
        for name, typed, echoed, result in cases:
            with self.subTest(ctrl_d=name):
                self.open_exercise()
                if typed:
                    self.term.type(typed)
                    self.assertEqual(self.term.out.until(b" |  "), echoed)
                    self.term.wait_line_mode()
                self.term.type(b"\x04")
                self.assertEqual(self.term.out.until(ANY_KEY),
                                 terminal(b" |\n #==============================#\n"
                                          b"\n  NIESTETY ALGOLRYTM NIE ZOSTAL ZAPISANY POPRAWNIE!\n" +
                                          result))
                # The result waits for its key, which takes the learner back.
                self.assertEqual(self.term.screen(b"k"), terminal(ALGORITHM1_SCREEN))
                self.term.screen(b"0")
                self.term.screen(b"0")
                self.term.screen(b"0")
        self.term.wait_key_mode()
        self.term.type(b"0")
        self.assert_ended(("exit", 0))
        self.assertEqual(self.term.drain(), b"")

    def test_a_closed_terminal_ends_the_program(self):
        cases = [(hangup, waiting) for hangup in ("delivered", "blocked")
                 for waiting in ("key", "line")]
        for hangup, waiting in cases:
            if (hangup, waiting) != cases[0]:
                self.tearDown_session(block_hangup=hangup == "blocked")
            with self.subTest(hangup=hangup, waiting=waiting):
                if waiting == "key":
                    self.term.wait_key_mode()
                else:
                    self.open_exercise()
                self.term.close_terminal()
                if hangup == "delivered":
                    self.assertIn(self.term.end(), [("exit", 0), ("signal", signal.SIGHUP)])
                else:
                    # Without the signal, the reads find the terminal gone:
                    # every key is "0" from then on, and the program leaves
                    # every screen and ends.
                    self.assertEqual(self.term.end(), ("exit", 0))



class SignalTest(PtyCase):
    """The fault signals and the stop signals at a key wait and at a line
    wait, and the program as a job that the shell moves between the
    foreground and the background."""

    def wait(self, waiting):
        """The program waiting for a key on the main menu, or for a line of
        the exercise."""
        if waiting == "key":
            self.term.wait_key_mode()
        else:
            self.open_exercise()

    def assert_takes_input(self, waiting):
        """The program takes what it waited for: a key unechoed (the main
        menu's bell), or a line with the terminal's own echo."""
        if waiting == "key":
            self.term.wait_key_mode()
            self.assertEqual(self.term.screen(b"x"), terminal(b"\a" + MAIN_MENU))
        else:
            self.term.wait_line_mode()
            self.term.type(b"ab\r")
            self.assertEqual(self.term.out.until(b" |  "), b"ab\r\n |  ")

    def assert_stopped(self, sig):
        self.assertEqual(self.term.end(), ("stopped", sig))
        self.assertEqual(self.term.settings(), self.term.before)

    def test_faults_give_the_terminal_back(self):
        sanitized = e2e.sanitized()
        for waiting in ("key", "line"):
            for sig in FAULTS:
                with self.subTest(waiting=waiting, signal=sig.name):
                    self.wait(waiting)
                    os.kill(self.term.pid, sig)
                    if sanitized and sig in SANITIZER_FAULTS:
                        # The sanitizer's handler still has the signal, after ours.
                        self.assert_ended(("exit", 1))
                        self.assertIn(b"ERROR: AddressSanitizer: " + sig.name[3:].encode(),
                                      self.term.errors())
                    else:
                        self.assert_ended(("signal", sig))
                    self.assertEqual(self.term.stty(), self.term.before_stty)
                self.tearDown_session()

    def test_stops_give_the_terminal_back_until_continued(self):
        for waiting in ("key", "line"):
            for sig in STOPS:
                with self.subTest(waiting=waiting, signal=sig.name):
                    self.wait(waiting)
                    os.kill(self.term.pid, sig)
                    self.assert_stopped(sig)
                    self.term.resume()
                    self.assert_takes_input(waiting)
                self.tearDown_session()

    def test_a_job_started_in_the_background_stops_at_its_first_read(self):
        # "algorytmy &", the shell's line editor on the terminal: the first
        # key read stops it (SIGTTIN) before it touches the terminal, and so
        # does every bg. fg, the shell's own settings back, gives it the
        # keys; those settings, not the editor's, are the terminal's own to
        # the program: lines are typed with their echo, the end leaves them.
        self.tearDown_session(background=True, editor_at_start=True)
        editor_stty = self.term.stty()
        self.assertEqual(self.term.out.until(PROMPT), terminal(MAIN_MENU))
        self.assertEqual(self.term.end(), ("stopped", signal.SIGTTIN))
        self.assertEqual(self.term.stty(), editor_stty)
        self.assert_untouched_in_the_background()
        self.term.resume()
        self.assert_takes_input("key")
        self.open_exercise()
        self.assert_takes_input("line")
        self.term.type(b"koniec\r")
        self.term.out.until(ANY_KEY)
        for key in b"k000":
            self.term.screen(bytes([key]))
        self.term.wait_key_mode()
        self.term.type(b"0")
        self.assert_ended(("exit", 0))

    def test_a_job_continued_in_the_background_stops_at_its_next_read(self):
        # Ctrl-Z, then bg: the program runs on in the background and stops at
        # its next read, the terminal the shell's; fg gives it back its keys,
        # unechoed, or its line, echoed.
        for waiting in ("key", "line"):
            with self.subTest(waiting=waiting):
                self.wait(waiting)
                self.term.type(b"\x1a")
                self.assert_stopped(signal.SIGTSTP)
                # Echoed while lines are typed, as the terminal shows it.
                self.assertEqual(self.term.drain(), b"" if waiting == "key" else b"^Z")
                self.assert_untouched_in_the_background()
                self.term.resume()
                self.assert_takes_input(waiting)
            self.tearDown_session()

    def test_a_write_from_the_background_stops_it_with_tostop(self):
        # stty tostop, then "algorytmy &": its first drawing stops it
        # (SIGTTOU) before anything is written; fg lets it draw and read.
        self.tearDown_session(background=True, tostop=True)
        self.assertEqual(self.term.end(), ("stopped", signal.SIGTTOU))
        self.assertEqual(self.term.settings(), self.term.before)
        self.assertEqual(self.term.drain(), b"")
        self.term.resume()
        self.assertEqual(self.term.out.until(PROMPT), terminal(MAIN_MENU))
        self.assert_takes_input("key")
        self.term.type(b"0")
        self.assert_ended(("exit", 0))

    def test_a_stop_that_no_handler_sees_ends_in_key_mode_again(self):
        # kill -STOP stops the program in key mode, and the shell puts its own
        # settings back, as bash does. Continued in the foreground, the
        # program sets key mode anew; in the background it leaves the shell's
        # terminal alone and stops at its read, until fg.
        for continued in ("fg", "bg"):
            with self.subTest(continued=continued):
                self.term.wait_key_mode()
                os.kill(self.term.pid, signal.SIGSTOP)
                self.assertEqual(self.term.end(), ("stopped", signal.SIGSTOP))
                self.term.set_settings(self.term.before)
                if continued == "bg":
                    self.assert_untouched_in_the_background()
                self.term.resume()
                self.assert_takes_input("key")
                self.term.type(b"0")
                self.assert_ended(("exit", 0))
            self.tearDown_session()

    def assert_untouched_in_the_background(self):
        """The program, stopped, is continued in the background again and
        again, with the shell's line editor's settings on the terminal: each
        time it stops at its read (SIGTTIN), never spins, never changes the
        terminal. Then the shell's own settings come back, as before fg."""
        self.term.set_settings(e2e.editor_settings(self.term.before))
        editor_stty = self.term.stty()
        used = self.term.cpu_seconds()
        for _ in range(3):
            self.term.resume(background=True)
            self.assertEqual(self.term.end(), ("stopped", signal.SIGTTIN))
            self.assertEqual(self.term.stty(), editor_stty)
        self.assertLess(self.term.cpu_seconds() - used, 0.5)
        self.term.set_settings(self.term.before)


if __name__ == "__main__":
    e2e.main()
