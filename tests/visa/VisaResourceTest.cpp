// Resource manager, search, open and close through the exported entries.
#include "VisaTestSupport.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace k2260::test {
namespace {

// Maps three instrument names and a socket name to the same peer, with a malformed line among
// them, so searches and opens run against a map that is not entirely valid.
class VisaResources : public VisaTest {
protected:
    void SetUp() override {
        VisaTest::SetUp();
        // The order of these lines is the order the search test expects. "bad line" must be
        // skipped without losing the entries after it.
        UseResourceMap("GPIB0::9::INSTR " + peer_.Endpoint() +
                       "\n"
                       "bad line\n"
                       "VXI0::8::INSTR " +
                       peer_.Endpoint() + " manf=0x0FB7 model=0x0126 slot=8\n" +
                       peer_.SocketResource() + "\nGPIB-VXI0::16::INSTR " + peer_.Endpoint() +
                       "\n");
    }

    // Runs a whole search: viFindRsrc yields the first name and the total, viFindNext the others
    // until it stops succeeding. The expression is copied because the entry takes a mutable
    // buffer.
    std::pair<ViStatus, std::vector<std::string>> FindAll(const char* expression) {
        ViFindList list = VI_NULL;
        ViUInt32 count = 0;
        ViChar name[VI_FIND_BUFLEN] = {};
        std::string copy = expression;
        const ViStatus status = viFindRsrc(rm_, copy.data(), &list, &count, name);
        std::vector<std::string> names;
        // A failed search must leave no list to close and a count of zero.
        if (status != VI_SUCCESS) {
            EXPECT_EQ(list, static_cast<ViFindList>(VI_NULL));
            EXPECT_EQ(count, 0u);
            return {status, names};
        }
        names.emplace_back(name);
        while (viFindNext(list, name) == VI_SUCCESS) {
            names.emplace_back(name);
        }
        // The count includes the name that viFindRsrc itself returned.
        EXPECT_EQ(names.size(), count);
        EXPECT_EQ(viClose(list), VI_SUCCESS);
        return {status, names};
    }
};

// In these expressions "?" stands for any one character and "*" repeats what precedes it, so "?*"
// matches every name. A match covers the whole name, which is why "?*INSTR" leaves out the socket,
// and it ignores case, as "vxi?*" shows. An unclosed group is an invalid expression, not an empty
// result.
TEST_F(VisaResources, FindListsMatchesInMapOrder) {
    const std::string socket = peer_.SocketResource();
    const struct {
        const char* expression;
        ViStatus status;
        std::vector<std::string> names;
    } cases[] = {
        {"?*INSTR", VI_SUCCESS, {"GPIB0::9::INSTR", "VXI0::8::INSTR", "GPIB-VXI0::16::INSTR"}},
        {"?*", VI_SUCCESS, {"GPIB0::9::INSTR", "VXI0::8::INSTR", socket, "GPIB-VXI0::16::INSTR"}},
        {"GPIB?*INSTR", VI_SUCCESS, {"GPIB0::9::INSTR", "GPIB-VXI0::16::INSTR"}},
        {"TCPIP?*SOCKET", VI_SUCCESS, {socket}},
        {"vxi?*", VI_SUCCESS, {"VXI0::8::INSTR"}},
        {"ASRL?*INSTR", static_cast<ViStatus>(VI_ERROR_RSRC_NFOUND), {}},
        {"(GPIB", static_cast<ViStatus>(VI_ERROR_INV_EXPR), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        const auto [status, names] = FindAll(c.expression);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(names, c.names);
    }
}

// Running off the end leaves the list open: it still has to be closed, and only then does its
// handle become invalid.
TEST_F(VisaResources, FindNextAfterTheLastAnswersNotFound) {
    ViFindList list = VI_NULL;
    ViUInt32 count = 0;
    ViChar name[VI_FIND_BUFLEN] = {};
    char expression[] = "VXI?*";
    ASSERT_EQ(viFindRsrc(rm_, expression, &list, &count, name), VI_SUCCESS);
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(viFindNext(list, name), VI_ERROR_RSRC_NFOUND);
    EXPECT_EQ(viClose(list), VI_SUCCESS);
    EXPECT_EQ(viFindNext(list, name), VI_ERROR_INV_OBJECT);
}

// A map file that cannot be found counts as an empty map, so the search answers "not found" and no
// system error.
TEST_F(VisaResources, NoMapFileFindsNothing) {
    ::unsetenv("K2260_VISA_RESOURCES");
    ::setenv("K2260_VISA_RESOURCES", "/nonexistent/k2260/visa-resources", 1);
    EXPECT_EQ(FindAll("?*INSTR").first, VI_ERROR_RSRC_NFOUND);
}

TEST_F(VisaResources, FindNeedsAResourceManager) {
    ViFindList list = VI_NULL;
    ViUInt32 count = 0;
    ViChar name[VI_FIND_BUFLEN] = {};
    char expression[] = "?*";
    const ViSession session = Open(peer_.SocketResource());
    // A live handle of the wrong kind and a handle never issued are refused alike.
    EXPECT_EQ(viFindRsrc(session, expression, &list, &count, name), VI_ERROR_INV_OBJECT);
    EXPECT_EQ(viFindRsrc(rm_ + 1000, expression, &list, &count, name), VI_ERROR_INV_OBJECT);
}

// The address is zeroed, so bind gets port 0 and the kernel picks a free port, which is read back
// before the socket is closed.
std::uint16_t UnusedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd); // nobody listens there now: a connect is refused at once
    return ntohs(address.sin_port);
}

