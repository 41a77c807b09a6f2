#!/usr/bin/python3
"""A third-party VISA client against k2260-sim: PyVISA with its pure-Python backend.

Starts the simulator on a free loopback port, talks to it as a raw SCPI socket resource,
and exits non-zero on any mismatch. The simulator is stopped in every case.
"""
import re
import select
import subprocess
import sys

import pyvisa

START_TIMEOUT_S = 10


def start_simulator(program):
    proc = subprocess.Popen([program, "--port", "0"], stdout=subprocess.PIPE, text=True)
    ready, _, _ = select.select([proc.stdout], [], [], START_TIMEOUT_S)
    if not ready:
        raise RuntimeError("simulator did not report its port")
    line = proc.stdout.readline().strip()
    match = re.fullmatch(r"listening on 127\.0\.0\.1:(\d+)", line)
    if not match:
        raise RuntimeError(f"unexpected first line {line!r}")
    return proc, int(match.group(1))


def stop_simulator(proc):
    """Stops the simulator with SIGTERM; answers its exit status (None when it had to be killed)."""
    proc.terminate()
    try:
        return proc.wait(timeout=5)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
        return None


def check(failures, what, got, expected):
    if got != expected:
        failures.append(f"{what}: got {got!r}, expected {expected!r}")


def exercise(inst):
    failures = []
    check(failures, "*IDN?", inst.query("*IDN?"), "CORVENA-SYSTEMS,K2260A,0,A.02.00")
    check(failures, "*OPT?", inst.query("*OPT?"), "0,1")
    inst.write("*CLS")
    inst.write("SOUR:VOLT:UNIT V")
    inst.write("VOLT 1.5")
    check(failures, "VOLT?", inst.query("VOLT?"), "+1.50000000E+000")
    check(failures, "VOLT?;*ESR?", inst.query("VOLT?;*ESR?"), "+1.50000000E+000;+0")
    inst.write("SOUR:FUNC SQU")
    check(failures, "SOUR:FUNC?", inst.query("SOUR:FUNC?"), "SQU")
    inst.write("OUTP:LOAD INF")
    check(failures, "OUTP:LOAD?", inst.query("OUTP:LOAD?"), "+9.90000000E+037")
    check(failures, "OUTP:IMP?", inst.query("OUTP:IMP?"), "+5.00000000E+001")
    inst.write("SOUR:LIST:SEGM:SEL ramp1;DEF 4;VOLT 0,0.5,1,1.5")
    check(failures, "SOUR:LIST:SEGM:CAT?", inst.query("SOUR:LIST:SEGM:CAT?"), "RAMP1")
    inst.write("INIT:IMM")
    check(failures, "STAT:OPER:COND?", inst.query("STAT:OPER:COND?"), "+256")
    inst.write("ABOR")
    inst.write("BOGUS:HEADER 1")
    inst.write("VOLT 99")
    check(failures, "first error", inst.query("SYST:ERR?"), '-113,"Undefined header"')
    check(failures, "second error", inst.query("SYST:ERR?"), '-222,"Data out of range"')
    check(failures, "empty queue", inst.query("SYST:ERR?"), '+0,"No error"')
    check(failures, "VOLT? after refusal", inst.query("VOLT?"), "+1.50000000E+000")
    return failures


def main():
    proc, port = start_simulator(sys.argv[1])
    failures = ["no exchange with the simulator"]
    try:
        rm = pyvisa.ResourceManager("@py")
        try:
            inst = rm.open_resource(f"TCPIP0::127.0.0.1::{port}::SOCKET",
                                    read_termination="\n", timeout=2000)
            try:
                failures = exercise(inst)
            finally:
                inst.close()
        finally:
            rm.close()
    finally:
        status = stop_simulator(proc)
    check(failures, "exit status after SIGTERM", status, 0)
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
