/* frequency RESOURCE: opens a K2260 through its driver, sets the frequency and reads it back
 * with error checking on, tries a frequency the instrument refuses, and prints the
 * instrument's error queue.
 *
 * Build against the installed driver:
 *   cc frequency.c $(pkg-config --cflags --libs kvx2260) -o frequency
 * and try it on the simulator:
 *   k2260-sim --port 5025 &
 *   ./frequency TCPIP0::127.0.0.1::5025::SOCKET */
#include <kvx2260.h>
#include <stdio.h>

/* Prints the driver's text for a failed status; answers whether the call succeeded. */
static int Succeeded(ViSession vi, ViStatus status, const char* what) {
    ViChar message[KVX2260_TEXT_SIZE];
    if (status >= VI_SUCCESS) {
        return 1;
    }
    if (kvx2260_error_message(vi, status, message) < VI_SUCCESS) {
        message[0] = '\0';
    }
    fprintf(stderr, "%s: %s (status 0x%08lX)\n", what, message, (unsigned long)(ViUInt32)status);
    return 0;
}

/* Reads the error queue until the instrument reports no error (the queue holds at most
 * kQueueSize entries); answers whether it could. */
static int PrintErrorQueue(ViSession vi) {
    enum { kQueueSize = 32 };
    ViInt32 code = 0;
    ViChar message[KVX2260_TEXT_SIZE];
    int read = 0;
    printf("Error queue:\n");
    do {
        if (!Succeeded(vi, kvx2260_error_query(vi, &code, message), "kvx2260_error_query")) {
            return 0;
        }
        printf("  %ld,\"%s\"\n", (long)code, message);
    } while (code != 0 && ++read < kQueueSize);
    return code == 0;
}

int main(int argc, char** argv) {
    ViSession vi = VI_NULL;
    ViReal64 frequency = 0.0;
    ViStatus status;
    int ok;

    if (argc != 2) {
        fprintf(stderr, "usage: %s RESOURCE (e.g. TCPIP0::127.0.0.1::5025::SOCKET)\n", argv[0]);
        return 2;
    }
    /* The identity query checks that the resource is a K2260; no reset. */
    status = kvx2260_init(argv[1], VI_TRUE, VI_FALSE, &vi);
    if (!Succeeded(vi, status, "kvx2260_init")) {
        return 1;
    }
    ok = Succeeded(vi, kvx2260_errorQueryDetect(vi, VI_TRUE), "kvx2260_errorQueryDetect") &&
         Succeeded(vi, kvx2260_cmdReal(vi, "SOUR:FREQ", 12345.678, 1), "SOUR:FREQ 12345.678") &&
         Succeeded(vi, kvx2260_cmdReal64_Q(vi, "SOUR:FREQ?", &frequency), "SOUR:FREQ?");
    if (ok) {
        printf("Frequency: %.3f Hz\n", frequency);
        /* Far above the generator's range: the check reports the instrument's error. */
        status = kvx2260_cmdReal(vi, "SOUR:FREQ", 1e12, 1);
        if (status == KVX2260_ERROR_INSTRUMENT_ERROR) {
            printf("SOUR:FREQ 1e12 refused by the instrument, as expected\n");
        } else {
            if (Succeeded(vi, status, "SOUR:FREQ 1e12")) {
                fprintf(stderr, "SOUR:FREQ 1e12 was accepted\n");
            }
            ok = 0;
        }
        ok = PrintErrorQueue(vi) && ok;
    }
    kvx2260_close(vi);
    return ok ? 0 : 1;
}
