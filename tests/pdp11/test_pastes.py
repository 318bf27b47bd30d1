#!/usr/bin/env python3
"""The paste forms in 2.11BSD's sh, ed and sum, behind a pseudo-terminal.

OVLPACK_BSD_DIR holds the three (port/build.sh), OVLPACK_CLI is ovlpack-cli, and
OVLPACK_EXAMPLES_DIR the example kernel.
"""

import argparse
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import pacing  # noqa: E402
import pastesim  # noqa: E402

BSD = os.environ.get("OVLPACK_BSD_DIR", "")
CLI = os.environ.get("OVLPACK_CLI", "")
EXAMPLES = os.environ.get("OVLPACK_EXAMPLES_DIR", os.path.join(HERE, "..", "..", "examples"))


def generate(makefile, listing, form=None):
    option = [] if form is None else ["--paste=" + form] if form != "plain" else ["--paste"]
    return subprocess.run([CLI] + option + [makefile, listing], check=True,
                          capture_output=True).stdout


def settings():
    args = argparse.Namespace(shell=os.path.join(BSD, "sh"), timeout=20.0,
                              jobs=pastesim.workers())
    args.standins = pastesim.make_standins(tempfile.mkdtemp(prefix="ovlstandins-"), BSD)
    return args


def runs(pid, program):
    try:
        return os.readlink("/proc/%d/exe" % pid) == program
    except OSError:
        return False


class Kernel:
    def __init__(self, folder):
        self.makefile = os.path.join(folder, "Makefile")
        self.listing = os.path.join(folder, "size.txt")
        self.old = open(self.makefile, "rb").read()
        self.new = generate(self.makefile, self.listing)
        self.forms = {form: generate(self.makefile, self.listing, form)
                      for form in ("plain", "checked", "changes")}


class PasteTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.args = settings()
        cls.example = Kernel(EXAMPLES)
        cls.small = Kernel(os.path.join(HERE, "small"))

    def outcome(self, paste, old, new, backup=None):
        run = pastesim.Run(self.args.shell, self.args.standins, paste, old, backup)
        outcome = pastesim.Outcome(run, old, new, pastesim.named_by(paste), backup)
        run.remove()
        return outcome

    def test_forms_end_in_a_true_line(self):
        example = self.example
        blanks_there = example.old.replace(b"OPTS=\t", b"OPTS=\t \t")
        other_object = example.old.replace(b"kern_sig2.o", b"kern_sig3.o")
        one_more_line = b"# a comment of the PDP-11's own\n" + example.old
        cases = [
            # form, the Makefile there, a Makefile.old there, the state, the last line
            ("checked", example.old, None, "new whole", pastesim.REPLACED),
            ("changes", example.old, None, "new whole", pastesim.REPLACED),
            ("checked", example.old, b"older\n", "old kept", pastesim.IN_THE_WAY),
            ("changes", example.old, b"older\n", "old kept", pastesim.IN_THE_WAY),
            ("changes", other_object, None, "old kept", pastesim.NOT_THIS),
            ("changes", one_more_line, None, "old kept", pastesim.NOT_THIS),
            ("changes", b"all:\n\techo no groups here\n", None, "old kept",
             pastesim.NOT_THIS),
            ("changes", b"", None, "old kept", pastesim.NOT_THIS),
        ]
        for form, there, backup, state, last in cases:
            with self.subTest(form=form, there=there[:40], backup=backup):
                outcome = self.outcome(example.forms[form], there,
                                       example.new if there == example.old else there, backup)
                self.assertEqual(outcome.state, state, outcome.describe())
                self.assertTrue(outcome.last.startswith(last), outcome.describe())
                self.assertFalse(outcome.unnamed, outcome.describe())
        # The blanks of the Makefile there stay; only its group section changes.
        outcome = self.outcome(example.forms["changes"], blanks_there,
                               example.new.replace(b"OPTS=\t", b"OPTS=\t \t"))
        self.assertTrue(outcome.last.startswith(pastesim.REPLACED), outcome.describe())

    def test_cut_short_the_shell_waits_and_nothing_ran(self):
        for form in ("checked", "changes"):
            paste = self.example.forms[form]
            for length in (5, len(paste) // 2, len(paste) - 5):
                with self.subTest(form=form, length=length):
                    outcome = self.outcome(paste[:length], self.example.old, self.example.new)
                    self.assertEqual((outcome.state, outcome.last, outcome.true),
                                     ("old kept", pastesim.WAITS, True), outcome.describe())

    def test_lost_and_doubled_characters_end_true_and_leave_nothing(self):
        # Every lost and doubled character of the small kernel's forms: the Makefile is whole
        # or as it was, the last line is true, no file is left behind and no command runs that
        # the paste does not name. For a seeded sample of pairs of lost characters the
        # Makefile is whole or as it was, no file is left behind and no command runs that the
        # paste does not name; the last line may be the damaged line with a character of its
        # own lost. (The sweep of record, with every changed character, is `cmake --build
        # build --target pdp11-sweep`.)
        every = ["damaged", "unnamed", "false", "stray", "hung"]
        for form in ("checked", "changes"):
            for pairs, fail_on in ((0, every),
                                  (-300, ["damaged", "unnamed", "stray", "hung"])):
                with self.subTest(form=form, pairs=pairs), \
                        tempfile.TemporaryDirectory() as folder:
                    paths = []
                    for name, text in (("paste", self.small.forms[form]),
                                       ("old", self.small.old), ("new", self.small.new)):
                        paths.append(os.path.join(folder, name))
                        open(paths[-1], "wb").write(text)
                    args = self.args
                    args.paste, args.old, args.new = paths
                    args.seed, args.pairs, args.changes = 30, pairs, "none"
                    args.fail_on = fail_on
                    args.show, args.report_only = 20, False
                    self.assertEqual(pastesim.sweep(args), 0)

    def test_changed_characters_end_true_and_run_nothing_unnamed(self):
        # A seeded sample of the characters that mean something to the shell put into the code
        # of the small kernel's forms: the Makefile is whole or as it was, the last line is
        # true, no file is left behind and no command runs that the paste does not name. The
        # first line is left out, as the sweep of record shows it: the shell at the prompt
        # reads it before any of the paste's code (`sh` next to `sa` and `su`, a file `h` for
        # `>h`, a shell left in the background for `&`).
        for form in ("checked", "changes"):
            paste = self.small.forms[form]
            first = paste.index(b"\n") + 1
            jobs = [job for job in pastesim.damages(paste, 30, 0, "some", ("changed",), 0)
                    if job[1][0] >= first]
            jobs = random.Random(30).sample(jobs, 2500)
            with self.subTest(form=form), pastesim.Processes(self.args.jobs) as pool:
                bad = []
                for (_, (where, char), _), outcome in zip(jobs, pool.map(
                        lambda job: self.outcome(job[2], self.small.old, self.small.new), jobs)):
                    if outcome.bad:
                        bad.append("%r at %d: %s" % (char, where, outcome.describe()))
                self.assertEqual(bad, [])

    def test_a_worker_that_dies_or_hangs_ends_the_runs(self):
        # The runs are done in worker processes: one that dies, or hangs past its limit, fails
        # the whole at once instead of holding up the suite, and a hung run's session (here a
        # shell in a loop, which never waits for the terminal) ends with its worker. The shell
        # is a copy of its own, to tell it from those of other runs.
        folder = tempfile.mkdtemp(prefix="ovlworker-")
        self.addCleanup(shutil.rmtree, folder)
        shell = shutil.copy(self.args.shell, folder)
        cases = [
            ("dies", lambda n: os._exit(1) if n == 3 else n),
            ("hangs", lambda n: pastesim.Run(shell, self.args.standins,
                                             b"while :; do :; done\n", b"", timeout=60)
             if n == 3 else n),
        ]
        for name, function in cases:
            with self.subTest(name):
                started = time.monotonic()
                with self.assertRaisesRegex(RuntimeError, "worker process"):
                    pastesim.Processes(4, limit=2).map(function, range(8))
                self.assertLess(time.monotonic() - started, 20)
                time.sleep(0.2)
                self.assertEqual([pid for pid in os.listdir("/proc") if pid.isdigit() and
                                  runs(int(pid), shell)], [])

    def test_forms_arrive_whole_where_plain_does(self):
        for form in ("checked", "changes"):
            with self.subTest(form=form), tempfile.TemporaryDirectory() as folder:
                paths = []
                for name, text in (("paste", self.example.forms[form]),
                                   ("old", self.example.old), ("new", self.example.new),
                                   ("plain", self.example.forms["plain"])):
                    paths.append(os.path.join(folder, name))
                    open(paths[-1], "wb").write(text)
                args = self.args
                args.paste, args.old, args.new, args.plain = paths
                args.bauds, args.pauses, args.runs, args.seed = "9600,38400", "0,20,200", 4, 30
                args.require = True
                self.assertEqual(pacing.pace(args), 0)


if __name__ == "__main__":
    if not BSD or not CLI:
        sys.exit("set OVLPACK_BSD_DIR and OVLPACK_CLI")
    unittest.main()
