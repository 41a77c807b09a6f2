#!/usr/bin/python3
"""Third-party VXI-11 clients against k2260-sim started with --portmapper: PyVISA with its
pure-Python backend (TCPIP INSTR resources, inst0 and gpib0,9) and lxi-tools (whose VXI-11
always asks the portmapper on port 111).

Exits 77 (skipped) with the reason when port 111 cannot be bound here, 1 on any mismatch.
"""
import os
import re
import select
import shutil
import subprocess
import sys

import pyvisa

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pyvisa_client_test import check, exercise, stop_simulator  # noqa: E402

START_TIMEOUT_S = 10
SKIP = 77
IDENTITY = "CORVENA-SYSTEMS,K2260A,0,A.02.00"


def start_simulator(program):
    """Answers the process and its three readiness lines, or None and the reason it did not
    start (a process that says nothing in time is ended)."""
    proc = subprocess.Popen([program, "--port", "0", "--portmapper"], stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE)
    output = b""
    while output.count(b"\n") < 3:
        ready, _, _ = select.select([proc.stdout], [], [], START_TIMEOUT_S)
        chunk = os.read(proc.stdout.fileno(), 4096) if ready else b""
        if not chunk:
            if stop_simulator(proc) is None:
                return None, "no readiness lines in time"
            return None, proc.stderr.read().decode(errors="replace").strip()
        output += chunk
    return proc, output.decode().splitlines()


def exercise_pyvisa(failures):
    rm = pyvisa.ResourceManager("@py")
    try:
        inst = rm.open_resource("TCPIP0::127.0.0.1::inst0::INSTR", read_termination="\n",
                                timeout=2000)
        try:
            failures += exercise(inst)
            check(failures, "status byte after *CLS", inst.read_stb() & 0x10, 0)
            inst.write("*IDN?")
            check(failures, "MAV with a reply waiting", inst.read_stb() & 0x10, 0x10)
            inst.clear()
            check(failures, "MAV after device clear", inst.read_stb() & 0x10, 0)
        finally:
            inst.close()
        gpib = rm.open_resource("TCPIP0::127.0.0.1::gpib0,9::INSTR", read_termination="\n")
        try:
            check(failures, "*IDN? through gpib0,9", gpib.query("*IDN?"), IDENTITY)
        finally:
            gpib.close()
    finally:
        rm.close()


def exercise_lxi(failures):
    lxi = shutil.which("lxi")
    if lxi is None:
        failures.append("lxi-tools is not installed (scripts/install-deps.sh installs it)")
        return
    result = subprocess.run([lxi, "scpi", "-a", "127.0.0.1", "-t", "5", "*IDN?"],
                            capture_output=True, text=True, timeout=30)
    check(failures, "lxi scpi *IDN?", result.stdout.strip(), IDENTITY)


def main():
    proc, lines = start_simulator(sys.argv[1])
    if proc is None:
        if "port 111" in lines:
            print(f"SKIPPED: the simulator's portmapper cannot listen here: {lines}")
            return SKIP
        print(f"the simulator did not start: {lines}", file=sys.stderr)
        return 1
    failures = []
    try:
        check(failures, "readiness", [re.sub(r":\d+$", ":N", line) for line in lines],
              ["listening on 127.0.0.1:N", "vxi11 listening on 127.0.0.1:N",
               "portmapper listening on 127.0.0.1:N"])
        exercise_pyvisa(failures)
        exercise_lxi(failures)
    finally:
        status = stop_simulator(proc)
    check(failures, "exit status after SIGTERM", status, 0)
    for failure in failures:
        print(failure, file=sys.stderr)
    if not failures:
        print("PyVISA-py and lxi-tools over VXI-11 through the portmapper: every check passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
