#!/usr/bin/env python3
"""Pastes run where they will run: 2.11BSD's own sh, ed and sum, behind its terminal driver.

Each run starts 2.11BSD's sh as the shell at the root prompt, in a folder of its own that
holds the old Makefile, its standard input a pseudo-terminal in cooked mode (the reader takes
one line at a time), and PATH a folder that holds a logging stand-in for every command of
2.11BSD (commands.txt): the few that a paste names run the real thing, every other one only
logs. The shell runs with -x, so that its built-in commands show too; its output and its
error output (the trace among it) go to one file, in order, as both go to the terminal. A run
ends when every
process of it waits for the terminal with nothing left to read (the paste is over) or has
ended; then it is classified:
  new whole  the Makefile is the new one and Makefile.old the old one;
  old kept   the folder is as it was;
  other      anything else (a damaged Makefile, a stray file, a lost Makefile.old).
with the last line that the shell printed, whether that line is true, and every command the
shell ran that the paste does not name.

Subcommands (run one with --help for its options):
  sweep  every single lost, doubled and changed character of a paste, and a seeded sample of
         pairs of lost characters; prints a table, fails on a bad run
  pace   the paste at several line speeds behind the driver's model, against plain
         `cat >Makefile` at the same speed
  run    one paste, as it is, with what it did
"""

import argparse
import concurrent.futures
import fcntl
import multiprocessing
import os
import pty
import random
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time

HERE = os.path.dirname(os.path.abspath(__file__))

REPLACED = "Makefile replaced; old one in Makefile.old"
IN_THE_WAY = "Makefile.old is in the way; Makefile unchanged: rename it, paste again"
DAMAGED = "the paste arrived damaged; Makefile unchanged"
NOT_THIS = "this is not the Makefile that Ovlpack read"
TOO_LARGE = "the Makefile here is too large for ed; Makefile unchanged: use the plain paste"
WAITS = "<the shell waits for the rest>"

# The commands that the paste forms name, and what runs for each of them here.
REAL = {"sh": None, "ed": None, "sum": None, "cat": "cat", "rm": "rm", "test": "test",
        "ln": "ln", "mv": "mv", "echo": "echo", "grep": "grep", "cmp": "cmp",
        "sed": "sed"}
BUILTINS = {"cd", "read", "set", ":", "trap", "login", "wait", "eval", ".", "chdir", "break",
            "continue", "shift", "exit", "exec", "times", "umask", "export", "readonly",
            "newgrp"}


ASSIGNMENT = re.compile(r"[A-Za-z_][A-Za-z0-9_]*=")


def code_line(line):
    """A line of code as the trace may show it: without quotes and the blanks at its end."""
    return line.replace("'", "").rstrip()


def commands_of_2_11bsd():
    with open(os.path.join(HERE, "commands.txt")) as listing:
        return {word for line in listing for word in line.split()
                if not line.startswith("#")}


def make_standins(folder, bsd):
    """A folder of logging stand-ins, one for every command of 2.11BSD."""
    os.makedirs(folder, exist_ok=True)
    for name in commands_of_2_11bsd() | set(REAL):
        real = REAL.get(name, "")
        if name in ("sh", "ed", "sum"):
            real = os.path.join(bsd, name)
        elif real:
            real = shutil.which(real, path="/usr/bin:/bin")
        run = 'exec "%s" "$@"' % real if real else "exit 127"
        if name == "sh":
            # Its built-in commands show in the trace too. It reads its options from its first
            # argument only, so -x joins the options there.
            run = ('case "$1" in -*) o="$1"; shift; exec "%s" -x"${o#-}" "$@";; esac\n'
                   'exec "%s" -x "$@"' % (real, real))
        path = os.path.join(folder, name)
        with open(path, "w") as standin:
            standin.write('#!/bin/sh\nprintf "%%s\\n" "%s $*" >>"$OVLLOG"\n%s\n' % (name, run))
        os.chmod(path, 0o755)
    return folder


