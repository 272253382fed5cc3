"""The real program under faults: a save that fails part-way, a kill at any
moment, write-protected files and folders, files that change or vanish
while it runs, and a check that it never starts another process."""

import ctypes
import fcntl
import grp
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


def load(data):
    """The table as the program's load reads `data`: six rows of numbers,
    each ended by a 2; a row cut short keeps what it has, and the rows
    after it are empty; anything after the sixth row is never read."""
    numbers = []
    for word in data.split():
        if not re.fullmatch(rb"[+-]?\d+", word) or abs(int(word)) > 2**31 - 1:
            break
        numbers.append(int(word))
    rows, at = [], 0
    while len(rows) < 6:
        row = []
        while at < len(numbers) and numbers[at] != 2:
            row.append(numbers[at])
            at += 1
        rows.append(tuple(row[:9]))
        if at >= len(numbers):
            break
        at += 1
    return tuple(rows) + ((),) * (6 - len(rows))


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

    def toggle_that_is_saved(self, session):
        """Marks algorithm 1 of topic 0; the list opened again shows it."""
        self.assertEqual(session.screen(b""), MAIN_MENU)
        session.screen(b"1")
        self.assertEqual(screen_rows(session.screen(b"1"))[0], (b"1", b" ", TITLES[0].encode()))
        session.screen(b"1")
        self.assertEqual(session.screen(b"2"),
                         algorithm_screen(TITLES[0], [b"abc // komentarz"], LOCATION1, True))
        session.screen(b"0")
        session.screen(b"0")
        self.assertEqual(screen_rows(session.screen(b"1"))[0], (b"1", b"#", TITLES[0].encode()))
        self.assertEqual(session.finish(b"000"), 0)
        self.assertEqual(session.stderr, b"")


class FailedSaveTest(TreeTest):
    def test_a_save_cut_short_by_the_file_size_limit_keeps_the_old_file(self):
        for limit in (0, 1, 10, len(PROGRESS) - 1):
            with self.subTest(limit=limit):
                def limited():
                    # As a shell starts it: a write past the limit would end
                    # the program, unless it ignores the signal itself.
                    signal.signal(signal.SIGXFSZ, signal.SIG_DFL)
                    resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))
                session = e2e.PipeSession(self.tree.root, preexec=limited)
                self.toggle_that_cannot_be_saved(session)
                self.assertEqual(self.tree.read("home/staty.txt"), PROGRESS)
                self.assertEqual(self.home_files(), ["oautorze.txt", "oprogramie.txt", "staty.txt"])


class UnprivilegedTest(TreeTest):
    """As an unprivileged user, since write protection does not hold for root."""

    HOME_FILES = ["oautorze.txt", "oprogramie.txt", "staty.txt"]

    def setUp(self):
        super().setUp()
        self.user, self.argv = None, None
        if os.geteuid() == 0:
            import pwd
            self.user = pwd.getpwnam("nobody")
            # The tree and a copy of the program where that user reaches them.
            binary = self.tree.path("algorytmy")
            shutil.copy(e2e.BINARY, binary)
            for top, dirs, files in os.walk(self.tree.root):
                os.chmod(top, 0o755)
                for name in files:
                    os.chmod(os.path.join(top, name), 0o755 if name == "algorytmy" else 0o644)
            self.argv = [binary]

    def need_root(self):
        if self.user is None:
            self.skipTest("needs root, to run the program as another user")

    def give_to_user(self):
        """The user owns the folder and the file, so that only their
        protection stands in its way."""
        if self.user is not None:
            os.chown(self.tree.path("home"), self.user.pw_uid, self.user.pw_gid)
            os.chown(self.tree.path("home/staty.txt"), self.user.pw_uid, self.user.pw_gid)

    def start_unprivileged(self, home_mode, file_mode, groups=(), file_size=None):
        """Protects the progress file and its folder as given, then starts
        the program as "nobody" (as this user when not root), in the groups
        given and under a file-size limit if one is given."""
        user = self.user

        def preexec():
            signal.signal(signal.SIGXFSZ, signal.SIG_DFL)
            if file_size is not None:
                resource.setrlimit(resource.RLIMIT_FSIZE, (file_size, file_size))
            if user is not None:
                os.setgroups(list(groups))
                os.setgid(user.pw_gid)
                os.setuid(user.pw_uid)
        os.chmod(self.tree.path("home/staty.txt"), file_mode)
        os.chmod(self.tree.path("home"), home_mode)
        return e2e.PipeSession(self.tree.root, preexec=preexec, argv=self.argv)