// Separates two failures: a well-formed name that is unmapped or refuses the connection is not
// found, while text that does not parse is an invalid name. "GPIB0::9::INSTR;*RST" shows that a
// mapped name with a tail is not cut down to its valid part.
TEST_F(VisaResources, OpenRefusesWhatItCannotReach) {
    const std::string refused = "TCPIP0::127.0.0.1::" + std::to_string(UnusedPort()) + "::SOCKET";
    const struct {
        std::string name;
        ViStatus status;
    } cases[] = {
        {"GPIB0::10::INSTR", VI_ERROR_RSRC_NFOUND},
        {"VXI0::9::INSTR", VI_ERROR_RSRC_NFOUND},
        {"GPIB0::9", VI_ERROR_INV_RSRC_NAME},
        {"GPIB0::9::INSTR;*RST", VI_ERROR_INV_RSRC_NAME},
        {"nonsense", VI_ERROR_INV_RSRC_NAME},
        {refused, VI_ERROR_RSRC_NFOUND},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as a non-zero value so that the check below proves viOpen resets the handle on
        // failure.
        ViSession vi = 12345;
        std::string copy = c.name;
        EXPECT_EQ(viOpen(rm_, copy.data(), VI_NULL, 0, &vi), c.status);
        EXPECT_EQ(vi, static_cast<ViSession>(VI_NULL));
    }
    char name[] = "GPIB0::9::INSTR";
    ViSession vi = VI_NULL;
    EXPECT_EQ(viOpen(rm_ + 1000, name, VI_NULL, 0, &vi), VI_ERROR_INV_OBJECT);
    // The name is mapped and the manager valid, so the access mode alone causes the refusal.
    EXPECT_EQ(viOpen(rm_, name, 0x100, 0, &vi), VI_ERROR_INV_ACC_MODE);
}

// The lookup works on canonical names, and the session reports that spelling, not the one it was
// opened with.
TEST_F(VisaResources, OpenAcceptsAnyCaseOfAMappedName) {
    const ViSession vi = Open("gpib::9::instr");
    ViChar name[VI_FIND_BUFLEN] = {};
    EXPECT_EQ(viGetAttribute(vi, VI_ATTR_RSRC_NAME, name), VI_SUCCESS);
    EXPECT_STREQ(name, "GPIB0::9::INSTR");
}

// Ownership follows the manager used to open: closing rm_ ends first and second, while survivor,
// opened through otherRm to the same peer, goes on working until its own manager closes.
TEST_F(VisaResources, ClosingTheResourceManagerClosesItsSessions) {
    const ViSession first = Open("GPIB0::9::INSTR");
    const ViSession second = Open(peer_.SocketResource());
    ViSession otherRm = VI_NULL;
    ASSERT_EQ(viOpenDefaultRM(&otherRm), VI_SUCCESS);
    std::string name = peer_.SocketResource();
    ViSession survivor = VI_NULL;
    ASSERT_EQ(viOpen(otherRm, name.data(), VI_NULL, 0, &survivor), VI_SUCCESS);

    EXPECT_EQ(viClose(rm_), VI_SUCCESS);
    EXPECT_EQ(WriteText(first, "*CLS\n"), VI_ERROR_INV_OBJECT);
    EXPECT_EQ(WriteText(second, "*CLS\n"), VI_ERROR_INV_OBJECT);
    EXPECT_EQ(WriteText(survivor, "*CLS\n"), VI_SUCCESS);
    EXPECT_EQ(viClose(otherRm), VI_SUCCESS);
    EXPECT_EQ(viClose(survivor), VI_ERROR_INV_OBJECT);
    // Already closed above, so the fixture must not be left with a stale handle.
    rm_ = VI_NULL;
}

// Closing VI_NULL gives a warning, not an error. A handle closed once is unknown from then on, so
// a second close fails.
TEST_F(VisaResources, CloseReportsNullAndUnknownObjects) {
    EXPECT_EQ(viClose(VI_NULL), VI_WARN_NULL_OBJECT);
    EXPECT_EQ(viClose(rm_ + 1000), VI_ERROR_INV_OBJECT);
    const ViSession vi = Open(peer_.SocketResource());
    EXPECT_EQ(viClose(vi), VI_SUCCESS);
    EXPECT_EQ(viClose(vi), VI_ERROR_INV_OBJECT);
}

} // namespace
} // namespace k2260::test