def children(pid):
    try:
        with open("/proc/%d/task/%d/children" % (pid, pid)) as listing:
            return [int(word) for word in listing.read().split()]
    except OSError:
        return []


def reads_terminal(pid):
    """Whether `pid` sleeps in read() on its standard input (i386 or x86-64 numbering), and
    that input is a terminal or a pipe (a program that reads a file there may wait for the
    disk)."""
    try:
        with open("/proc/%d/syscall" % pid) as call:
            words = call.read().split()
        terminal = os.readlink("/proc/%d/fd/0" % pid).startswith(("/dev/pts/", "pipe:"))
    except OSError:
        return False
    return terminal and len(words) > 1 and words[1] == "0x0" and words[0] in ("3", "0")


def waiting_leaves(pid):
    """Whether every process of the tree under `pid` without children reads the terminal."""
    below = children(pid)
    if not below:
        return reads_terminal(pid)
    return all(waiting_leaves(child) for child in below)


def others_wait(session, pid):
    """Whether every process of `session` outside the tree under `pid` (a job that the shell
    left running in the background, say) reads the terminal or has ended."""
    tree, below = set(), [pid]
    while below:
        tree.add(below[-1])
        below.extend(children(below.pop()))
    for name in os.listdir("/proc"):
        if not name.isdigit() or int(name) in tree:
            continue
        try:
            with open("/proc/%s/stat" % name) as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if int(fields[3]) == session and fields[0] != "Z" and not waiting_leaves(int(name)):
            return False
    return True


def unread(fd):
    return struct.unpack("i", fcntl.ioctl(fd, termios.FIONREAD, b"\0\0\0\0"))[0]


