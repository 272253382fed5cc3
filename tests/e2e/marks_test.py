"""No read, lock, update or classmate costs a pupil a mark: the real
program, the checker's repair and the launcher, under injected read
faults, held locks, an update between the keys of running copies, and a
class folder shared by real users."""

import fcntl
import grp
import os
import pwd
import resource
import shutil
import signal
import stat
import subprocess
import tempfile
import time
import unittest

import e2e_support as e2e
from e2e_support import MAIN_MENU, PROGRESS, TITLES, TOPIC0, list_screen
from faults_test import need_strace, need_tools

CHECK = os.environ.get("ALGORYTMY_CHECK")
LAUNCHER = os.environ.get("ALGORYTMY_LAUNCHER")
# Seven marks over two topics: a load that drops any of them shows.
SEVEN = b"1 1 1 2\r\n1 1 2\r\n1 2\r\n1 2\r\n2\r\n2\r\n"


def list_rows(marks):
    return list_screen(TOPIC0, [(t, m) for t, m in zip(TITLES, marks)])


def toggle_first(session):
    """Marks or unmarks algorithm 1 of topic 0, then leaves to the topics."""
    session.screen(b"")
    session.screen(b"1")
    session.screen(b"1")
    session.screen(b"1")
    session.screen(b"2")
    session.screen(b"0")
    return session.screen(b"0")


class FailedReadTest(unittest.TestCase):
    """A read of the progress file that fails (a network share's EIO,
    ESTALE, a full file table) is never followed by a save of what was
    read: the toggle shows, the file keeps every mark."""

    def test_a_failed_read_then_a_toggle_keeps_every_mark(self):
        strace = need_strace(self)
        faults = ["openat:error=EIO", "openat:error=ESTALE", "openat:error=EACCES",
                  "openat:error=ENFILE", "read:error=EIO", "read:error=ESTALE",
                  "newfstatat:error=EIO"]
        for in_place in (False, True):
            for fault in faults:
                with self.subTest(fault=fault, in_place=in_place):
                    tree = e2e.Tree()
                    self.addCleanup(tree.remove)
                    tree.write("home/staty.txt", SEVEN)
                    if in_place:  # a second name: the save rewrites in place
                        os.link(tree.path("home/staty.txt"), tree.path("second-name"))
                    path = tree.path("home/staty.txt")
                    # The fault at the first call on the file: the list's load.
                    argv = [strace, "-f", "-qq", "-o", os.devnull, "-P", "home/staty.txt",
                            "-P", path, "-e", "inject=%s:when=1" % fault, e2e.BINARY]
                    # LeakSanitizer does not work under a tracer.
                    env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")
                    session = e2e.PipeSession(tree.root, argv=argv, env=env)
                    session.screen(b"")
                    session.screen(b"1")
                    session.screen(b"1")
                    session.screen(b"3")
                    shown = session.screen(b"2")
                    self.assertIn(b"[2]  ODZNACZ", shown)
                    self.assertEqual(session.finish(b"0000"), 0)
                    self.assertEqual(tree.read("home/staty.txt"), SEVEN)
                    # The next start reads the file whole, and saves again.
                    session = e2e.PipeSession(tree.root)
                    session.screen(b"")
                    session.screen(b"1")
                    self.assertEqual(session.screen(b"1"), list_rows([True, True, True]))
                    session.screen(b"3")
                    session.screen(b"2")
                    self.assertEqual(session.finish(b"0000"), 0)
                    self.assertEqual(tree.read("home/staty.txt"),
                                     b"1 1 0 2\r\n1 1 2\r\n1 2\r\n1 2\r\n2\r\n2\r\n")


class HeldLockTest(unittest.TestCase):
    """Another program holds the progress file's lock: the save waits, then
    keeps the mark in the table, and the next save writes it."""

    def test_a_mark_whose_save_meets_a_held_lock_is_written_later(self):
        for in_place in (False, True):
            with self.subTest(in_place=in_place):
                tree = e2e.Tree()
                self.addCleanup(tree.remove)
                if in_place:
                    os.link(tree.path("home/staty.txt"), tree.path("second-name"))
                holder = open(tree.path("home/staty.txt"), "rb")
                session = e2e.PipeSession(tree.root)
                session.screen(b"")
                session.screen(b"1")
                session.screen(b"1")
                fcntl.flock(holder, fcntl.LOCK_EX)
                session.screen(b"1")
                self.assertIn(b"[2]  ODZNACZ", session.screen(b"2"))
                self.assertEqual(tree.read("home/staty.txt"), PROGRESS)
                fcntl.flock(holder, fcntl.LOCK_UN)
                holder.close()
                # Kept through the next opening of the list...
                session.screen(b"0")
                session.screen(b"0")
                self.assertEqual(session.screen(b"1"), list_rows([True, False, False]))
                # ...and written with the next mark.
                session.screen(b"2")
                session.screen(b"2")
                self.assertEqual(session.finish(b"0000"), 0)
                self.assertEqual(tree.read("home/staty.txt"),
                                 b"1 1 0 2\r\n0 0 2\r\n2\r\n2\r\n2\r\n2\r\n")


