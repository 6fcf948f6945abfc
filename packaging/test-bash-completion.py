#!/usr/bin/env python3
"""The bash completion, as a user meets it: an interactive bash on a terminal
(a pty) with bash-completion loaded types a command line, presses Tab, then
Enter, and the words the command then receives are compared with what was
meant. oskel-wizard is a shell function here that prints its arguments, so
the test sees exactly the words the completion made, file names with blanks,
quotes and escapes included.

Usage: test-bash-completion.py COMPLETION_FILE
"""
import os
import pty
import select
import shutil
import sys
import tempfile
import time

BASH_COMPLETION = "/usr/share/bash-completion/bash_completion"

# Typed before Tab, and the arguments the completed line gives.
CASES = [
    # Only sheets after --fleet; a name with a blank stays one word.
    ("oskel-wizard --fleet ba", ["--fleet", "bay 7.csv"]),
    # An escaped blank already typed.
    ("oskel-wizard --fleet bay\\ 7", ["--fleet", "bay 7.csv"]),
    ("oskel-wizard --answers bay\\ 7.a", ["--answers", "bay 7.answers"]),
    # In double quotes.
    ('oskel-wizard --check "bay 7.a', ["--check", "bay 7.answers"]),
    # A quote in the name, escaped.
    ("oskel-wizard --output it\\'", ["--output", "it's.csv"]),
    # Folders only after --to-fleet.
    ("oskel-wizard --to-fleet my", ["--to-fleet", "my depot/"]),
    # The configuration file the window opens.
    ("oskel-wizard bay\\ 7.an", ["bay 7.answers"]),
    ("oskel-wizard Norvo", ["NorvoEVSEConfig"]),
    # Options.
    ("oskel-wizard --to-f", ["--to-fleet"]),
    ("oskel-wizard --help-a", ["--help-all"]),
]


def read_until(fd, marker, timeout=5.0):
    out = b""
    end = time.time() + timeout
    while marker not in out and time.time() < end:
        ready, _, _ = select.select([fd], [], [], 0.1)
        if ready:
            try:
                chunk = os.read(fd, 4096)
            except OSError:
                break
            if not chunk:
                break
            out += chunk
    return out


def main():
    completion = os.path.abspath(sys.argv[1])
    if not os.path.exists(BASH_COMPLETION):
        print("FAIL: bash-completion is not installed (./test installs it)", file=sys.stderr)
        return 1
    scratch = tempfile.mkdtemp()
    try:
        return run_cases(completion, scratch)
    finally:
        shutil.rmtree(scratch)


def run_cases(completion, scratch):
    for name in ["bay 7.csv", "bay 7.answers", "it's.csv", "NorvoEVSEConfig"]:
        open(os.path.join(scratch, name), "w").close()
    os.mkdir(os.path.join(scratch, "my depot"))

    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": scratch, "TERM": "dumb",
           "INPUTRC": "/dev/null", "LANG": "C.UTF-8"}
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(scratch)
        os.execvpe("bash", ["bash", "--norc", "--noprofile", "-i"], env)
    setup = (f"PS1='READY> '; . {BASH_COMPLETION}; . '{completion}'; "
             "oskel-wizard() { printf 'ARGS'; printf '<%s>' \"$@\"; printf 'END\\n'; }\n")
    os.write(fd, setup.encode())
    read_until(fd, b"READY> ")
    read_until(fd, b"READY> ", 1.0)

    status = 0
    for typed, expected in CASES:
        os.write(fd, typed.encode() + b"\t")
        time.sleep(0.3)
        os.write(fd, b"\n")
        out = read_until(fd, b"END").decode(errors="replace")
        got = None
        if "ARGS" in out and "END" in out:
            inner = out[out.rindex("ARGS") + 4:out.rindex("END")]
            got = inner[1:-1].split("><") if inner else []
        if got != expected:
            print(f"FAIL: {typed!r} + Tab gives {got!r}, not {expected!r}", file=sys.stderr)
            status = 1
        else:
            print(f"ok: {typed!r} + Tab gives {got!r}")
        if got is None:  # a quote left open, or the line still in the editor
            os.write(fd, b"\x03")
        read_until(fd, b"READY> ")
    os.write(fd, b"exit\n")
    os.waitpid(pid, 0)
    if status == 0:
        print("PASS: the bash completion completes files, folders and options as typed")
    return status


if __name__ == "__main__":
    sys.exit(main())
