"""Quorvel's solver host: runs one CP-SAT solve for the application.

The application builds the model; this program only hands it to the ortools
wheel's SolveWrapper and reports back. It inherits three descriptors:

  3  requests: a parameter frame, then a model frame ('S' to stream every
     solution, 'Q' to send only the result), then end of stream
  4  answers: one empty 'B' frame as the search begins (the application
     counts the time limit from it), one 'I' frame per intermediate
     solution, then one 'R' frame with the final response
  5  stops: every byte asks the search to stop; end of stream (the
     application has gone) stops it too

A frame is a kind byte, the payload length as an unsigned 64-bit
little-endian number, and the payload. Messages travel in protobuf text
format, the only form the wrapper reads and writes. The search log, when
switched on, goes to standard output, never to the answer pipe.
"""

import os
import struct
import sys
import threading

from ortools.sat.python import cp_model_helper

REQUESTS, ANSWERS, STOPS = 3, 4, 5
HEADER = struct.Struct("<cQ")
MALFORMED_REQUEST = 3


def read_exactly(fd, size):
    buffer = bytearray(size)
    view = memoryview(buffer)
    filled = 0
    while filled < size:
        got = os.readv(fd, [view[filled:]])
        if got == 0:
            return None
        filled += got
    return buffer


def read_frame(fd):
    header = read_exactly(fd, HEADER.size)
    if header is None:
        return None
    kind, length = HEADER.unpack(header)
    payload = read_exactly(fd, length)
    return None if payload is None else (kind, payload)


class Answers:
    """Frames to the application; callbacks and the main thread share it."""

    def __init__(self, fd):
        self.fd = fd
        self.lock = threading.Lock()
        self.broken = False

    def send(self, kind, text):
        data = HEADER.pack(kind, len(text)) + text
        with self.lock:
            if self.broken:
                return False
            view = memoryview(data)
            try:
                while view:
                    view = view[os.write(self.fd, view):]
            except OSError:
                self.broken = True  # the application has gone
                return False
            return True


class Forwarder(cp_model_helper.SolutionCallback):
    def __init__(self, answers):
        super().__init__()
        self.answers = answers

    def OnSolutionCallback(self):
        if not self.answers.send(b"I", str(self.Response()).encode()):
            self.StopSearch()


def watch_stops(wrapper, stop_requested):
    while True:
        try:
            chunk = os.read(STOPS, 64)
        except OSError:
            chunk = b""
        stop_requested.set()
        wrapper.stop_search()
        if not chunk:
            return


def parsed(message, payload, what):
    if not message.parse_text_format(payload.decode()):
        print(f"solver host: the {what} did not parse", file=sys.stderr)
        sys.exit(MALFORMED_REQUEST)
    return message


def main():
    wrapper = cp_model_helper.SolveWrapper()
    stop_requested = threading.Event()
    threading.Thread(target=watch_stops, args=(wrapper, stop_requested), daemon=True).start()

    parameter_frame = read_frame(REQUESTS)
    model_frame = read_frame(REQUESTS)
    if parameter_frame is None or model_frame is None:
        return 0  # the session ended before it solved
    (parameter_kind, parameter_text), (model_kind, model_text) = parameter_frame, model_frame
    if parameter_kind != b"P" or model_kind not in (b"S", b"Q"):
        print("solver host: unexpected request frames", file=sys.stderr)
        return MALFORMED_REQUEST
    parameters = parsed(cp_model_helper.SatParameters(), parameter_text, "parameters")
    model = parsed(cp_model_helper.CpModelProto(), model_text, "model")
    del parameter_frame, model_frame, model_text  # the text can be large

    answers = Answers(ANSWERS)
    wrapper.set_parameters(parameters)
    if model_kind == b"S":
        forwarder = Forwarder(answers)
        wrapper.add_solution_callback(forwarder)
    # The wrapper keeps a stop made before its search starts; asking again
    # here covers a stop that raced the wrapper's set-up.
    if stop_requested.is_set():
        wrapper.stop_search()
    answers.send(b"B", b"")
    response = wrapper.solve(model)
    answers.send(b"R", str(response).encode())
    return 0


if __name__ == "__main__":
    sys.exit(main())