class RepairTest(unittest.TestCase):
    """The checker's repair reports a save that did not happen."""

    def setUp(self):
        if not CHECK:
            self.skipTest("ALGORYTMY_CHECK is not set")
        self.tree = e2e.Tree()
        self.addCleanup(self.tree.remove)
        # Topic 0's row is one mark short: the repair must rewrite it.
        self.old = b"1 0 2\r\n0 0 2\r\n2\r\n2\r\n2\r\n2\r\n"
        self.tree.write("home/staty.txt", self.old)

    def repair(self, preexec=None):
        return subprocess.run([CHECK, "--repair-progress", self.tree.root], preexec_fn=preexec,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=e2e.WAIT)

    def test_a_file_size_limit_or_a_held_lock_fails_the_repair(self):
        def limited():
            signal.signal(signal.SIGXFSZ, signal.SIG_DFL)
            resource.setrlimit(resource.RLIMIT_FSIZE, (0, 0))
        done = self.repair(limited)
        self.assertEqual(done.returncode, 1, done.stderr)
        self.assertIn(b"cannot write", done.stderr)
        self.assertIn(os.strerror(27).encode(), done.stderr)  # EFBIG
        self.assertNotIn(b"rewritten", done.stdout)
        self.assertEqual(self.tree.read("home/staty.txt"), self.old)

        with open(self.tree.path("home/staty.txt"), "rb") as holder:
            fcntl.flock(holder, fcntl.LOCK_EX)
            done = self.repair()
        self.assertEqual(done.returncode, 1, done.stderr)
        self.assertIn(b"held its lock all the while", done.stderr)
        self.assertEqual(self.tree.read("home/staty.txt"), self.old)

        done = self.repair()
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(self.tree.read("home/staty.txt"),
                         b"1 0 0 2\r\n0 0 2\r\n2\r\n2\r\n2\r\n2\r\n")


class Installed:
    """The launcher, the program and the shipped tree laid out as the Linux
    packages have them, under a folder every user can reach."""

    def __init__(self, tree):
        self.root = tempfile.mkdtemp(prefix="algorytmy-installed-")
        os.chmod(self.root, 0o755)
        for folder in ("bin", "lib/algorytmy"):
            os.makedirs(os.path.join(self.root, folder))
        shutil.copy(LAUNCHER, os.path.join(self.root, "bin/algorytmy"))
        shutil.copy(e2e.BINARY, os.path.join(self.root, "lib/algorytmy/algorytmy"))
        self.ship(tree, b"1\n")

    def ship(self, tree, stamp):
        """Installs `tree` as the shipped tree, as an update does."""
        shipped = os.path.join(self.root, "share/algorytmy")
        shutil.rmtree(shipped, ignore_errors=True)
        shutil.copytree(tree.root, shipped)
        os.remove(os.path.join(shipped, "home/staty.txt"))
        with open(os.path.join(shipped, ".stamp"), "wb") as f:
            f.write(stamp)
        for top, dirs, files in os.walk(self.root):
            os.chmod(top, 0o755)
            for name in files:
                os.chmod(os.path.join(top, name), 0o755)

    @property
    def launcher(self):
        return os.path.join(self.root, "bin/algorytmy")

    def remove(self):
        shutil.rmtree(self.root, ignore_errors=True)


def need_launcher(test):
    if not LAUNCHER:
        test.skipTest("ALGORYTMY_LAUNCHER is not set")


