#!/usr/bin/python3
"""run_example.py SIMULATOR COMMAND...: runs an example program against k2260-sim.

Starts the simulator on a free loopback port, runs COMMAND with "{resource}" replaced by its
TCPIP SOCKET resource, and fails unless the example exits 0, prints the frequency it read back,
reports the refused setting and prints the error queue with that error, and unless the
simulator, asked on a connection of its own, holds the frequency the example set.
"""
import re
import select
import socket
import subprocess
import sys

START_TIMEOUT_S = 10
EXAMPLE_TIMEOUT_S = 30
EXPECTED = [
    r"^Frequency: 12345\.678 Hz$",
    r"^SOUR:FREQ 1e12 refused by the instrument, as expected$",
    r"^Error queue:\n  -222,\"Data out of range\"\n  \+?0,\"No error\"$",
]


def start_simulator(program):
    proc = subprocess.Popen([program, "--port", "0"], stdout=subprocess.PIPE, text=True)
    ready, _, _ = select.select([proc.stdout], [], [], START_TIMEOUT_S)
    match = re.fullmatch(r"listening on 127\.0\.0\.1:(\d+)",
                         proc.stdout.readline().strip() if ready else "")
    if not match:
        proc.kill()
        proc.wait()
        raise RuntimeError("the simulator did not report its port")
    return proc, int(match.group(1))


def ask(port, message):
    with socket.create_connection(("127.0.0.1", port), timeout=5) as connection:
        connection.sendall(message.encode() + b"\n")
        reply = b""
        while not reply.endswith(b"\n"):
            chunk = connection.recv(4096)
            if not chunk:
                break
            reply += chunk
        return reply.decode().strip()


def main():
    simulator, command = sys.argv[1], sys.argv[2:]
    proc, port = start_simulator(simulator)
    failures = []
    try:
        resource = f"TCPIP0::127.0.0.1::{port}::SOCKET"
        run = subprocess.run([part.replace("{resource}", resource) for part in command],
                             capture_output=True, text=True, timeout=EXAMPLE_TIMEOUT_S)
        sys.stdout.write(run.stdout)
        sys.stderr.write(run.stderr)
        if run.returncode != 0:
            failures.append(f"the example exited with {run.returncode}")
        for pattern in EXPECTED:
            if not re.search(pattern, run.stdout, re.MULTILINE):
                failures.append(f"no output matching {pattern!r}")
        held = float(ask(port, "SOUR:FREQ?"))
        if held != 12345.678:
            failures.append(f"the simulator holds {held} Hz, not 12345.678 Hz")
    finally:
        proc.terminate()
        proc.wait(timeout=5)
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
