"""What the end-to-end tests share: a small content tree in a temporary
folder, the program's screens as bytes, a session over pipes and a session
in a pseudo-terminal run as a foreground job, as a shell runs it. Every wait
is bounded, so a hanging program fails its test instead of the run."""

import os
import re
import select
import shutil
import signal
import sys
import tempfile
import termios
import time
import fcntl
import subprocess
import resource

BINARY = None  # the program under test; set by main()
WAIT = 20.0    # seconds any single wait may take before the test fails

CLEAR = b"\x1b[H\x1b[2J"
TOPIC0 = "ALGORYTMY NA LICZBACH CALKOWITYCH"
TOPIC1 = "ALGORYTMY WYSZUKIWANIA I PORZADKOWANIA (SORTOWANIE)"
TOPICS = [TOPIC0, TOPIC1, "ALGORYTMY NUMERYCZNE", "ALGORYTMY NA TEKSTACH",
          "ALGORYTMY KOMPRESJII I SZYFROWANIA",
          "ALGORYTMY BADAJACE WLASNOWCI GEOMETRYCZNE"]
PROGRESS = b"0 0 0 2\r\n0 0 2\r\n2\r\n2\r\n2\r\n2\r\n"
PROGRESS_MARKED = b"1 0 0 2\r\n0 0 2\r\n2\r\n2\r\n2\r\n2\r\n"
TITLES = ["PIERWSZY", "DRUGI", "TRZECI"]
ALGORITHM1 = b"abc // komentarz\r\n"

MAIN_MENU = (CLEAR + b"\n  PODSTAWA PROGRAMOWA ZAJEC KOMPUTEROWYCH I INFORMATYKI\n\n"
             b"  [1]  ZACZYNAJMY!\n  [2]  O PROGRAMIE\n  [3]  O AUTORZE\n"
             b"  [0]  KONIEC\n\n  (WYBIERZ COS)")
TOPIC_MENU = (CLEAR + b"\n  NA JAKI TEMAT CHCIALBYS POGLEBIC SWA WIEDZE?\n\n" +
              b"".join(b"  [%d]  %s\n" % (i + 1, t.encode()) for i, t in enumerate(TOPICS)) +
              b"  [0]  POWROT\n\n  (WYBIERZ COS)")
PROMPT = b"(WYBIERZ COS)"
ANY_KEY = b"(WCISNIJ DOWOLNY KLAWISZ)"


def list_screen(title, rows):
    """The list screen: rows are (title, marked) pairs."""
    out = CLEAR + b"\n  " + title.encode() + b"\n\n"
    for k, (name, marked) in enumerate(rows, 1):
        out += b"  [%d]  [%s]  %s\n" % (k, b"#" if marked else b" ", name.encode())
    return out + b"  [0]  POWROT\n\n  (WYBIERZ COS)"


def algorithm_screen(title, lines, location, marked):
    out = CLEAR + b"\n  " + title.encode() + b":\n\n #==============================#\n |\n"
    for line in lines:
        out += b" |  " + line + b"\n"
    out += b" |\n #==============================#\n\n"
    out += b"  lokalizacja plik: " + location.encode() + b"\n\n"
    out += b"  [1]  SPROBOJ NAPISAC ALGORYTM\n"
    out += b"  [2]  ODZNACZ\n" if marked else b"  [2]  ZAZNACZ\n"
    return out + b"  [0]  POWROT\n\n  (WYBIERZ COS)"


def terminal(screen):
    """A screen as a terminal shows it: each "\\n" comes out as "\\r\\n"."""
    return screen.replace(b"\n", b"\r\n")