class UpdateTest(unittest.TestCase):
    """An update installed while copies of the program run in the pupil's
    copy waits for a start with none running: the running copies and a
    second start meanwhile keep every mark on its algorithm."""

    def test_an_update_between_the_keys_of_two_running_copies(self):
        need_launcher(self)
        tree = e2e.Tree()
        self.addCleanup(tree.remove)
        installed = Installed(tree)
        self.addCleanup(installed.remove)
        home = tempfile.mkdtemp(prefix="algorytmy-home-")
        self.addCleanup(shutil.rmtree, home, True)
        env = {"HOME": home, "PATH": os.environ.get("PATH", "/usr/bin:/bin")}

        def start():
            return e2e.PipeSession(home, env=env, argv=[installed.launcher])

        first = start()
        first.screen(b"")
        first.screen(b"1")
        self.assertEqual(first.screen(b"1"), list_rows([False, False, False]))

        # The new version: topic 0's third algorithm first, the files moved.
        newer = e2e.Tree()
        self.addCleanup(newer.remove)
        d0 = e2e.Tree.topic_dir(0)
        newer.write(d0 + "/list.txt", ("3\r\n%s\r\n%s\r\n%s\r\n" %
                                       (TITLES[2], TITLES[0], TITLES[1])).encode())
        newer.write(d0 + "/1.txt", tree.read(d0 + "/3.txt"))
        newer.write(d0 + "/2.txt", tree.read(d0 + "/1.txt"))
        newer.write(d0 + "/3.txt", tree.read(d0 + "/2.txt"))
        installed.ship(newer, b"2\n")

        second = start()
        self.assertEqual(second.screen(b""), MAIN_MENU)
        second.screen(b"1")
        self.assertEqual(second.screen(b"1"), list_rows([False, False, False]))
        # The first copy marks PIERWSZY, the second TRZECI, key after key.
        first.screen(b"1")
        first.screen(b"2")
        second.screen(b"3")
        second.screen(b"2")
        first.screen(b"0")
        self.assertEqual(first.finish(b"000"), 0)
        second.screen(b"0")
        self.assertEqual(second.finish(b"000"), 0)
        self.assertIn(b"NASTEPNYM URUCHOMIENIU", second.stderr)

        third = start()
        third.screen(b"")
        third.screen(b"1")
        got = third.screen(b"1")
        self.assertEqual(third.finish(b"000"), 0)
        want = list_screen(TOPIC0, [(TITLES[2], True), (TITLES[0], True), (TITLES[1], False)])
        self.assertEqual(got, want)


