"""The real program under faults: a save that fails part-way, a kill at any
moment, write-protected files and folders, files that change or vanish
while it runs, and a check that it never starts another process."""

import os
import random
import re
import resource
import shutil
import signal
import subprocess
import time
import unittest

import e2e_support as e2e
from e2e_support import (MAIN_MENU, TOPIC_MENU, TOPIC0, TITLES, PROMPT, ANY_KEY,
                         PROGRESS, PROGRESS_MARKED, list_screen, algorithm_screen)

LIST_UNMARKED = list_screen(TOPIC0, [(t, False) for t in TITLES])
LIST_MARKED = list_screen(TOPIC0, [(TITLES[0], True), (TITLES[1], False), (TITLES[2], False)])
LOCATION1 = e2e.Tree.topic_dir(0) + "/1.txt"


def screen_rows(screen):
    """The title rows of a list screen drawing."""
    return re.findall(rb"  \[(\d)\]  \[([ #])\]  (.*)\n", screen)


class TreeTest(unittest.TestCase):
    def setUp(self):
        self.tree = e2e.Tree()
        self.addCleanup(self.tree.remove)

    def home_files(self):
        return sorted(os.listdir(self.tree.path("home")))

    def toggle_that_cannot_be_saved(self, session):
        """Marks algorithm 1 of topic 0 where the save cannot write: the
        mark shows on both screens until the list is opened again."""
        self.assertEqual(session.screen(b""), MAIN_MENU)
        session.screen(b"1")
        self.assertEqual(session.screen(b"1"), LIST_UNMARKED)
        self.assertEqual(session.screen(b"1"),
                         algorithm_screen(TITLES[0], [b"abc // komentarz"], LOCATION1, False))
        self.assertEqual(session.screen(b"2"),
                         algorithm_screen(TITLES[0], [b"abc // komentarz"], LOCATION1, True))
        self.assertEqual(session.screen(b"0"), LIST_MARKED)
        self.assertEqual(session.screen(b"0"), TOPIC_MENU)
        self.assertEqual(session.screen(b"1"), LIST_UNMARKED)
        self.assertEqual(session.finish(b"000"), 0)


class FailedSaveTest(TreeTest):
    def test_a_save_cut_short_by_the_file_size_limit_keeps_the_old_file(self):
        for limit in (0, 1, 10, len(PROGRESS) - 1):
            with self.subTest(limit=limit):
                def limited():
                    signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
                    resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))
                session = e2e.PipeSession(self.tree.root, preexec=limited)
                self.toggle_that_cannot_be_saved(session)
                self.assertEqual(self.tree.read("home/staty.txt"), PROGRESS)
                self.assertEqual(self.home_files(), ["oautorze.txt", "oprogramie.txt", "staty.txt"])


class WriteProtectionTest(TreeTest):
    """As an unprivileged user, since write protection does not hold for root."""

    def start_unprivileged(self, home_mode, file_mode):
        """Protects the progress file and its folder as given, then starts
        the program as "nobody" (as this user when not root)."""
        preexec, argv = None, None
        if os.geteuid() == 0:
            import pwd
            nobody = pwd.getpwnam("nobody")
            # The tree and a copy of the program where that user reaches them.
            binary = self.tree.path("algorytmy")
            shutil.copy(e2e.BINARY, binary)
            for top, dirs, files in os.walk(self.tree.root):
                os.chmod(top, 0o755)
                for name in files:
                    os.chmod(os.path.join(top, name), 0o755 if name == "algorytmy" else 0o644)
            # The user owns both, so only the protection stands in its way.
            os.chown(self.tree.path("home"), nobody.pw_uid, nobody.pw_gid)
            os.chown(self.tree.path("home/staty.txt"), nobody.pw_uid, nobody.pw_gid)

            def preexec():
                os.setgroups([])
                os.setgid(nobody.pw_gid)
                os.setuid(nobody.pw_uid)
            argv = [binary]
        os.chmod(self.tree.path("home/staty.txt"), file_mode)
        os.chmod(self.tree.path("home"), home_mode)
        return e2e.PipeSession(self.tree.root, preexec=preexec, argv=argv)

    def test_protected_file_or_folder_stays_byte_identical(self):
        cases = [("file", 0o755, 0o444), ("folder", 0o555, 0o644), ("both", 0o555, 0o444)]
        for name, home_mode, file_mode in cases:
            with self.subTest(protected=name):
                session = self.start_unprivileged(home_mode, file_mode)
                self.toggle_that_cannot_be_saved(session)
                self.assertEqual(session.stderr, b"")
                os.chmod(self.tree.path("home"), 0o755)
                self.assertEqual(self.tree.read("home/staty.txt"), PROGRESS)
                self.assertEqual(self.home_files(), ["oautorze.txt", "oprogramie.txt", "staty.txt"])