class WriteProtectionTest(UnprivilegedTest):
    def test_a_protected_file_stays_byte_identical(self):
        self.give_to_user()
        for name, home_mode in (("file", 0o755), ("file and folder", 0o555)):
            with self.subTest(protected=name):
                session = self.start_unprivileged(home_mode, 0o444)
                self.toggle_that_cannot_be_saved(session)
                self.assertEqual(session.stderr, b"")
                os.chmod(self.tree.path("home"), 0o755)
                self.assertEqual(self.tree.read("home/staty.txt"), PROGRESS)
                self.assertEqual(self.home_files(), self.HOME_FILES)

    def test_a_writable_file_is_rewritten_in_place_where_no_new_file_may_take_its_place(self):
        users = grp.getgrnam("users").gr_gid

        def folder_protected():
            self.give_to_user()
            return 0o555, 0o644, ()

        def sticky_folder_file_of_another():
            # Anyone may add files to the folder, but only the owner of the
            # file may replace it: a class's shared folder.
            self.need_root()
            os.chown(self.tree.path("home"), 0, 0)
            os.chown(self.tree.path("home/staty.txt"), 0, 0)
            return 0o1777, 0o666, ()

        def file_of_another_shared_by_group():
            # The teacher's file, which the class's group may write: a new
            # file would be the pupil's, and the group would lose it.
            self.need_root()
            self.give_to_user()
            os.chown(self.tree.path("home/staty.txt"), 0, users)
            return 0o755, 0o664, (users,)

        cases = [("folder protected", folder_protected),
                 ("sticky folder", sticky_folder_file_of_another),
                 ("group's file", file_of_another_shared_by_group)]
        for name, prepare in cases:
            with self.subTest(setup=name):
                os.chmod(self.tree.path("home"), 0o755)
                self.tree.write("home/staty.txt", PROGRESS)
                home_mode, file_mode, groups = prepare()
                session = self.start_unprivileged(home_mode, file_mode, groups)
                before = os.stat(self.tree.path("home/staty.txt"))
                self.toggle_that_is_saved(session)
                after = os.stat(self.tree.path("home/staty.txt"))
                self.assertEqual(self.tree.read("home/staty.txt"), PROGRESS_MARKED)
                self.assertEqual((after.st_ino, after.st_mode, after.st_uid, after.st_gid),
                                 (before.st_ino, before.st_mode, before.st_uid, before.st_gid))
                os.chmod(self.tree.path("home"), 0o755)
                self.assertEqual(self.home_files(), self.HOME_FILES)

    def test_a_file_size_limit_during_the_rewrite_in_place_leaves_the_old_or_the_new_table(self):
        short = b"0 0 0 2\n0 0 2\n2\n2\n2\n2\n"  # "\n" breaks: the save is longer
        long = PROGRESS + b"0 0 0 0 0 0 0 2\r\n"   # a row too many: the save is shorter
        cases = [
            # The part past the old end is written first; it does not fit.
            ("longer, limit at the old length", short, len(short), short),
            ("longer, limit one short", short, len(PROGRESS_MARKED) - 1, short),
            ("longer, limit at the new length", short, len(PROGRESS_MARKED), PROGRESS_MARKED),
            # The new table would not fit below the limit: nothing is written.
            ("shorter, limit one short", long, len(PROGRESS_MARKED) - 1, long),
            ("shorter, limit at the new length", long, len(PROGRESS_MARKED), PROGRESS_MARKED),
        ]
        for name, old, limit, expected in cases:
            with self.subTest(case=name):
                os.chmod(self.tree.path("home"), 0o755)
                self.tree.write("home/staty.txt", old)
                self.give_to_user()
                session = self.start_unprivileged(0o555, 0o644, file_size=limit)
                if expected == old:
                    self.toggle_that_cannot_be_saved(session)
                else:
                    self.toggle_that_is_saved(session)
                os.chmod(self.tree.path("home"), 0o755)
                self.assertEqual(self.tree.read("home/staty.txt"), expected)
                self.assertEqual(self.home_files(), self.HOME_FILES)


