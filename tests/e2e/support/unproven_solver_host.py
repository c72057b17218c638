"""A solver host for window tests that need a run still going when they act.

It runs the real host (the program named after the interpreter's options, as
the application starts it) with the real CP-SAT search, but never reports a
proof of a best above zero: such an answer waits until the application asks
the search to stop (or goes away), and then reads as what a search stopped
before its proof reports, a feasible best. On any machine the run therefore
goes on until the test stops it, however quickly the search would have
closed the week by itself. A pass whose best is zero (nothing to improve)
ends as the real host ends it.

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


def proves_a_positive_best(text):
    lines = text.decode().splitlines()
    if "status: OPTIMAL" not in lines:
        return False
    return any(line.startswith("objective_value: ") and float(line.split(": ", 1)[1]) > 0 for line in lines)


real_send = host.Answers.send


def send(self, kind, text):
    if kind == b"R" and proves_a_positive_best(text):
        stopped.wait()
        text = text.replace(b"status: OPTIMAL", b"status: FEASIBLE", 1)
    return real_send(self, kind, text)


host.watch_stops = watch_stops
host.Answers.send = send

if __name__ == "__main__":
    sys.exit(host.main())