class Tree:
    """A content tree in a fresh temporary folder: topic 0 with three
    algorithms, topic 1 with two, the progress file and both information
    files. Removed by remove()."""

    def __init__(self):
        self.root = tempfile.mkdtemp(prefix="algorytmy-e2e-")
        d0 = self.topic_dir(0)
        self.write(d0 + "/list.txt", ("3\r\n" + "".join(t + "\r\n" for t in TITLES)).encode())
        self.write(d0 + "/1.txt", ALGORITHM1)
        self.write(d0 + "/2.txt", b"int a = 0;\r\n")
        self.write(d0 + "/3.txt", b"return a;\r\n")
        d1 = self.topic_dir(1)
        self.write(d1 + "/list.txt", b"2\r\nA\r\nB\r\n")
        self.write(d1 + "/1.txt", b"x\r\n")
        self.write(d1 + "/2.txt", b"y\r\n")
        self.write("home/staty.txt", PROGRESS)
        self.write("home/oprogramie.txt", b"".join(b"O PROGRAMIE %d\r\n" % i for i in range(15)))
        self.write("home/oautorze.txt", b"".join(b"O AUTORZE %d\r\n" % i for i in range(14)))

    @staticmethod
    def topic_dir(index):
        return "algorithm/" + TOPICS[index]

    def path(self, relative):
        return os.path.join(self.root, relative)

    def write(self, relative, data):
        p = self.path(relative)
        os.makedirs(os.path.dirname(p), exist_ok=True)
        with open(p, "wb") as f:
            f.write(data)

    def read(self, relative):
        with open(self.path(relative), "rb") as f:
            return f.read()

    def remove(self):
        for top, dirs, files in os.walk(self.root):
            for name in dirs + files:
                try:
                    os.chmod(os.path.join(top, name), 0o755)
                except OSError:
                    pass
        shutil.rmtree(self.root, ignore_errors=True)


class Reader:
    """Collects a file descriptor's output and waits, bounded, for text."""

    def __init__(self, fd):
        self.fd = fd
        self.buf = b""
        self.closed = False

    def _fill(self, deadline):
        left = deadline - time.monotonic()
        if left <= 0:
            return False
        ready, _, _ = select.select([self.fd], [], [], left)
        if not ready:
            return False
        try:
            data = os.read(self.fd, 65536)
        except OSError:  # a terminal whose program side is gone
            data = b""
        if not data:
            self.closed = True
            return False
        self.buf += data
        return True

    def until(self, pattern, count=1, timeout=WAIT):
        """Everything up to and including the count-th `pattern`, consumed."""
        deadline = time.monotonic() + timeout
        while True:
            at, found = -1, 0
            while found < count:
                at = self.buf.find(pattern, at + 1)
                if at < 0:
                    break
                found += 1
            if found == count:
                end = at + len(pattern)
                out, self.buf = self.buf[:end], self.buf[end:]
                return out
            if self.closed or not self._fill(deadline):
                raise AssertionError("no %r within %ss; got %r" % (pattern, timeout, self.buf[-600:]))

    def rest(self, timeout=WAIT):
        """Everything up to the end of the output."""
        deadline = time.monotonic() + timeout
        while not self.closed:
            if not self._fill(deadline) and not self.closed:
                raise AssertionError("output did not end within %ss" % timeout)
        out, self.buf = self.buf, b""
        return out


class PipeSession:
    """The program with its standard input and output on pipes."""

    def __init__(self, cwd, preexec=None, env=None, argv=None):
        self.proc = subprocess.Popen(argv or [BINARY], cwd=cwd, stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                     preexec_fn=preexec, env=env)
        self.out = Reader(self.proc.stdout.fileno())

    def send(self, keys):
        self.proc.stdin.write(keys)
        self.proc.stdin.flush()

    def screen(self, keys, pattern=PROMPT):
        """Sends keys, then returns the output up to the next prompt."""
        self.send(keys)
        return self.out.until(pattern)

    def finish(self, keys=b""):
        """Sends the last keys, closes the input; returns the exit status."""
        if keys:
            self.send(keys)
        self.proc.stdin.close()
        self.out.rest()
        try:
            return self.proc.wait(timeout=WAIT)
        finally:
            self.stderr = self.proc.stderr.read()
            self.proc.stderr.close()
            self.proc.stdout.close()


