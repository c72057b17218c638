"""A solver host for window tests that need a run still going when they act.

It runs the real host (the program named after the interpreter's options, as
the application starts it) with the real CP-SAT search, but never reports a
proof: an answer that proves a best above zero waits until the application
asks the search to stop (or goes away), and then reads as what a search
stopped before its proof reports, a feasible best. On any machine the run
therefore goes on until the test stops it, however quickly the search would
have closed the week by itself. A pass whose best is zero (nothing to
improve) ends at once, as the real host ends it, so that the next pass
starts, but its answer reads as feasible too: a stop that comes before the
next pass has a solution keeps that pass's roster, which must read as a
stopped run's does however long the next pass takes to its first solution.

Started as `python -I unproven_solver_host.py -I <host program>`.
"""

import importlib.util
import os
import sys
import threading

host_path = sys.argv[-1]
spec = importlib.util.spec_from_file_location("solver_host", host_path)
host = importlib.util.module_from_spec(spec)
spec.loader.exec_module(host)

stopped = threading.Event()


def watch_stops(wrapper, stop_requested):
    while True:
        try:
            chunk = os.read(host.STOPS, 64)
        except OSError:
            chunk = b""
        stopped.set()
        stop_requested.set()
        wrapper.stop_search()
        if not chunk:
            return


def proven_best(text):
    """The best an answer proves, or None when it proves none."""
    lines = text.decode().splitlines()
    if "status: OPTIMAL" not in lines:
        return None
    values = [float(line.split(": ", 1)[1]) for line in lines if line.startswith("objective_value: ")]
    return values[0] if values else 0.0


real_send = host.Answers.send


def send(self, kind, text):
    best = proven_best(text) if kind == b"R" else None
    if best is not None:
        if best > 0:
            stopped.wait()
        text = text.replace(b"status: OPTIMAL", b"status: FEASIBLE", 1)
    return real_send(self, kind, text)


host.watch_stops = watch_stops
host.Answers.send = send

if __name__ == "__main__":
    sys.exit(host.main())
