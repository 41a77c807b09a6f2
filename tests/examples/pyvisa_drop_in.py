#!/usr/bin/python3
"""pyvisa_drop_in.py SIMULATOR VISA_LIBRARY: PyVISA through our VISA library, by path, as a user
writes it, against k2260-sim on a raw socket (TCPIP SOCKET) and over VXI-11 (TCPIP INSTR, its
core port named by a resource-map line); then the same script through PyVISA-py on the same
simulator as the reference.

Fails unless every case through our library gives the outcome the VISA standard asks of it
(EXPECTED), unless 100 open/close cycles leave the process's open file count as it was, and
unless the outcomes that differ from PyVISA-py's are exactly those in KNOWN_DIFFERENCES (each
with the reason it may differ). Prints every case of both, side by side.
"""
import os
import re
import socket
import subprocess
import sys
import tempfile
import threading

import pyvisa
from pyvisa import constants, errors

START_TIMEOUT_S = 10
CYCLES = 100

# What the standard asks of our library, per resource class; a case not named here must
# succeed ("ok" or a value).
EXPECTED = {
    ("SOCKET", "assert_trigger"): "VI_ERROR_NSUP_OPER",  # a byte stream has no trigger
    ("SOCKET", "lock_excl"): "VI_ERROR_NSUP_OPER",  # nor a device lock
    ("SOCKET", "get TCPIP_DEVICE_NAME"): "VI_ERROR_NSUP_ATTR",  # INSTR only
    ("INSTR", "get TCPIP_PORT"): "VI_ERROR_NSUP_ATTR",  # SOCKET only
    ("SOCKET", "read after no reply"): "VI_ERROR_TMO",
    ("SOCKET", "get IO_PROT"): 1,  # VI_PROT_NORMAL
    ("INSTR", "get IO_PROT"): 1,
    ("SOCKET", "get SUPPRESS_END_EN"): 1,  # a byte stream has no END
    ("INSTR", "get TCPIP_NODELAY"): "VI_ERROR_NSUP_ATTR",  # SOCKET only
    ("INSTR", "get TCPIP_KEEPALIVE"): "VI_ERROR_NSUP_ATTR",
    ("RM", "open a malformed name"): "VI_ERROR_INV_RSRC_NAME",
    ("RM", "open a refused port"): "VI_ERROR_RSRC_NFOUND",
    ("INSTR", "read after no reply"): "VI_ERROR_TMO",
    ("SOCKET", "query after close"): "InvalidSession",
    ("INSTR", "query after close"): "InvalidSession",
}

# Where PyVISA-py answers otherwise, and why ours stands.
KNOWN_DIFFERENCES = {
    # Ours asks "*STB?" on a socket, as the front panel and the driver rely on; PyVISA-py
    # does not serve a serial poll on a socket.
    ("SOCKET", "read_stb"),
    # The standard's status for an operation a session cannot do; PyVISA-py raises Python's
    # NotImplementedError instead of a VISA status.
    ("SOCKET", "assert_trigger"),
    ("INSTR", "get TCPIP_DEVICE_NAME"),
    ("INSTR", "get TCPIP_HOSTNAME"),
    ("INSTR", "get SUPPRESS_END_EN"),
    # Attributes the standard defines for these classes, which PyVISA-py leaves out.
    ("SOCKET", "get RSRC_MANF_NAME"),
    ("INSTR", "get RSRC_MANF_NAME"),
    ("SOCKET", "get RSRC_IMPL_VERSION"),
    ("INSTR", "get RSRC_IMPL_VERSION"),
    ("SOCKET", "get RSRC_SPEC_VERSION"),
    ("INSTR", "get RSRC_SPEC_VERSION"),
    ("SOCKET", "get SEND_END_EN"),
    ("SOCKET", "get RSRC_LOCK_STATE"),
    ("INSTR", "get RSRC_LOCK_STATE"),
    ("SOCKET", "get IO_PROT"),
    ("INSTR", "get IO_PROT"),
    ("INSTR", "interface_number"),
    # The standard's default is VI_TRUE, and it is what our socket does; PyVISA-py reports
    # VI_FALSE.
    ("SOCKET", "get TCPIP_NODELAY"),
    # VI_ATTR_TCPIP_PORT is a ViUInt16; PyVISA-py hands back the text of the port.
    ("SOCKET", "get TCPIP_PORT"),
    # Ours lists the resource map; PyVISA-py looks for instruments by broadcast and finds
    # none on the loopback simulator.
    ("RM", "list_resources"),
    ("RM", "list_resources_info"),
    # PyVISA-py opens a SOCKET session without connecting, so a refused port shows only at the
    # first write; ours connects in viOpen, as the standard has it, and says so there.
    ("RM", "open a refused port"),
}