def _job_shell(slave, cwd, report_w, command_r, argv, errfd, block_hangup, background):
    """The forked child: a session leader with the terminal, running the
    program as its foreground job (or, with `background`, as a job started
    with "&") and reporting what becomes of it."""
    try:
        os.setsid()
        fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
        for sig in (signal.SIGHUP, signal.SIGINT, signal.SIGQUIT, signal.SIGTSTP, signal.SIGTTOU):
            signal.signal(sig, signal.SIG_IGN)
        pid = os.fork()
        if pid == 0:
            # Its own process group, in the foreground before it reads, as a
            # shell starts a job (SIGTTOU is still ignored here); a job in the
            # background leaves the foreground to the shell.
            os.setpgid(0, 0)
            if not background:
                os.tcsetpgrp(slave, os.getpid())
            for sig in (signal.SIGHUP, signal.SIGINT, signal.SIGQUIT, signal.SIGTSTP, signal.SIGTTOU):
                signal.signal(sig, signal.SIG_DFL)
            # As a shell starts a program: Python ignores these two, and an
            # ignored signal stays ignored across exec.
            for sig in (signal.SIGPIPE, signal.SIGXFSZ):
                signal.signal(sig, signal.SIG_DFL)
            resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
            if block_hangup:
                # Blocked signals stay blocked across exec: SIGHUP never
                # arrives, and the program meets the hangup in its reads.
                signal.pthread_sigmask(signal.SIG_BLOCK, [signal.SIGHUP])
            os.dup2(slave, 0)
            os.dup2(slave, 1)
            os.dup2(errfd, 2)
            os.chdir(cwd)
            os.execv(argv[0], argv)
        try:  # done by the job too; whichever comes first
            os.setpgid(pid, pid)
        except OSError:
            pass
        os.write(report_w, b"pid %d\n" % pid)
        while True:
            _, status = os.waitpid(pid, os.WUNTRACED)
            if os.WIFSTOPPED(status):
                os.write(report_w, b"stopped %d\n" % os.WSTOPSIG(status))
                # The test says how to continue: "c" in the foreground (fg),
                # "b" in the background (bg), the terminal the shell's.
                command = os.read(command_r, 1)  # nothing: the test is closing
                os.tcsetpgrp(slave, os.getpgrp() if command == b"b" else pid)
                os.kill(pid, signal.SIGCONT)
            elif os.WIFSIGNALED(status):
                os.write(report_w, b"signal %d\n" % os.WTERMSIG(status))
                break
            else:
                os.write(report_w, b"exit %d\n" % os.WEXITSTATUS(status))
                break
    except BaseException as e:
        os.write(errfd, ("job shell: %r\n" % e).encode())
    finally:
        os._exit(0)


def editor_settings(settings):
    """A shell's line editor at its prompt (readline): the terminal's
    settings without line editing and echo."""
    editor = [list(field) if isinstance(field, list) else field for field in settings]
    editor[3] &= ~(termios.ICANON | termios.ECHO)
    return editor


