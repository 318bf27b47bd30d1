"""A paste at the speed of a real line, behind a model of 2.11BSD's terminal driver.

The model, in character times of the line (one character every time unit, and a pause of
PAUSE units after every line end, the terminal's pacing):
- the driver keeps the characters that no program has read; one that arrives while 255 wait
  is dropped (sys/sys/tty.c: rawq and canq together against TTYHOG);
- the program that reads the terminal takes one line at a time, and needs a time for each
  (the shell reads a character per system call; cat a line);
- after some lines the shell runs programs, and reads nothing until they end; which programs
  run after which line comes from a real run of the paste in 2.11BSD's sh, fed one line at a
  time. A program takes its start and, for those that read a file as large as the Makefile
  (ed, sum, cmp, sh), that file; each such time varies by up to 30% from run to run (seeded).
The characters that get through are then pasted into 2.11BSD's sh as they are, and the run
is classified as pastesim does.

The times are those of a PDP-11/44 under 2.11BSD, by estimate: fork and exec 0.15 s, 40 us a
byte for a program that reads a file, 80 us a character for the shell's read, 0.5 ms a line
for cat.
"""

import os
import random
import time

import pastesim

START = 0.15
PER_BYTE = 40e-6
SHELL_PER_CHARACTER = 80e-6
SHELL_PER_LINE = 0.5e-3
CAT_PER_LINE = 0.5e-3
READ_FILES = {"ed", "sum", "cmp", "sh"}
HOG = 255


def add_options(parser):
    parser.add_argument("--plain", required=True, help="the plain paste (cat >Makefile)")
    parser.add_argument("--bauds", default="2400,9600,19200,38400")
    parser.add_argument("--pauses", default="0,2,5,10,20,50,100,200,500,1000,2000")
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--seed", type=int, default=30)
    parser.add_argument("--require", action="store_true",
                        help="fail where the paste arrives whole less often than plain")
    pastesim.add_jobs(parser)


def lockstep(programs_after):
    """A feed of one line at a time, noting what ran after each line."""

    def feed(run, master, slave, paste, process, deadline):
        for line in paste.split(b"\n")[:-1]:
            seen = len(run.logged())
            os.write(master, line + b"\n")
            if not run.settle(slave, process, deadline):
                break
            programs_after.append([entry.split(" ")[0] for entry in run.logged()[seen:]])

    return feed


def schedule_of(args, paste, old, new):
    programs = []
    run = pastesim.Run(args.shell, args.standins, paste, old, None, args.timeout,
                       feed=lockstep(programs))
    run.remove()
    return programs


def delivered(paste, pause, cps, busy_after, reader, generator):
    """The characters of `paste` that get through the driver, with the reader and the
    programs as the model says: `reader(n, length)` is the time that the reader needs for its
    n-th line, `busy_after[n]` the programs that run after it."""
    arrivals, t = [], 0.0
    for c in paste:
        arrivals.append((t, c))
        t += 1 + (pause if c == NEWLINE else 0)
    queue, through, free_at, taken, index = [], bytearray(), 0.0, 0, 0
    while True:
        # The reader takes the next whole line once it is free and the line is there, before
        # the characters that arrive after that.
        end = next((n + 1 for n, (_, c) in enumerate(queue) if c == NEWLINE), 0)
        if end:
            start = max(free_at, queue[end - 1][0])
            if index == len(arrivals) or start <= arrivals[index][0]:
                del queue[:end]
                programs = busy_after[taken] if taken < len(busy_after) else []
                free_at = start + reader(taken, end) + sum(
                    (START + (PER_BYTE * len(paste) if name in READ_FILES else 0)) *
                    generator.uniform(0.7, 1.3) for name in programs) * cps
                taken += 1
                continue
        if index == len(arrivals):
            return bytes(through)
        at, c = arrivals[index]
        index += 1
        if len(queue) < HOG:
            queue.append((at, c))
            through.append(c)


NEWLINE = ord("\n")


def shell_reader(cps):
    return lambda n, length: (SHELL_PER_CHARACTER * length + SHELL_PER_LINE) * cps


def plain_reader(cps):
    """The shell reads "cat >Makefile", cat every line after it."""
    return lambda n, length: shell_reader(cps)(n, length) if n == 0 else CAT_PER_LINE * cps


def classify_plain(args, text, old, new):
    run = pastesim.Run(args.shell, args.standins, text, old, None, args.timeout)
    makefile = run.after.get("Makefile")
    run.remove()
    return "new whole" if makefile == new else "old kept" if makefile == old else "other"


def judge(args, job, plain, paste, old, new):
    """What one text that got through did, for the plain paste or the form: its state,
    whether its last line is false, and whether it ran a command that the paste does not
    name."""
    is_plain, text = job
    if text == (plain if is_plain else paste):
        return "new whole", False, False
    if is_plain:
        return classify_plain(args, text, old, new), False, False
    run = pastesim.Run(args.shell, args.standins, text, old, None, args.timeout)
    outcome = pastesim.Outcome(run, old, new, args.named)
    run.remove()
    return outcome.state, not outcome.true, bool(outcome.unnamed)


def pace(args):
    paste, old, new = (open(path, "rb").read() for path in (args.paste, args.old, args.new))
    plain = open(args.plain, "rb").read()
    if not plain.endswith(b"\x04"):
        plain += b"\x04\n"  # the Ctrl-D that ends cat's input, typed after the paste
    args.named = pastesim.named_by(paste)
    form_schedule = schedule_of(args, paste, old, new)
    # cat is the reader from its second line on: the shell reads only the first.
    plain_schedule = [["cat"]]
    worse = []
    print("| baud | pause | plain: whole/kept/other | form: whole/kept/other, false lines, "
          "unnamed commands |")
    print("|---|---|---|---|")
    for baud in (int(word) for word in args.bauds.split(",")):
        cps = baud / 10
        needed = {}
        for pause in (float(word) for word in args.pauses.split(",")):
            generator = random.Random(args.seed)
            plain_counts, form_counts, false_lines, unnamed = {}, {}, 0, 0
            jobs = []
            for _ in range(args.runs):
                jobs.append((True, delivered(plain, pause, cps, [["cat"]], plain_reader(cps),
                                             generator)))
                jobs.append((False, delivered(paste, pause, cps, form_schedule,
                                              shell_reader(cps), generator)))
            judged = pastesim.Processes(args.jobs).map(
                lambda job: judge(args, job, plain, paste, old, new), jobs)
            for (is_plain, _), (state, false_line, ran_unnamed) in zip(jobs, judged):
                tally = plain_counts if is_plain else form_counts
                tally[state] = tally.get(state, 0) + 1
                false_lines += false_line
                unnamed += ran_unnamed
            counts = lambda c: "%d/%d/%d" % (c.get("new whole", 0), c.get("old kept", 0),
                                             c.get("other", 0))
            print("| %d | %g | %s | %s, %d, %d |" % (baud, pause, counts(plain_counts),
                                                     counts(form_counts), false_lines, unnamed))
            for name, c in (("plain", plain_counts), ("form", form_counts)):
                if c.get("new whole", 0) == args.runs and name not in needed:
                    needed[name] = pause
            if plain_counts.get("new whole", 0) > form_counts.get("new whole", 0) or \
                    false_lines or unnamed or form_counts.get("other", 0):
                worse.append((baud, pause))
            if len(needed) == 2:
                break
        print("| %d | needs | %s | %s |" % (baud, needed.get("plain", "more"),
                                            needed.get("form", "more")))
    if worse:
        print("worse than plain, or a false line, at (baud, pause): %s" % worse)
    return 1 if worse and args.require else 0