class Run:
    """One paste in a folder of its own."""

    def __init__(self, shell, standins, paste, old, backup=None, timeout=20.0, feed=None):
        self.folder = tempfile.mkdtemp(prefix="ovlpaste-")
        self.code = {code_line(line) for line in paste.decode("latin-1").split("\n")}
        self.work = os.path.join(self.folder, "kernel")
        os.mkdir(self.work)
        with open(os.path.join(self.work, "Makefile"), "wb") as makefile:
            makefile.write(old)
        if backup is not None:
            with open(os.path.join(self.work, "Makefile.old"), "wb") as older:
                older.write(backup)
        self.before = self.snapshot()
        self.logpath = log = os.path.join(self.folder, "log")
        master, slave = pty.openpty()
        attributes = termios.tcgetattr(slave)
        attributes[0] = 0                              # no CR to NL, no flow control
        attributes[1] = 0
        attributes[3] = termios.ICANON                 # cooked, no echo, no signals
        attributes[6][termios.VEOF] = 4
        termios.tcsetattr(slave, termios.TCSANOW, attributes)
        out = open(os.path.join(self.folder, "out"), "wb+")
        environment = {"PATH": standins, "HOME": self.work, "OVLLOG": log, "PS1": "# ",
                       "PS2": "> ", "LC_ALL": "C"}
        process = subprocess.Popen([shell, "-ix"], stdin=slave, stdout=out, stderr=out,
                                   cwd=self.work, env=environment, start_new_session=True)
        os.close(slave)
        slave = os.open(os.ttyname(master), os.O_RDONLY | os.O_NOCTTY | os.O_NONBLOCK)
        os.set_blocking(master, False)
        deadline = time.monotonic() + timeout
        self.hung = False
        (feed or feed_all)(self, master, slave, paste, process, deadline)
        self.hung = not self.settle(slave, process, deadline)
        self.ended = process.poll() is not None
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        process.wait()
        os.close(master)
        os.close(slave)
        out.seek(0)
        self.out = out.read().decode("latin-1")
        out.close()
        self.log = self.logged()
        self.after = self.snapshot()

    def settle(self, slave, process, deadline):
        """Waits until every process reads the terminal with nothing to read, or has ended,
        for 30 ms on end: on a loaded machine a program may wait that long for its turn."""
        quiet, looks = 0, 15
        while process.poll() is None and quiet < looks:
            if time.monotonic() > deadline:
                return False
            settled = unread(slave) == 0 and waiting_leaves(process.pid)
            # The last look, once, over the whole session (it reads every process's state).
            settled = settled and (quiet < looks - 1 or others_wait(process.pid, process.pid))
            quiet = quiet + 1 if settled else 0
            time.sleep(0.002)
        return True

    def logged(self):
        if not os.path.exists(self.logpath):
            return []
        with open(self.logpath, encoding="latin-1") as log:
            return log.read().splitlines()

    def snapshot(self):
        files = {}
        for name in os.listdir(self.work):
            path = os.path.join(self.work, name)
            files[name] = open(path, "rb").read() if os.path.isfile(path) else b"<folder>"
        return files

    def printed(self):
        """The lines that the shell and its programs printed, without the prompts before them;
        the trace's lines start with "+ "."""
        lines = []
        for line in self.out.split("\n"):
            while line[:2] in ("# ", "> "):
                line = line[2:]
            lines.append(line)
        return lines

    def last_line(self):
        """The last line printed, the trace's aside: the commands ("+ ..."), and the
        assignments, which the trace shows as they are ("x=//./"), the lines of a value
        that holds line ends among them (lines of the paste's code, without their quotes)."""
        lines = [line for line in self.printed() if line.strip() and not line.startswith("+ ")
                 and not ASSIGNMENT.match(line) and code_line(line) not in self.code]
        return lines[-1] if lines else ""

    def waits(self):
        """Whether nothing has run and the shell at the prompt waits for more, as where the end
        of the paste was lost: no built-in command (an assignment is none) but `trap`, and
        `eval`, which may have met a syntax error before it ran anything (whatever it runs
        shows in the trace in turn), and no program but a shell started with no arguments.
        The shell's trace names a program before it looks for it and opens its files, so a
        word that names no program, or a program whose file could not be opened, shows there
        but never ran; a program that ran shows in the log. The shell without arguments reads
        what the paste gives it and traces that in turn (-x), so whatever it ran shows too."""
        return not self.ended and not any(name in BUILTINS and name not in ("trap", "eval")
                                          for name in self.traced()) and \
            all(entry.split(" ")[0] == "sh" for entry in self.log)

    def traced(self):
        """The commands that the shell traced (-x), built-in ones among them."""
        return [line[2:].split(" ")[0] for line in self.printed() if line.startswith("+ ")]

    def ran(self):
        """The built-in commands traced and the programs that ran (the trace names a program
        that is then not found, or whose files cannot be opened, as well)."""
        return [name for name in self.traced() if name in BUILTINS] + \
            [entry.split(" ")[0] for entry in self.log]

    def remove(self):
        shutil.rmtree(self.folder, ignore_errors=True)


def feed_all(run, master, slave, paste, process, deadline):
    """The paste as fast as the reader takes it: nothing is lost."""
    position = 0
    while position < len(paste) and time.monotonic() < deadline:
        try:
            position += os.write(master, paste[position:position + 1024])
        except BlockingIOError:
            if process.poll() is not None:
                return
            time.sleep(0.001)


