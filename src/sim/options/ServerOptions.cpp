/*
 * Turns argv into a CommandLine, or into a text about the first argument that is wrong.
 * ParseCommandLine() walks the arguments once from left to right; an option with a value pulls it
 * through a lambda that moves the loop index, and numbers go through ParseWhole() with their
 * limits. An error returns at once, so a partly filled result never reaches the caller. A
 * single-valued option given twice generally keeps its last value, while header switches
 * accumulate and --drop-after keeps the smallest count.
 */
#include "options/ServerOptions.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace k2260sim {

namespace {

// Accepts text only when all of it is one number from min to max, and writes `out` only then, so a
// refused value leaves the default in place. from_chars skips no leading space and takes no plus
// sign. It stops at the first character it cannot use: "80x" leaves result.ptr before the end and
// is refused, and empty text fails as well.
template <typename T>
bool ParseWhole(std::string_view text, T min, T max, T& out) {
    T value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too large for T, such as 70000 for uint16_t, sets ec to an error and leaves `value`
    // at zero, so ec has to be tested as well as the range.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || value < min ||
        value > max) {
        return false;
    }
    out = value;
    return true;
}

// The error texts in ParseCommandLine() spell these limits out as digits, so a change here needs
// one there too.
constexpr int kMaxDelayMs = 600000;
constexpr long kMaxIdleSeconds = 86400;

// The list a header-valued fault switch adds to; none for another option.
std::vector<std::string>* HeaderList(std::string_view option, FaultSwitches& faults) {
    // The pointer leads into `faults`, so it is good only as long as that object stays in place.
    // --reply-delay-on is not handled here because its list holds pairs of header and
    // milliseconds.
    if (option == "--no-reply-on") {
        return &faults.noReplyOn;
    }
    if (option == "--drop-on") {
        return &faults.dropOn;
    }
    if (option == "--no-line-end-on") {
        return &faults.noLineEndOn;
    }
    if (option == "--garbage-on") {
        return &faults.garbageOn;
    }
    if (option == "--nan-on") {
        return &faults.nanOn;
    }
    return nullptr;
}

} // namespace

// The defaults are written out as text, not taken from the member initialisers in ServerOptions,
// so a new default port, connection count or idle timeout has to be changed here as well.
std::string UsageText() {
    return "usage: k2260-sim [options]\n"
           "Simulates a Corvena K2260 generator with its K2261 companion as a raw SCPI socket\n"
           "server, and over VXI-11 when asked. Messages end with LF or CR LF (or END on\n"
           "VXI-11); every reply ends with LF.\n"
           "\n"
           "  --bind ADDR            address to listen on (default 127.0.0.1)\n"
           "  --port N               TCP port (default 5025; 0 takes a free port)\n"
           "  --no-companion         no K2261: its headers are undefined (-113), *OPT? 0,0\n"
           "  --idn TEXT             *IDN? reply (default CORVENA-SYSTEMS,K2260A,0,A.02.00)\n"
           "  --log FILE             append every received message to FILE, one per line\n"
           "  --max-connections N    connections served at once (default 16); more are closed\n"
           "  --idle-timeout S       close a connection silent for S seconds and owed no reply\n"
           "                         (default 60; 0: never), and say so in the log\n"
           "  --replay FILE          run the SCPI script FILE against the instrument itself and\n"
           "                         exit (0: no error; 1: the first error and its line number)\n"
           "  --self-test-result N   *TST? answers N (non-zero also queues -330)\n"
           "  --version              print the version and exit\n"
           "\n"
           "VXI-11 (TCPIP0::ADDR::inst0::INSTR and TCPIP0::ADDR::gpib0,N::INSTR):\n"
           "  --vxi11-port N         serve VXI-11 with its core channel on port N (0: a free one)\n"
           "  --gpib-address N       the GPIB address of device gpib0,N (default 9)\n"
           "  --portmapper           answer the portmapper on port 111 (needs root); implies\n"
           "                         VXI-11, on a free port unless --vxi11-port names one\n"
           "\n"
           "Fault switches, on the raw socket and VXI-11 alike (each may be given more than once;\n"
           "they combine). HEADER is a unit's header as sent, case-insensitive, e.g. *IDN? or\n"
           "SYST:ERR?:\n"
           "  --reply-delay MS       wait MS milliseconds before each reply\n"
           "  --reply-delay-on HEADER=MS\n"
           "                         wait MS milliseconds before the reply to a message with a\n"
           "                         unit HEADER (the longest delay that applies holds)\n"
           "  --no-reply             execute queries but never reply (clients time out)\n"
           "  --no-reply-on HEADER   execute a message with a unit HEADER but never reply to it\n"
           "                         (that query alone times out)\n"
           "  --drop-after N         close a connection once it has had N messages, after their\n"
           "                         replies (the smallest N given holds)\n"
           "  --drop-on HEADER       close a connection instead of executing a message with a\n"
           "                         unit HEADER\n"
           "  --no-line-end-on HEADER\n"
           "                         send the reply to a message with a unit HEADER without its "
           "LF\n"
           "  --garbage-on HEADER    answer the query HEADER with bytes that are no reply\n"
           "  --nan-on HEADER        answer the query HEADER with 9.91E+37 (SCPI's not-a-number)\n"
           "\n"
           "A message longer than 16 MiB is discarded with -363 \"Input buffer overrun\"; its\n"
           "last unit, when a query such as *ESR?, is still answered.\n"
           "Prints \"listening on ADDR:PORT\" when ready, then \"vxi11 listening on ADDR:PORT\"\n"
           "and \"portmapper listening on ADDR:111\" for those; stops on SIGTERM or SIGINT.\n";
}