class LinkTest(TreeTest):
    """A progress file kept elsewhere, under another name: the save writes
    where a plain open for writing would, and the links stay."""

    def test_the_save_writes_through_links_and_keeps_them(self):
        keep = self.tree.path("keep")

        def relative_link():
            self.tree.write("keep/staty.txt", PROGRESS)
            os.symlink("../keep/staty.txt", self.tree.path("home/staty.txt"))

        def chain_of_links():
            self.tree.write("keep/staty.txt", PROGRESS)
            os.symlink("staty.txt", os.path.join(keep, "ostatni.txt"))
            os.symlink(os.path.join(keep, "ostatni.txt"), self.tree.path("home/staty.txt"))

        def dangling_link():
            # The first save creates the file the link names, as an open would.
            os.makedirs(keep)
            os.symlink("../keep/staty.txt", self.tree.path("home/staty.txt"))

        def hard_link():
            self.tree.write("keep/staty.txt", PROGRESS)
            os.link(os.path.join(keep, "staty.txt"), self.tree.path("home/staty.txt"))

        # From no file, the rows the lists give, the first mark set.
        created = b"1 0 0 2\r\n" + b"2\r\n" * 5
        cases = [("relative link", relative_link, PROGRESS_MARKED),
                 ("chain of links", chain_of_links, PROGRESS_MARKED),
                 ("dangling link", dangling_link, created),
                 ("hard link", hard_link, PROGRESS_MARKED)]
        for name, prepare, expected in cases:
            with self.subTest(setup=name):
                os.unlink(self.tree.path("home/staty.txt"))
                shutil.rmtree(keep, ignore_errors=True)
                prepare()
                names = [self.tree.path("home/staty.txt"), os.path.join(keep, "ostatni.txt")]
                links = {p: os.readlink(p) for p in names if os.path.islink(p)}
                self.toggle_that_is_saved(e2e.PipeSession(self.tree.root))
                for link, points_to in links.items():
                    self.assertTrue(os.path.islink(link), link)
                    self.assertEqual(os.readlink(link), points_to)
                self.assertEqual(self.tree.read("keep/staty.txt"), expected)
                self.assertTrue(os.path.samefile(self.tree.path("home/staty.txt"),
                                                 os.path.join(keep, "staty.txt")))
                self.assertEqual(self.home_files(), ["oautorze.txt", "oprogramie.txt", "staty.txt"])
                self.assertEqual(sorted(os.listdir(keep)), sorted(
                    ["staty.txt"] + (["ostatni.txt"] if name == "chain of links" else [])))