class Outcome:
    """What a run did: `state` (new whole, old kept, other), its last line, whether that line
    is true, whether the shell said nothing where nothing ran (`silent`: a syntax error, say),
    and the commands it ran that the paste does not name."""

    def __init__(self, run, old, new, named, backup=None):
        after, before = run.after, run.before
        last = run.last_line()
        ran = run.ran()
        unnamed = [name for name in ran
                   if name not in named and (name in BUILTINS or name in COMMANDS)]
        self.silent = False
        # Files that the paste left or changed besides the Makefile and its Makefile.old.
        self.stray = sorted(name for name in set(after) | set(before)
                            if name not in ("Makefile", "Makefile.old") and
                            after.get(name) != before.get(name))
        replaced = after.get("Makefile") == new and after.get("Makefile.old") == old and \
            before.get("Makefile.old") is None
        kept = after.get("Makefile") == before.get("Makefile") and \
            after.get("Makefile.old") == before.get("Makefile.old")
        if replaced:
            self.state, truth = "new whole", last == REPLACED
        elif kept:
            self.state = "old kept"
            if backup is not None and last == IN_THE_WAY:
                truth = True
            elif last.startswith(DAMAGED) or last.startswith(NOT_THIS) or last == TOO_LARGE:
                truth = True
            else:
                # No line of the paste's: where nothing ran, the shell's own (a syntax error,
                # a word that names no command) may stand last.
                truth = run.waits()
                self.silent = not truth and not run.log and not any(
                    name in BUILTINS or name in COMMANDS for name in ran)
                last = WAITS if truth else last
        else:
            self.state, truth = "other", False
        self.hung = run.hung
        self.last = last
        self.true = truth
        self.unnamed = unnamed
        self.bad = self.state == "other" or not truth or bool(unnamed) or run.hung or \
            bool(self.stray)

    def fails(self, kinds):
        """Whether the run shows one of `kinds`: damaged (the Makefile), unnamed (a command
        the paste does not name), false (a last line), stray (a file left), hung."""
        return any((kind == "damaged" and self.state == "other") or
                   (kind == "unnamed" and self.unnamed) or
                   (kind == "false" and not self.true) or
                   (kind == "stray" and self.stray) or (kind == "hung" and self.hung)
                   for kind in kinds)

    def describe(self):
        return "%s; last line %r (%s)%s%s%s" % (
            self.state, self.last,
            "true" if self.true else "none, nothing ran" if self.silent else "FALSE",
            "; ran " + " ".join(self.unnamed) if self.unnamed else "",
            "; left " + " ".join(self.stray) if self.stray else "",
            "; hung" if self.hung else "")


COMMANDS = commands_of_2_11bsd()


def named_by(paste):
    """The commands that a paste names: those of its code and of the scripts it carries."""
    words = set(re.findall(r"[A-Za-z_][A-Za-z0-9_]*", paste.decode("latin-1")))
    return {name for name in REAL if name in words} | ({"eval", "trap", "exec"} & words)


def one(args, paste, old, new, backup=None):
    run = Run(args.shell, args.standins, paste, old, backup, args.timeout)
    outcome = Outcome(run, old, new, args.named, backup)
    run.remove()
    return outcome


KINDS = ("lost", "doubled", "changed", "two lost")


def damages(paste, seed, pairs, changes, kinds=KINDS, sample=0):
    """Every single lost and doubled character, every change of `changes` (or `sample` of
    them, drawn with `seed`), and `pairs` pairs of lost ones drawn with `seed`, of the `kinds`
    asked for."""
    code = code_positions(paste)
    changed = [(i, c) for i in range(len(paste) if "changed" in kinds and pairs >= 0 else 0)
               for c in CHANGES[changes][i in code] if c != paste[i]]
    if 0 < sample < len(changed):
        changed = sorted(random.Random(seed).sample(changed, sample))
    for i in range(len(paste) if pairs >= 0 else 0):
        if "lost" in kinds:
            yield "lost", (i,), paste[:i] + paste[i + 1:]
        if "doubled" in kinds:
            yield "doubled", (i,), paste[:i + 1] + paste[i:]
    for i, c in changed:
        yield "changed", (i, chr(c)), paste[:i] + bytes([c]) + paste[i + 1:]
    if "two lost" not in kinds:
        return
    generator = random.Random(seed)
    for _ in range(abs(pairs)):
        i, j = sorted(generator.sample(range(len(paste)), 2))
        yield "two lost", (i, j), paste[:i] + paste[i + 1:j] + paste[j + 1:]


