#!/usr/bin/env python3
"""frequency_ctypes.py RESOURCE: the K2260 driver from Python through ctypes.

Opens the instrument, sets the frequency and reads it back with error checking on, tries a
frequency the instrument refuses, and prints the instrument's error queue. The driver is
K2260_DRIVER_LIBRARY if set, else the installed one. Try it on the simulator:

    k2260-sim --port 5025 &
    python3 frequency_ctypes.py TCPIP0::127.0.0.1::5025::SOCKET
"""
import ctypes
import os
import sys
import sysconfig

TEXT_SIZE = 256  # KVX2260_TEXT_SIZE
QUEUE_SIZE = 32  # the most entries an error queue holds
ERROR_INSTRUMENT_ERROR = -0x4003F2F9  # KVX2260_ERROR_INSTRUMENT_ERROR, 0xBFFC0D07 as ViStatus


def driver_path():
    configured = os.environ.get("K2260_DRIVER_LIBRARY")
    if configured:
        return configured
    multiarch = sysconfig.get_config_var("MULTIARCH") or ""
    return os.path.join("/usr/lib", multiarch, "k2260", "libkvx2260.so")


class DriverError(Exception):
    pass


class K2260:
    def __init__(self, driver, resource):
        self._driver = driver
        self._session = ctypes.c_uint32(0)
        self._check(driver.kvx2260_init(resource.encode(), 1, 0, ctypes.byref(self._session)),
                    "kvx2260_init")

    def _check(self, status, what):
        if status < 0:
            message = ctypes.create_string_buffer(TEXT_SIZE)
            self._driver.kvx2260_error_message(self._session, status, message)
            raise DriverError(f"{what}: {message.value.decode()} (status {status & 0xFFFFFFFF:#010x})")
        return status

    def error_check(self, on):
        self._check(self._driver.kvx2260_errorQueryDetect(self._session, int(on)),
                    "kvx2260_errorQueryDetect")

    def set_real(self, header, value):
        return self._driver.kvx2260_cmdReal(self._session, header.encode(),
                                            ctypes.c_double(value), 1)

    def query_real(self, header):
        value = ctypes.c_double()
        self._check(self._driver.kvx2260_cmdReal64_Q(self._session, header.encode(),
                                                     ctypes.byref(value)), header)
        return value.value

    def error_queue(self):
        entries = []
        while len(entries) < QUEUE_SIZE:
            code = ctypes.c_int32()
            message = ctypes.create_string_buffer(TEXT_SIZE)
            self._check(self._driver.kvx2260_error_query(self._session, ctypes.byref(code),
                                                         message), "kvx2260_error_query")
            entries.append((code.value, message.value.decode()))
            if code.value == 0:
                return entries
        raise DriverError(f"the error queue did not end within {QUEUE_SIZE} entries")

    def close(self):
        self._driver.kvx2260_close(self._session)


def main():
    if len(sys.argv) != 2:
        print(f"usage: {sys.argv[0]} RESOURCE (e.g. TCPIP0::127.0.0.1::5025::SOCKET)",
              file=sys.stderr)
        return 2
    driver = ctypes.CDLL(driver_path())
    for entry in ("kvx2260_init", "kvx2260_close", "kvx2260_errorQueryDetect",
                  "kvx2260_cmdReal", "kvx2260_cmdReal64_Q", "kvx2260_error_query",
                  "kvx2260_error_message"):
        getattr(driver, entry).restype = ctypes.c_int32
    try:
        instrument = K2260(driver, sys.argv[1])
    except DriverError as error:
        print(error, file=sys.stderr)
        return 1
    try:
        instrument.error_check(True)
        instrument._check(instrument.set_real("SOUR:FREQ", 12345.678), "SOUR:FREQ 12345.678")
        print(f"Frequency: {instrument.query_real('SOUR:FREQ?'):.3f} Hz")
        # Far above the generator's range: the check reports the instrument's error.
        status = instrument.set_real("SOUR:FREQ", 1e12)
        if status != ERROR_INSTRUMENT_ERROR:
            instrument._check(status, "SOUR:FREQ 1e12")
            raise DriverError("SOUR:FREQ 1e12 was accepted")
        print("SOUR:FREQ 1e12 refused by the instrument, as expected")
        print("Error queue:")
        for code, message in instrument.error_queue():
            print(f'  {code},"{message}"')
    except DriverError as error:
        print(error, file=sys.stderr)
        return 1
    finally:
        instrument.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