class ModeTest(TreeTest):
    def test_the_saved_file_keeps_its_permissions_owner_and_group(self):
        root = os.geteuid() == 0
        for mode in (0o600, 0o664, 0o640):
            with self.subTest(mode=oct(mode)):
                self.tree.write("home/staty.txt", PROGRESS)
                os.chmod(self.tree.path("home/staty.txt"), mode)
                if root:
                    os.chown(self.tree.path("home/staty.txt"), 65534, grp.getgrnam("users").gr_gid)
                before = os.stat(self.tree.path("home/staty.txt"))
                self.toggle_that_is_saved(e2e.PipeSession(self.tree.root))
                after = os.stat(self.tree.path("home/staty.txt"))
                self.assertEqual(self.tree.read("home/staty.txt"), PROGRESS_MARKED)
                self.assertEqual((oct(after.st_mode), after.st_uid, after.st_gid),
                                 (oct(before.st_mode), before.st_uid, before.st_gid))
                self.assertEqual(self.home_files(), ["oautorze.txt", "oprogramie.txt", "staty.txt"])


    def test_the_saved_file_keeps_its_acl_and_extended_attributes(self):
        path = self.tree.path("home/staty.txt")
        need_tools(self, "setfacl", "getfacl", "setfattr", "getfattr", package="the acl and attr packages")
        cases = [("ACL", ["setfacl", "-m", "group:100:rw-,mask::rw-", path]),
                 ("attribute", ["setfattr", "-n", "user.algorytmy", "-v", "klasa", path])]
        for name, command in cases:
            with self.subTest(kept=name):
                self.tree.write("home/staty.txt", PROGRESS)
                os.chmod(path, 0o640)
                done = subprocess.run(command, stdout=subprocess.DEVNULL,
                                      stderr=subprocess.PIPE)
                if done.returncode != 0:
                    self.skipTest("the file system refuses: %s" % done.stderr.decode().strip())

                def extras():
                    acl = subprocess.run(["getfacl", "-c", "-n", path], check=True,
                                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout
                    attributes = subprocess.run(["getfattr", "-d", "-m", "^user\\.", path],
                                                check=True, stdout=subprocess.PIPE).stdout
                    return acl, attributes, oct(os.stat(path).st_mode)
                before = extras()
                self.toggle_that_is_saved(e2e.PipeSession(self.tree.root))
                self.assertEqual(self.tree.read("home/staty.txt"), PROGRESS_MARKED)
                self.assertEqual(extras(), before)
                self.assertEqual(self.home_files(), ["oautorze.txt", "oprogramie.txt", "staty.txt"])
                os.unlink(path)


class FullDiskTest(TreeTest):
    def test_on_a_full_disk_the_new_table_goes_over_the_old_bytes(self):
        home = self.tree.path("home")
        saved = {name: self.tree.read("home/" + name) for name in os.listdir(home)}
        if os.geteuid() != 0 or subprocess.run(
                ["mount", "-t", "tmpfs", "-o", "size=64k", "tmpfs", home],
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode != 0:
            self.skipTest("cannot mount a small tmpfs here (needs root and the right to mount)")
        self.addCleanup(subprocess.run, ["umount", home])
        for name, data in saved.items():
            self.tree.write("home/" + name, data)
        # Fill the disk to the last byte.
        with open(os.path.join(home, "wypelnienie"), "wb", buffering=0) as filler:
            try:
                while True:
                    filler.write(b"x" * 4096)
            except OSError:
                pass
            try:
                while True:
                    filler.write(b"x")
            except OSError:
                pass
        with self.assertRaises(OSError):
            with open(os.path.join(home, "sprawdzenie"), "wb") as probe:
                probe.write(b"x")
                probe.flush()
        os.unlink(os.path.join(home, "sprawdzenie"))
        # No new file fits, but the new table goes over the old bytes, in the
        # space the file holds already (even when it is a little longer, as a
        # file written with "\n" breaks is).
        for name, old in (("same length", PROGRESS),
                          ("longer", b"0 0 0 2\n0 0 2\n2\n2\n2\n2\n")):
            with self.subTest(case=name):
                with open(self.tree.path("home/staty.txt"), "r+b") as f:
                    f.write(old)
                    f.truncate()
                self.toggle_that_is_saved(e2e.PipeSession(self.tree.root))
                self.assertEqual(self.tree.read("home/staty.txt"), PROGRESS_MARKED)
                self.assertEqual(self.home_files(),
                                 ["oautorze.txt", "oprogramie.txt", "staty.txt", "wypelnienie"])


class KillTest(TreeTest):
    def test_a_kill_at_any_moment_leaves_the_old_or_the_new_file_and_nothing_behind(self):
        kills, changed, leftovers = 250, 0, set()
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
            # A save cut off leaves its new file beside the old one; nothing
            # else. The next save that gets through removes it.
            for name in self.home_files():
                if name.startswith("staty.txt.new-"):
                    leftovers.add(name)
                else:
                    self.assertIn(name, ("oautorze.txt", "oprogramie.txt", "staty.txt"))
        print("\n%d kills: %d during a save, file changed %d times" % (kills, len(leftovers), changed))
        self.assertGreater(changed, 0)
        self.assertGreater(len(leftovers), 0)

        # The temporary file of a copy that still runs is never touched; once
        # that copy is gone, the next save removes it.
        running = subprocess.Popen(["sleep", "60"])
        self.addCleanup(running.kill)
        of_running = "staty.txt.new-%d" % running.pid
        self.tree.write("home/" + of_running, b"")
        session = e2e.PipeSession(self.tree.root)
        session.screen(b"")
        for key in b"1112":
            session.screen(bytes([key]))
        self.assertEqual(self.home_files(),
                         ["oautorze.txt", "oprogramie.txt", "staty.txt", of_running])
        running.kill()
        running.wait()
        session.screen(b"2")
        self.assertEqual(session.finish(b"0000"), 0)
        self.assertEqual(self.home_files(), ["oautorze.txt", "oprogramie.txt", "staty.txt"])


def need_tools(test, *names, package=None):
    """The paths of the tools `names`; a missing one skips the test, or fails
    it under CI, where every package is installed."""
    paths = [shutil.which(name) for name in names]
    if None in paths:
        why = f"not installed: {package or names[0]}"
        if os.environ.get("CI"):
            test.fail(why)
        test.skipTest(why)
    return paths


def need_strace(test):
    return need_tools(test, "strace")[0]


class StraceKillTest(UnprivilegedTest):
    """A kill right before each system call of one save, one run a call:
    every point leaves the old table or the new one as the program loads
    it, and the next save leaves nothing behind."""

    KEYS = b"1112" + b"0000"  # topic 0, algorithm 1, mark it: one save
    # Marks in every row, and "\n" breaks, so that the new table is longer
    # and a tear would show; the last one makes the new table shorter.
    NINE = b"1 1 1 1 1 1 1 1 1 2\n"
    OLD_FILES = [
        ("six whole rows", b"1 1 1 2\n1 1 2\n1 1 1 1 2\n1 2\n1 1 2\n" + NINE),
        ("ends early", NINE + NINE + b"1 1 1 1 2\n"),
        ("last short row without its line break", NINE + NINE + b"1 1 1 1"),
        ("a row too many", b"1 1 1 2\r\n1 1 2\r\n" + b"1 2\r\n" * 4 + b"0 0 0 0 0 0 0 2\r\n"),
    ]

    def run_program(self, strace, user, inject=None, log=None):
        """One session of KEYS, as `user` (None: as this one): under strace
        when it logs the calls or kills before one, else on its own. Without
        address randomisation, so that every run makes the same calls."""
        argv = []
        if log is not None or inject is not None:
            argv = [strace, "-qq", "-o", log or os.devnull]
            if inject is not None:
                argv += ["-e", "trace=" + inject[0],
                         "-e", "inject=%s:signal=KILL:when=%d" % inject]
            if user is not None:
                argv += ["-u", user.pw_name]
        keys = self.tree.path("keys")
        with open(keys, "wb") as f:
            f.write(self.KEYS)

        def preexec():
            ctypes.CDLL(None).personality(0x0040000)  # ADDR_NO_RANDOMIZE
            if user is not None and not argv:
                os.setgroups([])
                os.setgid(user.pw_gid)
                os.setuid(user.pw_uid)
        env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")
        with open(keys, "rb") as stdin:
            return subprocess.run(argv + [self.argv[0] if self.argv else e2e.BINARY],
                                  cwd=self.tree.root, stdin=stdin, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL, env=env, preexec_fn=preexec,
                                  timeout=60).returncode

    @staticmethod
    def save_calls(log):
        """The save's system calls, each as (name, how many calls of that
        name came up to it, itself included), as strace counts for when=."""
        with open(log) as f:
            lines = [line for line in f if re.match(r"\w+\(", line)]
        counts, calls = {}, []
        for line in lines:
            name = line[:line.index("(")]
            counts[name] = counts.get(name, 0) + 1
            calls.append((name, counts[name], line))
        start = next(i for i, c in enumerate(calls) if "AT_SYMLINK_NOFOLLOW" in c[2]
                     and "staty.txt" in c[2])
        end = max(i for i, c in enumerate(calls) if c[0] == "getdents64") + 1
        return [c[:2] for c in calls[start:end + 1]]

    def test_every_system_call_of_a_save_is_a_safe_point_to_die(self):
        strace = need_strace(self)
        home = self.tree.path("home")
        keep = self.tree.path("keep")
        nobody = self.user

        def rename_route():
            return None, self.tree.path("home/staty.txt"), [home]

        def folder_protected():
            self.need_root()
            self.give_to_user()
            os.chmod(home, 0o555)
            return nobody, self.tree.path("home/staty.txt"), [home]

        def hard_link():
            os.makedirs(keep)
            os.link(self.tree.path("home/staty.txt"), os.path.join(keep, "staty.txt"))
            return None, self.tree.path("home/staty.txt"), [home, keep]

        def link_into_protected_folder():
            self.need_root()
            os.makedirs(keep)
            os.rename(self.tree.path("home/staty.txt"), os.path.join(keep, "staty.txt"))
            os.symlink("../keep/staty.txt", self.tree.path("home/staty.txt"))
            os.chown(keep, nobody.pw_uid, nobody.pw_gid)
            os.chown(os.path.join(keep, "staty.txt"), nobody.pw_uid, nobody.pw_gid)
            os.chmod(keep, 0o555)
            os.chmod(home, 0o555)
            return nobody, os.path.join(keep, "staty.txt"), [home, keep]

        routes = [("rename", rename_route), ("folder protected", folder_protected),
                  ("hard link", hard_link), ("link into a protected folder",
                                             link_into_protected_folder)]
        points = 0
        for route, prepare in routes:
            for old_name, old in self.OLD_FILES:
                with self.subTest(route=route, old=old_name):
                    for d in (home, keep):
                        if os.path.isdir(d):
                            os.chmod(d, 0o755)
                    shutil.rmtree(keep, ignore_errors=True)
                    if os.path.islink(self.tree.path("home/staty.txt")):
                        os.unlink(self.tree.path("home/staty.txt"))
                    self.tree.write("home/staty.txt", old)
                    os.chmod(self.tree.path("home/staty.txt"), 0o644)
                    user, target, folders = prepare()
                    listing = {d: sorted(os.listdir(d)) for d in folders}

                    def put_back():
                        with open(target, "r+b") as f:
                            f.write(old)
                            f.truncate()

                    log = self.tree.path("trace.log")
                    self.assertEqual(self.run_program(strace, user, log=log), 0)
                    with open(target, "rb") as f:
                        new = f.read()
                    self.assertNotEqual(load(new), load(old))
                    calls = self.save_calls(log)
                    os.unlink(log)
                    for name, when in calls:
                        put_back()
                        self.assertEqual(self.run_program(strace, user, inject=(name, when)),
                                         -signal.SIGKILL, "no kill before %s #%d" % (name, when))
                        with open(target, "rb") as f:
                            now = f.read()
                        self.assertIn(load(now), (load(old), load(new)),
                                      "killed before %s #%d: %r" % (name, when, now))
                        # The next save removes what this one left.
                        self.assertEqual(self.run_program(None, user), 0)
                        with open(target, "rb") as f:
                            self.assertIn(load(f.read()), (load(old), load(new)))
                        self.assertEqual({d: sorted(os.listdir(d)) for d in folders}, listing,
                                         "after a kill before %s #%d" % (name, when))
                        points += 1
        print("\n%d kill points" % points)


class TwoCopiesTest(TreeTest):
    def test_two_copies_toggling_at_once_never_show_a_broken_file(self):
        toggles = 400
        copies = [subprocess.Popen([e2e.BINARY], cwd=self.tree.root, stdin=subprocess.PIPE,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                  for _ in range(2)]
        for proc in copies:
            proc.stdin.write(b"111" + b"2" * toggles + b"0000")
            proc.stdin.flush()
        reads, changes, last = 0, 0, PROGRESS
        deadline = time.monotonic() + 120
        while any(proc.poll() is None for proc in copies):
            self.assertLess(time.monotonic(), deadline, "the copies never ended")
            now = self.tree.read("home/staty.txt")  # never missing, never partial
            self.assertIn(now, (PROGRESS, PROGRESS_MARKED))
            reads += 1
            changes += now != last
            last = now
        for proc in copies:
            proc.stdin.close()
            self.assertEqual(proc.wait(timeout=e2e.WAIT), 0)
        print("\n%d reads while two copies toggled, %d changes seen" % (reads, changes))
        self.assertGreater(changes, 0)
        self.assertIn(self.tree.read("home/staty.txt"), (PROGRESS, PROGRESS_MARKED))
        self.assertEqual(self.home_files(), ["oautorze.txt", "oprogramie.txt", "staty.txt"])


    def test_a_reader_sees_the_old_or_the_new_table_while_two_copies_rewrite_in_place(self):
        # A hard link keeps every save in place. Each round starts from a
        # file with "\n" breaks and a last short row without its break, so
        # that the first save of the round makes it longer.
        old = StraceKillTest.NINE * 2 + b"1 1 1 1"
        tables = (load(old), load(b"0" + old[1:]))
        os.makedirs(self.tree.path("keep"))
        os.link(self.tree.path("home/staty.txt"), self.tree.path("keep/staty.txt"))
        reads = 0
        for _ in range(15):
            with open(self.tree.path("home/staty.txt"), "r+b") as f:
                f.write(old)
                f.truncate()
            copies = [subprocess.Popen([e2e.BINARY], cwd=self.tree.root, stdin=subprocess.PIPE,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                      for _ in range(2)]
            for proc in copies:
                proc.stdin.write(b"111" + b"2" * 30 + b"0000")
                proc.stdin.close()
            deadline = time.monotonic() + 60
            while any(proc.poll() is None for proc in copies):
                self.assertLess(time.monotonic(), deadline, "the copies never ended")
                # As the program's own reads do: in turn with a rewrite.
                with open(self.tree.path("home/staty.txt"), "rb") as f:
                    fcntl.flock(f, fcntl.LOCK_SH)
                    now = f.read()
                self.assertIn(load(now), tables, now)
                reads += 1
            for proc in copies:
                self.assertEqual(proc.wait(timeout=e2e.WAIT), 0)
        print("\n%d reads while two copies rewrote in place" % reads)
        self.assertEqual(self.home_files(), ["oautorze.txt", "oprogramie.txt", "staty.txt"])


class FifoTest(TreeTest):
    """A FIFO where the program reads a file: nothing waits on it, and it
    reads as a missing file."""

    def test_a_fifo_reads_as_a_missing_file(self):
        list_path = e2e.Tree.topic_dir(0) + "/list.txt"

        def progress_fifo():
            os.unlink(self.tree.path("home/staty.txt"))
            os.mkfifo(self.tree.path("home/staty.txt"))

        def list_fifo():
            os.unlink(self.tree.path(list_path))
            os.mkfifo(self.tree.path(list_path))

        def progress_link_to_fifo():
            os.mkfifo(self.tree.path("kolejka"))
            os.unlink(self.tree.path("home/staty.txt"))
            os.symlink("../kolejka", self.tree.path("home/staty.txt"))

        unmarked = [(b"%d" % k, b" ", t.encode()) for k, t in enumerate(TITLES, 1)]
        cases = [("progress file", progress_fifo, unmarked),
                 ("list file", list_fifo, []),
                 ("link to a FIFO", progress_link_to_fifo, unmarked)]
        for name, prepare, rows in cases:
            with self.subTest(fifo=name):
                self.tearDown_tree()
                prepare()
                session = e2e.PipeSession(self.tree.root)
                session.screen(b"")
                session.screen(b"1")
                self.assertEqual(screen_rows(session.screen(b"1")), rows)
                if rows:
                    # A mark that cannot be saved: it shows until the list
                    # is opened again.
                    session.screen(b"1")
                    session.screen(b"2")
                    session.screen(b"0")
                    session.screen(b"0")
                    self.assertEqual(screen_rows(session.screen(b"1")), rows)
                self.assertEqual(session.finish(b"000"), 0)
                self.assertEqual(session.stderr, b"")

    def tearDown_tree(self):
        self.tree.remove()
        self.tree = e2e.Tree()
        self.addCleanup(self.tree.remove)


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
        strace = need_strace(self)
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