# The changes tried at a position of the here-document's text and at one of the code. Every
# character is every printable one, tab and line end; "some" are those that mean something to
# the shell or to ed, and a letter. Every change in the text the sum finds (each step of it is
# one-to-one), so a few there show it.
EVERY = [9, 10] + list(range(32, 127))
SOME = [ord(c) for c in "\t\n ;&|<>'\"`$#(){}*?[]=\\!-/.a1"]
CHANGES = {"every": (EVERY, EVERY), "code": (SOME[:5], EVERY), "some": ([], SOME),
           "none": ([], [])}


def code_positions(paste):
    """The positions of the lines that the shell reads as code: all but the "##" lines of the
    text (the "##" lines right after the first line guard it, and are code too)."""
    positions, start, guards = set(), 0, True
    for number, line in enumerate(paste.split(b"\n")):
        guards = guards and (number == 0 or line.startswith(b"##"))
        if guards or not line.startswith(b"##"):
            positions.update(range(start, start + len(line) + 1))
        start += len(line) + 1
    return positions


def workers():
    """How many runs at once by default: one for each processor that this process may use."""
    return len(os.sched_getaffinity(0))


WORKER = {}


def start_worker(function, limit):
    WORKER.update(function=function, limit=limit)
    # SIGALRM ends a worker that hangs, and the pool then fails instead of waiting for it;
    # SIGTERM is how the pool ends the other workers.
    for number in (signal.SIGALRM, signal.SIGTERM):
        signal.signal(number, end_worker)


def end_worker(number, _):
    """Ends the worker, and first the session of its run: a shell in a loop, say, would
    outlive it."""
    for shell in children(os.getpid()):
        try:
            os.killpg(shell, signal.SIGKILL)
        except OSError:
            pass
    os._exit(128 + number)


def in_worker(item):
    signal.alarm(WORKER["limit"])
    try:
        return WORKER["function"](item)
    finally:
        signal.alarm(0)


class Processes:
    """Runs in worker processes, in the shape of concurrent.futures' pools: runs are Python
    work, and threads would share one interpreter. map() forks `jobs` workers, so the function
    and what it reads are theirs from the start; only the items and the results are pickled.
    A worker that dies, or that takes more than `limit` seconds over one item and is ended for
    it, ends the whole with an error."""

    def __init__(self, jobs, limit=120):
        self.jobs, self.limit = jobs, limit

    def __enter__(self):
        return self

    def __exit__(self, *_):
        return False

    def map(self, function, items):
        """The list of `function(item)` for every one of `items`, in their order."""
        items = list(items)
        context = multiprocessing.get_context("fork")
        with concurrent.futures.ProcessPoolExecutor(
                max(1, min(self.jobs, len(items))), mp_context=context,
                initializer=start_worker, initargs=(function, self.limit)) as pool:
            try:
                return list(pool.map(in_worker, items))
            except concurrent.futures.process.BrokenProcessPool as error:
                raise RuntimeError("a worker process of the runs died, or took over %d s over "
                                   "one run and was ended" % self.limit) from error


def sweep(args):
    paste, old, new = (open(path, "rb").read() for path in (args.paste, args.old, args.new))
    args.named = named_by(paste)
    table, bad = {}, []
    jobs = list(damages(paste, args.seed, args.pairs, args.changes,
                        getattr(args, "kinds", KINDS), getattr(args, "sample", 0)))
    with Processes(args.jobs) as pool:
        for (kind, where, _), outcome in zip(jobs, pool.map(
                lambda job: one(args, job[2], old, new), jobs)):
            row = table.setdefault(kind, {})
            key = (outcome.state, outcome.true, outcome.silent, bool(outcome.unnamed),
                   bool(outcome.stray))
            row[key] = row.get(key, 0) + 1
            if outcome.fails(args.fail_on):
                bad.append("%s at %s: %s" % (kind, where, outcome.describe()))
    print_table(args.paste, len(paste), table)
    for line in bad[:args.show]:
        print(line)
    if bad:
        print("%d bad runs" % len(bad))
    return 1 if bad and not args.report_only else 0


