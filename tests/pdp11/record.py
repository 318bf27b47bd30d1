#!/usr/bin/env python3
"""The sweeps and the pacing of record for the example's pastes (a few minutes on 15 cores).

record.py BSD_DIR CLI EXAMPLES_DIR: every lost and doubled character of the checked and the
changes paste, every change of their code by the characters that mean something to the shell,
300 pairs of lost characters, and the pacing against plain `cat >Makefile` at four speeds.
Prints the tables; fails on nothing.
"""

import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


def main(bsd, cli, examples):
    folder = tempfile.mkdtemp(prefix="ovlrecord-")
    makefile, listing = (os.path.join(examples, name) for name in ("Makefile", "size.txt"))
    paths = {}
    for form, option in (("new", []), ("plain", ["--paste"]), ("checked", ["--paste=checked"]),
                         ("changes", ["--paste=changes"])):
        paths[form] = os.path.join(folder, form + ".txt")
        with open(paths[form], "wb") as out:
            out.write(subprocess.run([cli] + option + [makefile, listing], check=True,
                                     capture_output=True).stdout)
    tool = [sys.executable, os.path.join(HERE, "pastesim.py"), "--bsd", bsd]
    for form in ("checked", "changes"):
        subprocess.run(tool + ["sweep", paths[form], makefile, paths["new"], "--changes", "some",
                               "--show", "0", "--report-only"])
        subprocess.run(tool + ["pace", paths[form], makefile, paths["new"], "--plain",
                               paths["plain"], "--report-only"])


if __name__ == "__main__":
    main(*sys.argv[1:4])