class KillTest(TreeTest):
    def test_a_kill_at_any_moment_leaves_the_old_or_the_new_file(self):
        kills, during_save, changed = 250, 0, 0
        rng = random.Random(20240615)
        previous = PROGRESS
        for _ in range(kills):
            proc = subprocess.Popen([e2e.BINARY], cwd=self.tree.root, stdin=subprocess.PIPE,
                                    stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
            # Open algorithm 1 and toggle its mark over and over: each toggle
            # is a save, followed by a drawing. The kill comes after a random
            # number of drawings (the first three come before any save) and a
            # random moment more, so it falls anywhere in the saves, however
            # fast the program runs.
            proc.stdin.write(b"111" + b"2" * 60)
            proc.stdin.flush()
            out = e2e.Reader(proc.stdout.fileno())
            drawings = rng.randint(0, 40)
            if drawings:
                out.until(PROMPT, drawings)
            time.sleep(rng.uniform(0, 0.004))
            proc.send_signal(signal.SIGKILL)
            proc.wait(timeout=e2e.WAIT)
            proc.stdin.close()
            proc.stdout.close()
            now = self.tree.read("home/staty.txt")
            self.assertIn(now, (PROGRESS, PROGRESS_MARKED))
            changed += now != previous
            previous = now
            # A save cut off leaves its new file beside the old one; nothing else.
            for name in self.home_files():
                if name.startswith("staty.txt.new-"):
                    during_save += 1
                    os.unlink(self.tree.path("home/" + name))
                else:
                    self.assertIn(name, ("oautorze.txt", "oprogramie.txt", "staty.txt"))
        print("\n%d kills: %d during a save, file changed %d times" % (kills, during_save, changed))
        self.assertGreater(changed, 0)


class ChangingFilesTest(TreeTest):
    def test_each_drawing_shows_what_is_there_now(self):
        list_path = e2e.Tree.topic_dir(0) + "/list.txt"
        algorithm_path = e2e.Tree.topic_dir(0) + "/1.txt"
        session = e2e.PipeSession(self.tree.root)
        session.screen(b"")
        session.screen(b"1")
        self.assertEqual(len(screen_rows(session.screen(b"1"))), 3)

        def replace_with_folder(path):
            os.unlink(self.tree.path(path))
            os.mkdir(self.tree.path(path))

        def restore(path, data):
            p = self.tree.path(path)
            if os.path.isdir(p):
                os.rmdir(p)
            self.tree.write(path, data)

        list_cases = [
            ("replaced", lambda: self.tree.write(list_path, b"2\nNOWY\nINNY\n"),
             [(b"1", b" ", b"NOWY"), (b"2", b" ", b"INNY")]),
            ("truncated", lambda: open(self.tree.path(list_path), "wb").close(), []),
            ("cut in a title", lambda: self.tree.write(list_path, b"3\r\nPIER"),
             [(b"1", b" ", b"PIER"), (b"2", b" ", b""), (b"3", b" ", b"")]),
            ("binary", lambda: self.tree.write(list_path, b"\x00\xff\x00"), []),
            ("deleted", lambda: os.unlink(self.tree.path(list_path)), []),
            ("a folder", lambda: (restore(list_path, b""), replace_with_folder(list_path)), []),
        ]
        for name, change, rows in list_cases:
            with self.subTest(list=name):
                change()
                self.assertEqual(screen_rows(session.screen(b"x")), rows)
        restore(list_path, b"1\nJEDEN\n")
        self.assertEqual(screen_rows(session.screen(b"x")), [(b"1", b" ", b"JEDEN")])

        session.screen(b"1")
        algorithm_cases = [
            ("replaced", lambda: self.tree.write(algorithm_path, b"nowy\r\ntekst"), b" |  nowy\n |  tekst\n"),
            ("truncated", lambda: open(self.tree.path(algorithm_path), "wb").close(), b""),
            ("long lines", lambda: self.tree.write(algorithm_path, b"L" * 200000 + b"\n"),
             b" |  " + b"L" * 200000 + b"\n"),
            ("deleted", lambda: os.unlink(self.tree.path(algorithm_path)), b""),
            ("a folder", lambda: os.mkdir(self.tree.path(algorithm_path)), b""),
        ]
        for name, change, lines in algorithm_cases:
            with self.subTest(algorithm=name):
                change()
                screen = session.screen(b"x")
                head = b" #==============================#\n |\n"
                body = screen[screen.index(head) + len(head):screen.index(b" |\n #====", screen.index(head))]
                self.assertEqual(body, lines)
        # The exercise on the folder: an empty model, so "koniec" at once passes.
        session.screen(b"1", b" |  ")
        self.assertIn(b"ALGORYTM ZAPISANY POPRAWNIE!", session.screen(b"koniec\n", ANY_KEY))
        session.screen(b"k")

        # Information screens read their file on each visit.
        session.screen(b"0")
        session.screen(b"0")
        session.screen(b"0")
        about = "home/oprogramie.txt"
        for data, first in ((b"NOWE\r\nDRUGA", [b"NOWE", b"DRUGA"]), (b"", []), (None, [])):
            with self.subTest(information=data):
                if data is None:
                    os.unlink(self.tree.path(about))
                else:
                    self.tree.write(about, data)
                lines = first + [b""] * (15 - len(first))
                self.assertEqual(session.screen(b"2", ANY_KEY),
                                 e2e.CLEAR + b"\n  O PROGRAMIE:\n\n" +
                                 b"".join(b"  " + line + b"\n" for line in lines) +
                                 b"\n  (WCISNIJ DOWOLNY KLAWISZ)")
                session.screen(b"k")
        self.assertEqual(session.finish(b"0"), 0)


class NoProcessTest(TreeTest):
    def test_the_program_starts_no_process(self):
        strace = shutil.which("strace")
        if strace is None:
            if os.environ.get("CI"):
                self.fail("strace is not installed")
            self.skipTest("strace is not installed")
        log = self.tree.path("strace.log")
        keys = b"x23111x21abc\nkoniec\nk0" + b"0" * 4
        env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")  # the leak check clones
        proc = subprocess.run([strace, "-f", "-qq", "-o", log,
                               "-e", "trace=execve,execveat,fork,vfork,clone,clone3",
                               e2e.BINARY], cwd=self.tree.root, input=keys,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                              env=env, timeout=60)
        self.assertEqual(proc.returncode, 0, proc.stderr)
        with open(log) as f:
            calls = [line for line in f if re.search(r"\b(execve|execveat|fork|vfork|clone|clone3)\(", line)]
        self.assertEqual(len(calls), 1, calls)
        self.assertIn("execve(", calls[0])
        # The session went through the save and the exercise.
        self.assertEqual(self.tree.read("home/staty.txt"), PROGRESS_MARKED)
        self.assertIn(b"ALGORYTM ZAPISANY POPRAWNIE!", proc.stdout)


if __name__ == "__main__":
    e2e.main()