def print_table(name, length, table):
    print("%s (%d bytes)" % (name, length))
    print("| damage | runs | new whole, true line | old kept, true line | old kept, no line, "
          "nothing ran | false last line | Makefile damaged, or Makefile.old left | a file left | "
          "ran an unnamed command |")
    print("|---|---|---|---|---|---|---|---|---|")
    for kind, row in table.items():
        count = lambda test: sum(n for key, n in row.items() if test(*key))
        print("| %s | %d | %d | %d | %d | %d | %d | %d | %d |" % (
            kind, sum(row.values()),
            count(lambda state, true, silent, unnamed, stray: state == "new whole" and true),
            count(lambda state, true, silent, unnamed, stray: state == "old kept" and true),
            count(lambda state, true, silent, unnamed, stray: silent),
            count(lambda state, true, silent, unnamed, stray: state != "other" and not true and
                  not silent),
            count(lambda state, true, silent, unnamed, stray: state == "other"),
            count(lambda state, true, silent, unnamed, stray: stray),
            count(lambda state, true, silent, unnamed, stray: unnamed)))


def run_one(args):
    paste, old, new = (open(path, "rb").read() for path in (args.paste, args.old, args.new))
    args.named = named_by(paste)
    backup = open(args.backup, "rb").read() if args.backup else None
    run = Run(args.shell, args.standins, paste, old, backup, args.timeout)
    outcome = Outcome(run, old, new, args.named, backup)
    print(outcome.describe())
    if args.verbose:
        print("--- printed\n" + run.out + "--- log\n" + "\n".join(run.log))
    run.remove()
    return 1 if outcome.bad and not args.report_only else 0


def add_jobs(parser):
    parser.add_argument("--jobs", type=int, default=workers(),
                        help="runs at once, each in a process of its own (default: %d, one "
                        "for each processor)" % workers())


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--bsd", required=True, help="the folder of 2.11BSD's sh, ed and sum")
    parser.add_argument("--timeout", type=float, default=20.0)
    commands = parser.add_subparsers(dest="command", required=True)
    for name, function in (("sweep", sweep), ("run", run_one), ("pace", None)):
        sub = commands.add_parser(name)
        sub.set_defaults(function=function)
        sub.add_argument("paste")
        sub.add_argument("old", help="the Makefile in the folder before the paste")
        sub.add_argument("new", help="the Makefile that the paste should write")
        sub.add_argument("--report-only", action="store_true",
                         help="print what happened, but do not fail on a bad run")
        if name == "sweep":
            sub.add_argument("--fail-on", type=lambda text: text.split(","),
                             default=["damaged", "unnamed", "false", "stray", "hung"],
                             help="what makes a run bad (default: "
                             "damaged,unnamed,false,stray,hung)")
            sub.add_argument("--pairs", type=int, default=300,
                             help="pairs of lost characters; a negative number: only the pairs")
            sub.add_argument("--seed", type=int, default=30)
            sub.add_argument("--sample", type=int, default=0,
                             help="changed characters: only this many, drawn with the seed")
            sub.add_argument("--kinds", type=lambda text: text.split(","), default=list(KINDS),
                             help="the damages to sweep (default: lost,doubled,changed,"
                             "two lost)")
            add_jobs(sub)
            sub.add_argument("--show", type=int, default=20, help="bad runs to print")
            sub.add_argument("--changes", choices=sorted(CHANGES), default="code",
                             help="every: every character at every position; code: every "
                             "one in the code, a few in the text; some: those that mean "
                             "something to the shell, in the code only; none")
        if name == "pace":
            import pacing
            pacing.add_options(sub)
            sub.set_defaults(function=pacing.pace)
        if name == "run":
            sub.add_argument("--backup", help="a Makefile.old in the folder before the paste")
            sub.add_argument("-v", "--verbose", action="store_true")
    args = parser.parse_args(argv)
    args.shell = os.path.join(args.bsd, "sh")
    args.standins = make_standins(tempfile.mkdtemp(prefix="ovlstandins-"), args.bsd)
    try:
        return args.function(args)
    finally:
        shutil.rmtree(args.standins, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
