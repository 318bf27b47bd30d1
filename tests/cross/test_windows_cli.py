#!/usr/bin/env python3
"""ovlpack-cli.exe, the batch command built for Windows, where Windows differs: names in
UTF-16, standard streams that carry bytes, and --output replacing a file.

OVLPACK_CLI is the program, OVLPACK_EMULATOR what runs it (wine), OVLPACK_RECORDS the frozen
outputs of the Linux build, whose bytes the program must print, and OVLPACK_HOST_CLI, where
set, the Linux build's ovlpack-cli.
"""

import os
import re
import select
import subprocess
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
CLI = os.environ.get("OVLPACK_CLI", "")
EMULATOR = [os.environ["OVLPACK_EMULATOR"]] if os.environ.get("OVLPACK_EMULATOR") else []
RECORDS = os.environ.get("OVLPACK_RECORDS",
                         os.path.join(ROOT, "src", "testsupport", "frozen-outputs"))
EXAMPLES = os.path.join(ROOT, "examples")
# The Linux build's ovlpack-cli, where there is one, for what no record holds.
HOST_CLI = os.environ.get("OVLPACK_HOST_CLI", "")
if not os.path.exists(HOST_CLI):
    HOST_CLI = ""

# Letters outside every 8-bit code page at once: a name that only UTF-16 carries whole.
WIDE = "Kernel ü Ω 日本"


def recorded(name):
    """The exit status, standard output and standard error of a frozen record."""
    with open(os.path.join(RECORDS, name), "rb") as f:
        data = f.read()
    head, rest = data.split(b"\n", 1)
    status = int(head.split()[1])
    parts = []
    for _ in ("stdout", "stderr"):
        size_line, rest = rest.split(b"\n", 1)
        size = int(size_line.split()[1])
        parts.append(rest[:size])
        rest = rest[size + 1:]
    return status, parts[0], parts[1]


def run(arguments, cwd, stdin=None):
    return subprocess.run(EMULATOR + [CLI] + arguments, cwd=cwd, input=stdin,
                          capture_output=True, timeout=120)


def example(name):
    with open(os.path.join(EXAMPLES, name), "rb") as f:
        return f.read()


class WindowsCliTest(unittest.TestCase):
    def setUp(self):
        if not CLI:
            self.skipTest("OVLPACK_CLI is not set")
        self.work = tempfile.TemporaryDirectory(prefix="ovlpack-exe-")
        self.addCleanup(self.work.cleanup)
        self.folder = self.work.name
        self.status, self.makefile, _ = recorded("example-size.makefile")
        self.assertEqual(self.status, 0)

    def put(self, name, data):
        with open(os.path.join(self.folder, name), "wb") as f:
            f.write(data)

    def test_reads_files_named_beyond_the_code_page(self):
        self.put(WIDE + ".mk", example("Makefile"))
        self.put(WIDE + ".size", example("size.txt"))
        proc = run([WIDE + ".mk", WIDE + ".size"], self.folder)
        self.assertEqual((proc.returncode, proc.stdout), (0, self.makefile), proc.stderr)

    def test_names_a_missing_file_in_its_message_as_given(self):
        proc = run([WIDE + ".missing", "size.txt"], self.folder)
        self.assertEqual(proc.returncode, 1)
        self.assertIn((WIDE + ".missing").encode(), proc.stderr)

    def test_standard_input_and_output_carry_bytes(self):
        # CR LF line ends and a line that holds a Ctrl-Z, read from standard input: text mode
        # would take the Ctrl-Z for the end and write CR LF.
        self.put("size.txt", example("size.txt"))
        crlf = example("Makefile").replace(b"\n", b"\r\n") + b"\x1a\n"
        proc = run(["-", "size.txt"], self.folder, stdin=crlf)
        self.assertEqual(proc.returncode, 0, proc.stderr)
        self.assertTrue(proc.stdout.endswith(b"\n\x1a\n"), proc.stdout[-40:])
        self.assertNotIn(b"\r", proc.stdout)
        if HOST_CLI:
            linux = subprocess.run([HOST_CLI, "-", "size.txt"], cwd=self.folder, input=crlf,
                                   capture_output=True, timeout=120)
            self.assertEqual((proc.stdout, proc.stderr), (linux.stdout, linux.stderr))
        proc = run(["-", "size.txt"], self.folder, stdin=example("Makefile"))
        self.assertEqual((proc.returncode, proc.stdout), (0, self.makefile), proc.stderr)

    def test_console_shows_the_utf8_it_is_given(self):
        # On a console (wine makes one of a terminal), in the console's code page 437 the
        # UTF-8 of the name would show as several wrong characters each; so would a character
        # that the C library wrote to the console byte by byte.
        master, slave = os.openpty()
        try:
            proc = subprocess.Popen(EMULATOR + [CLI, WIDE + ".missing", "size.txt"],
                                    cwd=self.folder, stdin=slave, stdout=slave, stderr=slave)
        finally:
            os.close(slave)
        shown = b""
        try:
            while select.select([master], [], [], 60)[0]:
                try:
                    data = os.read(master, 4096)
                except OSError:  # the terminal's other end has closed
                    break
                if not data:
                    break
                shown += data
        finally:
            os.close(master)
            self.assertEqual(proc.wait(timeout=60), 1)
        # What the console draws, without its cursor movements.
        text = re.sub(rb"\x1b\[[0-9;?]*[A-Za-z]", b"", shown).decode("utf-8", "replace")
        self.assertIn(WIDE + ".missing", text.replace("\r", ""))

    def test_output_replaces_the_file_once_written_whole(self):
        self.put("Makefile", example("Makefile"))
        self.put("size.txt", example("size.txt"))
        target = os.path.join(self.folder, WIDE + ".new")
        for old in (None, b"the old text\r\n" * 1000):
            with self.subTest(old=old is not None):
                if old is not None:
                    self.put(WIDE + ".new", old)
                proc = run(["-o", WIDE + ".new", "Makefile", "size.txt"], self.folder)
                self.assertEqual((proc.returncode, proc.stdout), (0, b""), proc.stderr)
                with open(target, "rb") as f:
                    self.assertEqual(f.read(), self.makefile)
                self.assertEqual(sorted(os.listdir(self.folder)),
                                 sorted(["Makefile", "size.txt", WIDE + ".new"]))

    def test_output_into_a_missing_folder_fails_and_writes_nothing(self):
        self.put("Makefile", example("Makefile"))
        self.put("size.txt", example("size.txt"))
        proc = run(["-o", os.path.join("no such folder", "Makefile"), "Makefile", "size.txt"],
                   self.folder)
        self.assertEqual(proc.returncode, 1)
        self.assertIn(b"ovlpack-cli: error: ", proc.stderr)
        self.assertEqual(sorted(os.listdir(self.folder)), ["Makefile", "size.txt"])


if __name__ == "__main__":
    unittest.main()
