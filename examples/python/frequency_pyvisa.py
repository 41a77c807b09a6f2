#!/usr/bin/env python3
"""frequency_pyvisa.py RESOURCE: the K2260 through PyVISA, without the driver.

Sets the frequency and reads it back, checking the event status register after each command
as the driver does, tries a frequency the instrument refuses, and prints the error queue.
Works with PyVISA's pure-Python backend (Debian: python3-pyvisa python3-pyvisa-py). Try it on
the simulator:

    k2260-sim --port 5025 &
    python3 frequency_pyvisa.py TCPIP0::127.0.0.1::5025::SOCKET
"""
import sys

import pyvisa

# *ESR? bits of a command, execution, device-specific or query error.
ESR_ERRORS = 0x04 | 0x08 | 0x10 | 0x20
QUEUE_SIZE = 32  # the most entries an error queue holds


def checked_write(instrument, command):
    """Sends the command with *ESR? chained; answers whether the instrument took it."""
    esr = int(instrument.query(f"{command};*ESR?"))
    return esr & ESR_ERRORS == 0


def main():
    if len(sys.argv) != 2:
        print(f"usage: {sys.argv[0]} RESOURCE (e.g. TCPIP0::127.0.0.1::5025::SOCKET)",
              file=sys.stderr)
        return 2
    manager = pyvisa.ResourceManager("@py")
    instrument = manager.open_resource(sys.argv[1], read_termination="\n",
                                       write_termination="\n", timeout=5000)
    try:
        print(f"Instrument: {instrument.query('*IDN?')}")
        instrument.write("*CLS")
        if not checked_write(instrument, "SOUR:FREQ 12345.678"):
            print("SOUR:FREQ 12345.678 refused", file=sys.stderr)
            return 1
        print(f"Frequency: {float(instrument.query('SOUR:FREQ?')):.3f} Hz")
        if checked_write(instrument, "SOUR:FREQ 1e12"):
            print("SOUR:FREQ 1e12 was accepted", file=sys.stderr)
            return 1
        print("SOUR:FREQ 1e12 refused by the instrument, as expected")
        print("Error queue:")
        for _ in range(QUEUE_SIZE):
            entry = instrument.query("SYST:ERR?")
            print(f"  {entry}")
            if int(entry.split(",", 1)[0]) == 0:
                break
        else:
            print(f"the error queue did not end within {QUEUE_SIZE} entries", file=sys.stderr)
            return 1
    finally:
        instrument.close()
        manager.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