# The host's name for 127.0.0.1: ours looks it up (usually "localhost"), PyVISA-py leaves it
# empty; a machine without a name for the address gives both the same.
MAY_DIFFER = {("SOCKET", "get TCPIP_HOSTNAME")}


def start_simulator(program):
    proc = subprocess.Popen([program, "--port", "0", "--vxi11-port", "0"],
                            stdout=subprocess.PIPE, text=True)
    ports = {}
    # A simulator that never says it is ready is stopped, which ends the readline.
    watchdog = threading.Timer(START_TIMEOUT_S, proc.kill)
    watchdog.start()
    while len(ports) < 2:
        line = proc.stdout.readline().strip()
        match = re.fullmatch(r"(vxi11 )?listening on 127\.0\.0\.1:(\d+)", line)
        if not match:
            proc.kill()
            proc.wait()
            raise RuntimeError(f"the simulator did not report its ports ({line!r})")
        ports["vxi11" if match.group(1) else "socket"] = int(match.group(2))
    watchdog.cancel()
    return proc, ports


def outcome(action):
    try:
        value = action()
    except errors.VisaIOError as error:
        return error.abbreviation
    except errors.InvalidSession:
        return "InvalidSession"
    except Exception as error:  # anything else is a failure of the case, told by its kind
        return f"{type(error).__name__}: {error}"
    return "ok" if value is None else value


def free_port():
    # A port nobody listens on: bound, never listened, closed at once.
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def open_files():
    return len(os.listdir("/proc/self/fd"))


def attribute(inst, name):
    return lambda: inst.get_visa_attribute(getattr(constants, "VI_ATTR_" + name))


def run_cases(rm, name):
    results = {}

    def case(what, action):
        results[what] = outcome(action)

    inst = rm.open_resource(name, read_termination="\n", write_termination="\n", timeout=2000)
    case("resource_class", lambda: inst.resource_class)
    case("resource_name", lambda: inst.resource_name)
    case("interface_type", lambda: int(inst.interface_type))
    case("interface_number", lambda: inst.interface_number)
    case("timeout", lambda: inst.timeout)
    case("query", lambda: inst.query("*IDN?"))
    case("write/read", lambda: (inst.write("SOUR:FREQ 1234.5"), inst.write("SOUR:FREQ?"),
                                float(inst.read()))[2])
    case("read_raw", lambda: (inst.write("*IDN?"), inst.read_raw().endswith(b"\n"))[1])
    case("query_ascii_values", lambda: inst.query_ascii_values("SOUR:FREQ?"))
    case("read_stb", lambda: inst.read_stb())
    case("clear", lambda: inst.clear())
    case("query after clear", lambda: inst.query("*OPC?"))
    case("assert_trigger", lambda: inst.assert_trigger())
    case("lock_excl", lambda: (inst.lock_excl(1000), inst.unlock()) and None)
    for attr in ("RSRC_MANF_NAME", "RSRC_SPEC_VERSION", "RSRC_IMPL_VERSION", "RSRC_LOCK_STATE",
                 "TCPIP_ADDR", "TCPIP_HOSTNAME", "TCPIP_PORT", "TCPIP_DEVICE_NAME",
                 "TCPIP_NODELAY", "TCPIP_KEEPALIVE", "TERMCHAR", "TERMCHAR_EN", "SEND_END_EN",
                 "SUPPRESS_END_EN", "IO_PROT", "TMO_VALUE"):
        case("get " + attr, attribute(inst, attr))
    inst.timeout = 300
    case("read after no reply", lambda: (inst.write("*CLS"), inst.read())[1])
    inst.timeout = 2000
    case("query after time-out", lambda: inst.query("*OPC?"))
    case("close", lambda: inst.close())
    case("query after close", lambda: inst.query("*IDN?"))

    before = open_files()
    for _ in range(CYCLES):
        cycle = rm.open_resource(name, read_termination="\n", write_termination="\n")
        cycle.query("*OPC?")
        cycle.close()
    case(f"open files after {CYCLES} cycles", lambda: open_files() - before)
    return results