class PtySession:
    """The program as the foreground job of a pseudo-terminal, with a small
    shell of ours as the session leader (so Ctrl-Z stops it, as in a real
    terminal). `settings()` reads the terminal's settings at any time.
    With `block_hangup` the program runs with SIGHUP blocked; with
    `background` it starts as a job in the background ("&"), the terminal's
    foreground left to the shell; with `tostop` the terminal stops a job
    that writes from the background (stty tostop); with `editor_at_start`
    the program starts with the terminal in a shell line editor's settings,
    as a job started in the background may find it (`before` stays the
    terminal's own settings)."""

    def __init__(self, cwd, block_hangup=False, background=False, tostop=False,
                 editor_at_start=False):
        self.master, self.slave = os.openpty()
        if tostop:
            settings = termios.tcgetattr(self.slave)
            settings[3] |= termios.TOSTOP
            termios.tcsetattr(self.slave, termios.TCSANOW, settings)
        self.before = termios.tcgetattr(self.slave)
        self.before_stty = self.stty()
        if editor_at_start:
            self.set_settings(editor_settings(self.before))
        report_r, report_w = os.pipe()
        command_r, self.command_w = os.pipe()
        self.errfile = tempfile.TemporaryFile()
        self.shell = os.fork()
        if self.shell == 0:
            # Only the test writes commands: a close() meets a shell waiting
            # for one with the end of its pipe, and the program killed.
            for fd in (self.master, self.command_w, report_r):
                os.close(fd)
            _job_shell(self.slave, cwd, report_w, command_r, [BINARY], self.errfile.fileno(),
                       block_hangup, background)
        os.close(report_w)
        os.close(command_r)
        self.report = Reader(report_r)
        self.out = Reader(self.master)
        self.pid = int(self.report.until(b"\n").split()[1])

    def settings(self):
        return termios.tcgetattr(self.slave)

    def stty(self):
        """The terminal's settings as `stty -g` prints them."""
        return subprocess.run(["stty", "-g"], stdin=self.slave, stdout=subprocess.PIPE,
                              check=True).stdout

    def in_key_mode(self):
        lflag = self.settings()[3]
        return not lflag & termios.ICANON and not lflag & termios.ECHO

    def wait_for(self, predicate, what):
        deadline = time.monotonic() + WAIT
        while not predicate():
            if time.monotonic() > deadline:
                raise AssertionError("the terminal never got to " + what)
            time.sleep(0.005)

    def wait_key_mode(self):
        self.wait_for(self.in_key_mode, "key mode")

    def wait_line_mode(self):
        self.wait_for(lambda: self.settings() == self.before, "its own settings")

    def type(self, keys):
        os.write(self.master, keys)

    def screen(self, keys, pattern=PROMPT, count=1):
        """Waits for key mode, types, returns the output to the next prompt."""
        self.wait_key_mode()
        self.type(keys)
        return self.out.until(pattern, count)

    def end(self):
        """What became of the program: ("exit", status), ("signal", number)
        or ("stopped", number)."""
        kind, number = self.report.until(b"\n").split()
        return kind.decode(), int(number)

    def drain(self):
        """The output left once the program has ended."""
        while self.out._fill(time.monotonic() + 0.2):
            pass
        out, self.out.buf = self.out.buf, b""
        return out

    def resume(self, background=False):
        """Continues the stopped program: in the foreground, as fg does, or
        in the background, as bg does."""
        os.write(self.command_w, b"b" if background else b"c")

    def cpu_seconds(self):
        """The processor time the program has used so far."""
        with open("/proc/%d/stat" % self.pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def set_settings(self, settings):
        """Sets the terminal's settings, as a shell does for its own prompt."""
        termios.tcsetattr(self.slave, termios.TCSANOW, settings)

    def errors(self):
        """What the program has written to its standard error so far."""
        self.errfile.flush()
        return os.pread(self.errfile.fileno(), 1 << 20, 0)

    def close_terminal(self):
        os.close(self.master)
        self.master = None

    def close(self):
        if self.errfile.closed:
            return
        for fd in (self.master, self.slave, self.command_w, self.report.fd):
            if fd is not None:
                try:
                    os.close(fd)
                except OSError:
                    pass
        try:
            os.kill(self.pid, signal.SIGKILL)
        except OSError:
            pass
        try:
            os.waitpid(self.shell, 0)
        except ChildProcessError:
            pass
        self.errfile.seek(0)
        self.stderr = self.errfile.read()
        self.errfile.close()


def sanitized():
    """Whether the program under test is built with AddressSanitizer, whose
    own handlers take some of the fault signals."""
    with open(BINARY, "rb") as f:
        return b"__asan_init" in f.read()


def main():
    """Runs the tests of the calling module: python3 FILE BINARY [args]."""
    import unittest
    global BINARY
    if len(sys.argv) < 2:
        sys.exit("usage: %s PROGRAM [unittest arguments]" % sys.argv[0])
    BINARY = os.path.abspath(sys.argv.pop(1))
    unittest.main(module="__main__", verbosity=2)