class ClassFolderTest(unittest.TestCase):
    """A class folder shared by pupils who are real users of the system:
    each pupil's marks are their own to read and write, and the teachers'
    group's to read."""

    USERS = ("alg-ucz1", "alg-ucz2", "alg-ucz3", "alg-naucz")
    GROUP = "alg-nauczyciele"

    def setUp(self):
        need_launcher(self)
        if os.geteuid() != 0:
            self.skipTest("needs root, to make the users")
        need_tools(self, "useradd", "groupadd", package="passwd")
        self.tree = e2e.Tree()
        self.addCleanup(self.tree.remove)
        self.installed = Installed(self.tree)
        self.addCleanup(self.installed.remove)
        self.base = tempfile.mkdtemp(prefix="algorytmy-school-")
        os.chmod(self.base, 0o755)
        self.addCleanup(shutil.rmtree, self.base, True)
        self.addCleanup(self.remove_users)
        self.remove_users()
        subprocess.run(["groupadd", self.GROUP], check=True)
        for user in self.USERS:
            extra = ["-G", self.GROUP] if user == "alg-naucz" else []
            subprocess.run(["useradd", "-M", "-d", os.path.join(self.base, user), *extra, user],
                           check=True)
            os.makedirs(os.path.join(self.base, user), mode=0o700)
            os.chown(os.path.join(self.base, user), pwd.getpwnam(user).pw_uid, -1)
        # The teacher's class folder, as the guide sets it up.
        self.classdir = os.path.join(self.base, "klasa")
        os.mkdir(self.classdir)
        os.chown(self.classdir, 0, grp.getgrnam(self.GROUP).gr_gid)
        os.chmod(self.classdir, 0o3773)

    def remove_users(self):
        for user in self.USERS:
            subprocess.run(["userdel", user], stderr=subprocess.DEVNULL)
        subprocess.run(["groupdel", self.GROUP], stderr=subprocess.DEVNULL)

    def as_user(self, user):
        entry = pwd.getpwnam(user)

        def preexec():
            os.initgroups(user, entry.pw_gid)
            os.setgid(entry.pw_gid)
            os.setuid(entry.pw_uid)
        return preexec

    def start(self, user, classdir=None):
        home = os.path.join(self.base, user)
        env = {"HOME": home, "PATH": "/usr/bin:/bin",
               "ALGORYTMY_CLASSDIR": classdir or self.classdir}
        return e2e.PipeSession(home, env=env, argv=[self.installed.launcher],
                               preexec=self.as_user(user))

    def run_as(self, user, code):
        """Runs `code` (Python) as `user`; its exit status."""
        return subprocess.run(["python3", "-c", code], preexec_fn=self.as_user(user),
                              stderr=subprocess.DEVNULL).returncode

    def test_each_pupils_marks_are_private_and_whole(self):
        session = self.start("alg-ucz1")
        toggle_first(session)
        self.assertEqual(session.finish(b"00"), 0)
        mine = os.path.join(self.classdir, "alg-ucz1")
        marks = os.path.join(mine, "home/staty.txt")
        with open(marks, "rb") as f:
            self.assertTrue(f.read().startswith(b"1 0 0 2\r\n"))
        teachers = grp.getgrnam(self.GROUP).gr_gid
        for path, mode in ((mine, 0o2750), (os.path.join(mine, "home"), 0o2750),
                           (marks, 0o640)):
            st = os.lstat(path)
            self.assertEqual(stat.S_IMODE(st.st_mode), mode, path)
            self.assertEqual(st.st_gid, teachers, path)
        # A classmate reads nothing of it, lists nobody, locks nothing.
        self.assertNotEqual(self.run_as("alg-ucz2", "open(%r).read()" % marks), 0)
        self.assertNotEqual(self.run_as("alg-ucz2", "import os; os.listdir(%r)" % self.classdir), 0)
        self.assertNotEqual(
            self.run_as("alg-ucz2", "open(%r, 'a')" % os.path.join(mine, ".lock")), 0)
        # Nor moves it away (the sticky bit).
        self.assertNotEqual(self.run_as("alg-ucz2", "import os; os.rename(%r, %r)" % (
            mine, os.path.join(self.classdir, "gone"))), 0)
        # The teacher reads it.
        self.assertEqual(self.run_as("alg-naucz", "open(%r).read()" % marks), 0)

    def test_a_folder_planted_under_a_pupils_name_is_not_used(self):
        victim = os.path.join(self.classdir, "alg-ucz3")
        planted_elsewhere = os.path.join(self.base, "alg-ucz3", "own.txt")
        with open(planted_elsewhere, "wb") as f:
            f.write(b"mine\n")
        os.chown(planted_elsewhere, pwd.getpwnam("alg-ucz3").pw_uid, -1)
        plants = [
            ("a folder of a classmate's",
             "import os; os.mkdir(%r); os.chmod(%r, 0o777)" % (victim, victim)),
            ("a link into the pupil's own home",
             "import os; os.symlink(%r, %r)" % (os.path.join(self.base, "alg-ucz3"), victim)),
        ]
        for name, plant in plants:
            with self.subTest(planted=name):
                self.assertEqual(self.run_as("alg-ucz2", plant), 0)
                session = self.start("alg-ucz3")
                toggle_first(session)
                self.assertEqual(session.finish(b"00"), 0)
                self.assertIn(b"TWOJE ZAZNACZENIA SA ZAPISYWANE W", session.stderr)
                profile = os.path.join(self.base, "alg-ucz3", ".local/share/algorytmy")
                with open(os.path.join(profile, "home/staty.txt"), "rb") as f:
                    self.assertTrue(f.read().startswith(b"1 0 0 2\r\n"))
                self.assertFalse(os.path.exists(os.path.join(self.base, "alg-ucz3", "algorithm")))
                if os.path.isdir(victim) and not os.path.islink(victim):
                    self.assertEqual(os.listdir(victim), [])
                with open(planted_elsewhere, "rb") as f:
                    self.assertEqual(f.read(), b"mine\n")
                subprocess.run(["rm", "-rf", victim], check=True)
                shutil.rmtree(profile)

    def test_a_class_folder_others_may_empty_is_not_used(self):
        loose = os.path.join(self.base, "luzem")
        os.mkdir(loose)
        os.chmod(loose, 0o777)
        session = self.start("alg-ucz1", classdir=loose)
        toggle_first(session)
        self.assertEqual(session.finish(b"00"), 0)
        self.assertIn(b"STICKY", session.stderr)
        self.assertEqual(os.listdir(loose), [])


if __name__ == "__main__":
    e2e.main()