def run_backend(library, resources):
    rm = pyvisa.ResourceManager(library)
    results = {}
    for resource_class, name in resources.items():
        if resource_class == "refused":
            continue
        for what, result in run_cases(rm, name).items():
            results[(resource_class, what)] = result
    results[("RM", "list_resources")] = outcome(lambda: rm.list_resources("?*INSTR"))
    for resource_class, name in list(resources.items())[:2]:
        results[("RM", "resource_info " + resource_class)] = outcome(
            lambda: tuple(rm.resource_info(name)[:4]))
    results[("RM", "list_resources_info")] = outcome(
        lambda: sorted((key, tuple(info[:4])) for key, info in rm.list_resources_info().items()))
    results[("RM", "open a malformed name")] = outcome(
        lambda: rm.open_resource("TCPIP0::127.0.0.1::SOCKET"))
    results[("RM", "open a refused port")] = outcome(
        lambda: rm.open_resource(f"TCPIP0::127.0.0.1::{resources['refused']}::SOCKET"))
    results[("RM", "close")] = outcome(rm.close)
    return results


def use_core_port(port):
    """PyVISA-py finds a VXI-11 core port only through the portmapper on port 111; the
    reference run gives it the simulator's port instead, as our map line does for ours."""
    from pyvisa_py.protocols import rpc

    def direct(self, host, prog, vers, open_timeout=5000):
        rpc.RawTCPClient.__init__(self, host, prog, vers, port, open_timeout)

    rpc.TCPClient.__init__ = direct


def main():
    simulator, library = sys.argv[1], sys.argv[2]
    proc, ports = start_simulator(simulator)
    failures = []
    try:
        with tempfile.NamedTemporaryFile("w", suffix=".map", delete=False) as resource_map:
            resource_map.write(f"TCPIP0::127.0.0.1::inst0::INSTR vxi11-port={ports['vxi11']}\n")
        os.environ["K2260_VISA_RESOURCES"] = resource_map.name
        resources = {
            "SOCKET": f"TCPIP0::127.0.0.1::{ports['socket']}::SOCKET",
            "INSTR": "TCPIP0::127.0.0.1::inst0::INSTR",
            "refused": free_port(),
        }
        ours = run_backend(library, resources)
        use_core_port(ports["vxi11"])
        reference = run_backend("@py", resources)
    finally:
        proc.terminate()
        proc.wait(timeout=5)
        os.unlink(resource_map.name)

    differences = set()
    print(f"{'case':46} {'ours':34} PyVISA-py")
    for key, result in ours.items():
        other = reference.get(key)
        mark = "" if result == other else "   <- differs"
        if result != other:
            differences.add(key)
        print(f"{key[0] + ' ' + key[1]:46} {str(result)[:34]:34} {str(other)[:34]}{mark}")
        wanted = EXPECTED.get(key)
        if key[1].startswith("open files after"):
            if result != 0:
                failures.append(f"{key}: {result} files left open")
        elif wanted is not None:
            if result != wanted:
                failures.append(f"{key}: {result!r}, not {wanted}")
        elif isinstance(result, str) and (result.startswith("VI_") or ":" in result
                                          and result.split(":")[0].endswith("Error")):
            failures.append(f"{key}: {result}")
    for key in sorted(differences - KNOWN_DIFFERENCES - MAY_DIFFER):
        failures.append(f"{key}: ours {ours[key]!r}, PyVISA-py {reference.get(key)!r}")
    for key in sorted(KNOWN_DIFFERENCES - differences):
        failures.append(f"{key}: no longer differs ({ours[key]!r}); update KNOWN_DIFFERENCES")
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