std::variant<CommandLine, std::string> ParseCommandLine(int argc, const char* const* argv) {
    // Starts from the member initialisers, so an option that is not given keeps its default.
    CommandLine line;
    FaultSwitches& faults = line.server.faults;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        // Takes the next argument whatever it looks like: "--log --port" logs to a file named
        // "--port". Moving `i` also keeps the loop from reading the value as an option, so each
        // branch calls this once. At the end of argv it answers nothing and leaves `i` alone.
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc) {
                return std::nullopt;
            }
            return std::string_view(argv[++i]);
        };
        auto needs = [&](std::string_view what) {
            return std::string(option) + " needs " + std::string(what);
        };
        // Parsing goes on after --help, so a bad argument later on still gives an error text
        // instead of a result with `help` set.
        if (option == "--help" || option == "-h") {
            line.help = true;
        } else if (option == "--no-companion") {
            line.device.companion = false;
        } else if (option == "--no-reply") {
            faults.noReply = true;
        } else if (option == "--bind") {
            const auto v = value();
            if (!v || v->empty()) {
                return needs("an address");
            }
            line.server.bindAddress = std::string(*v);
        } else if (option == "--port") {
            const auto v = value();
            // The explicit uint16_t is needed: the limits are int literals, and deducing T from
            // them and from `port` would conflict.
            if (!v || !ParseWhole<uint16_t>(*v, 0, 65535, line.server.port)) {
                return needs("a port from 0 to 65535");
            }
        } else if (option == "--log") {
            const auto v = value();
            if (!v || v->empty()) {
                return needs("a file");
            }
            line.server.logFile = std::string(*v);
        } else if (option == "--idn") {
            const auto v = value();
            // Replies end with LF, so a line break inside the identity would make one reply look
            // like two. Empty text passes, unlike for --bind or --log.
            if (!v || v->find_first_of("\r\n") != std::string_view::npos) {
                return needs("a one-line text");
            }
            line.device.identity = std::string(*v);
        } else if (option == "--reply-delay") {
            const auto v = value();
            if (!v || !ParseWhole(*v, 0, kMaxDelayMs, faults.replyDelayMs)) {
                return needs("milliseconds from 0 to 600000");
            }
        } else if (option == "--reply-delay-on") {
            const auto v = value();
            // Splits at the last '=', so a header that contains one stays whole: "A=B=20" gives
            // the header "A=B" and 20 ms.
            const size_t equals = v ? v->rfind('=') : std::string_view::npos;
            int ms = 0;
            // A missing value and a value without '=' both end up as npos, so this test has to
            // come first: only after it is `v` known to hold something to take a substring of. A
            // zero position means an empty header and is refused.
            if (equals == std::string_view::npos || equals == 0 ||
                !ParseWhole(v->substr(equals + 1), 0, kMaxDelayMs, ms)) {
                return needs("HEADER=MS with milliseconds from 0 to 600000");
            }
            faults.replyDelayOn.emplace_back(std::string(v->substr(0, equals)), ms);
        } else if (option == "--drop-after") {
            const auto v = value();
            long count = 0;
            if (!v || !ParseWhole(*v, 0L, 1000000000L, count)) {
                return needs("a message count");
            }
            // For the first count value_or() compares it with itself; after that the smaller one
            // stays, so 5 then 3 and 3 then 5 both give 3.
            faults.dropAfter = std::min(count, faults.dropAfter.value_or(count));
        } else if (auto* headers = HeaderList(option, faults)) {
            const auto v = value();
            if (!v || v->empty()) {
                return needs("a header");
            }
            // Stored as typed; the FaultPlan constructor does the upper-casing.
            headers->emplace_back(*v);
        } else if (option == "--max-connections") {
            const auto v = value();
            if (!v || !ParseWhole<size_t>(*v, 1, 256, line.server.maxConnections)) {
                return needs("a count from 1 to 256");
            }
        } else if (option == "--idle-timeout") {
            const auto v = value();
            long seconds = 0;
            if (!v || !ParseWhole(*v, 0L, kMaxIdleSeconds, seconds)) {
                return needs("seconds from 0 to 86400");
            }
            // The conversion from seconds to the member's milliseconds is exact, and 0 stays 0,
            // which keeps idle connections open.
            line.server.idleTimeout = std::chrono::seconds(seconds);
        } else if (option == "--vxi11-port") {
            const auto v = value();
            // Parsed into a plain local because the member is optional. Assigning it, even with 0,
            // is what asks for VXI-11.
            uint16_t port = 0;
            if (!v || !ParseWhole<uint16_t>(*v, 0, 65535, port)) {
                return needs("a port from 0 to 65535");
            }
            line.server.vxi11Port = port;
        } else if (option == "--gpib-address") {
            const auto v = value();
            if (!v || !ParseWhole(*v, 0, 30, line.server.gpibAddress)) {
                return needs("a GPIB address from 0 to 30");
            }
        } else if (option == "--portmapper") {
            line.server.portmapper = true;
        } else if (option == "--self-test-result") {
            const auto v = value();
            if (!v || !ParseWhole(*v, -32768, 32767, line.device.selfTestResult)) {
                return needs("a 16-bit number");
            }
        } else if (option == "--replay") {
            const auto v = value();
            if (!v || v->empty()) {
                return needs("a file");
            }
            line.replayFile = std::string(*v);
        } else {
            return "unknown option " + std::string(option);
        }
    }
    // Done after the loop so that --portmapper and --vxi11-port may come in either order. The 0
    // stored here asks for a free port, while an empty optional means no VXI-11, so the two must
    // not be confused.
    if (line.server.portmapper && !line.server.vxi11Port) {
        line.server.vxi11Port = 0;
    }
    return line;
}

} // namespace k2260sim
