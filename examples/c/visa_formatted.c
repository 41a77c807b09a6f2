/* visa_formatted RESOURCE: talks to a K2260 through VISA alone, with the formatted I/O of
 * viPrintf, viQueryf and viScanf: reads its identity, sets the frequency and reads it back,
 * tries a frequency the instrument refuses, and prints the instrument's error queue.
 *
 * Build against the installed VISA library:
 *   cc visa_formatted.c $(pkg-config --cflags --libs k2260visa) -o visa_formatted
 * and try it on the simulator:
 *   k2260-sim --port 5025 &
 *   ./visa_formatted TCPIP0::127.0.0.1::5025::SOCKET */
#include <stdio.h>
#include <string.h>
#include <visa.h>

/* Prints VISA's text for a failed status; answers whether the call succeeded. */
static int Succeeded(ViSession vi, ViStatus status, const char* what) {
    ViChar text[VI_FIND_BUFLEN];
    if (status >= VI_SUCCESS) {
        return 1;
    }
    if (viStatusDesc(vi, status, text) < VI_SUCCESS) {
        text[0] = '\0';
    }
    fprintf(stderr, "%s: %s (status 0x%08lX)\n", what, text, (unsigned long)(ViUInt32)status);
    return 0;
}

/* The line without its line feed. */
static void Chop(ViChar* line) {
    size_t length = strlen(line);
    while (length > 0 && (line[length - 1] == '\n' || line[length - 1] == '\r')) {
        line[--length] = '\0';
    }
}

/* Reads the error queue until the instrument reports no error (at most kQueueSize entries). */
static int PrintErrorQueue(ViSession vi) {
    enum { kQueueSize = 32 };
    ViInt32 code = 0;
    ViChar message[256];
    int read = 0;
    printf("Error queue:\n");
    do {
        /* "-222,"Data out of range"": the number, its comma, then the rest of the line,
         * never more than the buffer holds. */
        if (!Succeeded(vi, viQueryf(vi, "SYST:ERR?\n", "%d,%255T", &code, message), "SYST:ERR?")) {
            return 0;
        }
        Chop(message);
        printf("  %ld,%s\n", (long)code, message);
    } while (code != 0 && ++read < kQueueSize);
    return code == 0;
}

static int Run(ViSession vi) {
    ViChar identity[256];
    ViChar resourceClass[VI_FIND_BUFLEN];
    ViReal64 frequency = 0.0;
    ViInt32 eventStatus = 0;

    /* A raw socket has no END: its replies end at the line feed. */
    if (viGetAttribute(vi, VI_ATTR_RSRC_CLASS, resourceClass) == VI_SUCCESS &&
        strcmp(resourceClass, "SOCKET") == 0 &&
        !Succeeded(vi, viSetAttribute(vi, VI_ATTR_TERMCHAR_EN, VI_TRUE), "VI_ATTR_TERMCHAR_EN")) {
        return 0;
    }
    if (!Succeeded(vi, viSetAttribute(vi, VI_ATTR_TMO_VALUE, 5000), "VI_ATTR_TMO_VALUE") ||
        !Succeeded(vi, viQueryf(vi, "*IDN?\n", "%255t", identity), "*IDN?")) {
        return 0;
    }
    Chop(identity);
    printf("Instrument: %s\n", identity);
    if (!Succeeded(vi, viPrintf(vi, "*CLS;SOUR:FREQ %f\n", 12345.678), "SOUR:FREQ") ||
        !Succeeded(vi, viPrintf(vi, "SOUR:FREQ?\n"), "SOUR:FREQ?") ||
        !Succeeded(vi, viScanf(vi, "%lf", &frequency), "SOUR:FREQ? reply")) {
        return 0;
    }
    printf("Frequency: %.3f Hz\n", frequency);
    /* Far above the generator's range: the event status register's execution error bit (16)
     * tells that it was refused. */
    if (!Succeeded(vi, viPrintf(vi, "SOUR:FREQ %g\n", 1e12), "SOUR:FREQ 1e12") ||
        !Succeeded(vi, viQueryf(vi, "*ESR?\n", "%d", &eventStatus), "*ESR?")) {
        return 0;
    }
    if ((eventStatus & 16) == 0) {
        fprintf(stderr, "SOUR:FREQ 1e12 was accepted\n");
        return 0;
    }
    printf("SOUR:FREQ 1e12 refused by the instrument, as expected\n");
    return PrintErrorQueue(vi);
}

int main(int argc, char** argv) {
    ViSession rm = VI_NULL;
    ViSession vi = VI_NULL;
    int ok;

    if (argc != 2) {
        fprintf(stderr, "usage: %s RESOURCE (e.g. TCPIP0::127.0.0.1::5025::SOCKET)\n", argv[0]);
        return 2;
    }
    if (!Succeeded(VI_NULL, viOpenDefaultRM(&rm), "viOpenDefaultRM")) {
        return 1;
    }
    if (!Succeeded(rm, viOpen(rm, argv[1], VI_NULL, VI_NULL, &vi), "viOpen")) {
        viClose(rm);
        return 1;
    }
    ok = Run(vi);
    viClose(vi);
    viClose(rm);
    return ok ? 0 : 1;
}
