/*
 * Connects the program to an instrument and leaves either a live or an emulated one in
 * instrument_. ConnectInstrument loads VISA and then the driver, takes the resource from the
 * command line or searches, probes and chooses one, records its name and slot, and opens the
 * driver session. A step that fails ends in EnterEmulatedMode. VISA sessions opened here are held
 * by CVisaObject and serve only for looking; the lasting session is the driver's, handed to the
 * live instrument. The trace, when there is one, gets probe I/O from CTracedVisaIo, driver I/O
 * through a callback, and emulated traffic from CTracedInstrument.
 */
#include "app/InstrumentConnection.h"

#include "app/VisaObject.h"
#include "app/VxiIdentification.h"
#include "controls/Palette.h"
#include "instrument/DriverEntries.h"
#include "instrument/Instrument.h"
#include "instrument/IoTrace.h"
#include "instrument/TracedInstrument.h"
#include "instrument/TracedVisaIo.h"
#include "resources/ResourceIds.h"
#include "resources/StringTable.h"
#include "setups/EmulatedInstrument.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// The driver's trace callback: its events go into the program's trace as they happen.
void RecordDriverEvent(const driver::TraceEvent* event, void* context) {
    // An event that is neither a read nor a clear is recorded as a write.
    TraceDirection direction = TraceDirection::kWrite;
    if (event->direction == driver::kTraceRead) {
        direction = TraceDirection::kRead;
    } else if (event->direction == driver::kTraceClear) {
        direction = TraceDirection::kClear;
    }
    // A null data pointer becomes an empty view whatever its length says, because a view must not
    // be built from null with a length above zero.
    const std::string_view bytes =
        event->data != nullptr ? std::string_view(event->data, event->length) : std::string_view();
    // The context is the trace_ pointer FollowDriverTrace registered; the cast holds only as long
    // as exactly that type is passed there.
    static_cast<CIoTrace*>(context)->Record(direction, bytes, event->startTime, event->duration,
                                            event->status);
}

constexpr const char* kSearchExpression = "?*INSTR";
constexpr char kNoResource = '?';
constexpr ViUInt32 kIdentityReplyLength = 100;
constexpr ViInt32 kDriverTimeOutMs = 12000;
constexpr gui::Color kLiveColor{0, 255, 0};

constexpr ViUInt16 kGpib = VI_INTF_GPIB;
constexpr ViUInt16 kVxi = VI_INTF_VXI;
constexpr ViUInt16 kGpibVxi = VI_INTF_GPIB_VXI;

// The lambda takes an unsigned char because toupper is undefined for negative values other than
// EOF, which a plain char above 127 may be.
std::string Uppered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

} // namespace

CInstrumentConnection::CInstrumentConnection(ConnectionEnvironment& environment,
                                             CommandLineOptions options, CIoTrace* trace)
    : environment_(environment), options_(std::move(options)), trace_(trace) {}

// Runs before the members are destroyed, so the driver library is still loaded when its callback
// is taken back.
CInstrumentConnection::~CInstrumentConnection() {
    ReleaseInstrument();
}

// The instrument goes first, so that what the driver exchanges while closing its session can still
// reach the trace. Clearing the pointer afterwards makes a second call harmless.
void CInstrumentConnection::ReleaseInstrument() {
    instrument_.reset();
    if (setTraceCallback_ != nullptr) {
        setTraceCallback_(nullptr, nullptr);
        setTraceCallback_ = nullptr;
    }
}

void CInstrumentConnection::FollowDriverTrace() {
    if (trace_ == nullptr) {
        return;
    }
    // A driver without the entry (a vendor's) leaves its I/O out of the trace.
    setTraceCallback_ =
        dynlib::Bind<driver::SetTraceCallbackEntry>(*driverLibrary_, "kvx2260_set_trace_callback");
    if (setTraceCallback_ != nullptr) {
        setTraceCallback_(&RecordDriverEvent, trace_);
    }
}

int CInstrumentConnection::ConnectInstrument() {
    // assign(count, char): GCC 12 warns falsely (-Wrestrict) on assigning a one-letter literal.
    resourceName_.assign(1, kNoResource);
    if (instrument_) {
        return 0;
    }
    // Shown only after the early return above; each later path takes it away again in
    // EnterEmulatedMode or at the end of OpenDriverSession.
    environment_.ShowWaitCursor();

    visaLibrary_ = environment_.LoadVisaLibrary();
    if (!visaLibrary_ || !visa_.Bind(*visaLibrary_)) {
        FailToEmulation("Unable to Load VISA32.DLL.  Livemode disabled.");
        return 1;
    }
    driverLibrary_ = environment_.LoadDriverLibrary();
    if (!driverLibrary_) {
        FailToEmulation("Unable to load kvx2260.DLL.  Livemode disabled.");
        return 1;
    }
    // Registered before a driver session exists, so that the exchanges of kvx2260_init are traced
    // too.
    FollowDriverTrace();

    ViSession opened = VI_NULL;
    if (visa_.openDefaultRM(&opened) < VI_SUCCESS) {
        FailToEmulation("Unable to Open Default RM.  Livemode disabled.");
        return 1;
    }
    // The driver opens its sessions through a resource manager of its own: this one is closed
    // whichever way the connection ends.
    const CVisaObject resourceManager(opened, visa_.close);

    // A resource named on the command line skips search, Accepts and Choose, so its identity is
    // not checked here.
    if (options_.resource) {
        RecordResource(resourceManager.Get(), *options_.resource);
        OpenDriverSession(*options_.resource);
        return 1;
    }

    const auto found = FindAcceptedResources(resourceManager.Get());
    if (!found) {
        FailToEmulation("Unable to Find Resources.  Livemode disabled.");
        return 1;
    }
    const std::vector<std::string>& accepted = *found;
    if (accepted.empty()) {
        FailToEmulation("Unable to Find kvx2260.  Livemode disabled.");
        return 1;
    }
    const auto chosen = Choose(accepted);
    // Cancelling the dialog is the operator's decision, not a failure, so the emulation starts
    // without a message.
    if (!chosen) {
        EnterEmulatedMode();
        return 1;
    }
    // Name and slot are recorded before the driver is tried and stay recorded even if it refuses
    // the resource and the emulation takes over.
    RecordResource(resourceManager.Get(), *chosen);
    OpenDriverSession(*chosen);
    return 1;
}

// Nothing means the search itself failed, an empty list that no resource was accepted; the caller
// has a different message for each.
std::optional<std::vector<std::string>>
CInstrumentConnection::FindAcceptedResources(uint32_t resourceManager) {
    ViFindList opened = VI_NULL;
    ViUInt32 count = 0;
    ViChar descriptor[VI_FIND_BUFLEN] = {};
    if (visa_.findRsrc(resourceManager, const_cast<ViString>(kSearchExpression), &opened, &count,
                       descriptor) < VI_SUCCESS) {
        return std::nullopt;
    }
    const CVisaObject findList(opened, visa_.close);
    std::vector<std::string> accepted;
    for (ViUInt32 i = 0; i < count; ++i) {
        // The search already delivered the first descriptor, so a count of 3 needs two findNext
        // calls. A failing one ends the walk but keeps what was accepted so far.
        if (i > 0 && visa_.findNext(findList.Get(), descriptor) < VI_SUCCESS) {
            break;
        }
        descriptor[VI_FIND_BUFLEN - 1] = '\0';
        if (Accepts(resourceManager, descriptor)) {
            accepted.emplace_back(descriptor);
        }
    }
    return accepted;
}

// The result comes back through a captured local, so OverBus must have finished the exchanges by
// the time it returns.
bool CInstrumentConnection::Accepts(uint32_t resourceManager, const std::string& descriptor) {
    bool accepted = false;
    environment_.OverBus([&] { accepted = Probe(resourceManager, descriptor); });
    return accepted;
}

bool CInstrumentConnection::Probe(uint32_t resourceManager, const std::string& descriptor) {
    ViSession opened = VI_NULL;
    const ViStatus openStatus =
        visa_.open(resourceManager, const_cast<ViRsrc>(descriptor.c_str()), VI_NULL, 0, &opened);
    if (openStatus < VI_SUCCESS) {
        return false;
    }
    // An open that answered a warning opened the session all the same.
    const CVisaObject owner(opened, visa_.close);
    const ViSession session = owner.Get();
    // VISA errors are negative and warnings positive. A warning is turned down here, after the
    // owner was made, so that its session gets closed.
    if (openStatus != VI_SUCCESS) {
        return false;
    }
    bool accepted = false;
    const CTracedVisaIo io(visa_.write, visa_.read, trace_);
    ViUInt16 interfaceType = 0;
    if (visa_.getAttribute(session, VI_ATTR_INTF_TYPE, &interfaceType) == VI_SUCCESS) {
        // With /n it is enough that the resource opens and tells its interface type; nothing is
        // sent to it.
        if (options_.acceptAll) {
            accepted = true;
        } else if (interfaceType == kGpib) {
            static const char kQuery[] = "*IDN?";
            ViUInt32 written = 0;
            // One byte longer than the longest read and filled with zeros, so the reply stays
            // terminated. Only the length of the identity is compared, so whatever follows it in
            // the reply does not matter.
            ViChar reply[kIdentityReplyLength + 1] = {};
            ViUInt32 read = 0;
            const std::string identity = resources::LoadString(resources::ids::str::kIdentity);
            accepted = io.Write(session, reinterpret_cast<const ViByte*>(kQuery), sizeof kQuery - 1,
                                &written) >= VI_SUCCESS &&
                       io.Read(session, reinterpret_cast<ViByte*>(reply), kIdentityReplyLength,
                               &read) >= VI_SUCCESS &&
                       std::strncmp(reply, identity.c_str(), identity.size()) == 0;
        } else if (interfaceType == kVxi || interfaceType == kGpibVxi) {
            // VXI modules are told by their manufacturer and model attributes, without sending
            // them a message. Other interface types fall through and stay refused.
            ViUInt16 manufacturer = 0;
            ViUInt16 model = 0;
            accepted = visa_.getAttribute(session, VI_ATTR_MANF_ID, &manufacturer) == VI_SUCCESS &&
                       visa_.getAttribute(session, VI_ATTR_MODEL_CODE, &model) == VI_SUCCESS &&
                       manufacturer == vxi_identification::kManufacturerCode &&
                       std::find(vxi_identification::kModelCodes.begin(),
                                 vxi_identification::kModelCodes.end(),
                                 model) != vxi_identification::kModelCodes.end();
        }
    }
    return accepted;
}

// Expects a list that is not empty. GPIB0::9::INSTR with VXI0::8::INSTR gives the VXI one without
// asking; VXI0::8::INSTR with GPIB-VXI0::9::INSTR asks, since both names contain "VXI". With /n
// even a single resource is offered in the dialog.
std::optional<std::string> CInstrumentConnection::Choose(const std::vector<std::string>& accepted) {
    if (!options_.acceptAll) {
        if (accepted.size() == 1) {
            return accepted.front();
        }
        const auto isVxi = [](const std::string& d) { return d.find("VXI") != std::string::npos; };
        if (std::count_if(accepted.begin(), accepted.end(), isVxi) == 1) {
            return *std::find_if(accepted.begin(), accepted.end(), isVxi);
        }
    }
    return environment_.SelectInstrument(accepted);
}

void CInstrumentConnection::RecordResource(uint32_t resourceManager,
                                           const std::string& descriptor) {
    ViInt16 slot = -1;
    // A resource that does not open again tells no slot.
    ViStatus slotStatus = VI_ERROR_RSRC_NFOUND;
    environment_.OverBus([&] {
        ViSession opened = VI_NULL;
        if (visa_.open(resourceManager, const_cast<ViRsrc>(descriptor.c_str()), VI_NULL, 0,
                       &opened) < VI_SUCCESS) {
            return;
        }
        const CVisaObject session(opened, visa_.close);
        slotStatus = visa_.getAttribute(session.Get(), VI_ATTR_SLOT, &slot);
    });
    visaSlot_ = slotStatus < VI_SUCCESS ? -1 : slot;
    // Upper case comes first so that a suffix typed in small letters is found as well.
    // VXI0::8::INSTR has it at position 7 and becomes VXI0::8; a SOCKET resource keeps its full
    // name.
    resourceName_ = Uppered(descriptor);
    const size_t suffix = resourceName_.find("::INSTR");
    if (suffix != std::string::npos && suffix >= 1 && suffix <= 99) {
        resourceName_.resize(suffix);
    }
}

CInstrumentConnection::SessionOpening
CInstrumentConnection::InitDriverSession(const std::string& descriptor, uint32_t& session) {
    // The entries are looked up on each call, for first opening and reopening alike. These three
    // are required; the close entry may be missing, which only skips the clean-up after a warning.
    // The session argument is written only when the result is kOpened.
    const auto init = dynlib::Bind<driver::InitEntry>(*driverLibrary_, "kvx2260_init");
    const auto timeOut = dynlib::Bind<driver::TimeOutEntry>(*driverLibrary_, "kvx2260_timeOut");
    const auto errorQueryDetect =
        dynlib::Bind<driver::ErrorQueryDetectEntry>(*driverLibrary_, "kvx2260_errorQueryDetect");
    if (!init || !timeOut || !errorQueryDetect) {
        return SessionOpening::kEntriesMissing;
    }
    const auto close = dynlib::Bind<driver::CloseEntry>(*driverLibrary_, "kvx2260_close");
    ViSession opened = VI_NULL;
    ViStatus status = VI_SUCCESS;
    environment_.OverBus([&] {
        // VI_FALSE leaves out the driver's identity query. The reset follows /r, so a session
        // reopened after a lost link resets the instrument again if that option was given.
        status = init(const_cast<ViRsrc>(descriptor.c_str()), VI_FALSE,
                      options_.reset ? VI_TRUE : VI_FALSE, &opened);
        if (status == VI_SUCCESS) {
            timeOut(opened, kDriverTimeOutMs);
            errorQueryDetect(opened, VI_TRUE);
        } else if (status > VI_SUCCESS && opened != VI_NULL && close != nullptr) {
            // A warning opened the session all the same; refused, it is not left open.
            close(opened);
        }
    });
    if (status != VI_SUCCESS) {
        return SessionOpening::kRefused;
    }
    session = opened;
    return SessionOpening::kOpened;
}

void CInstrumentConnection::OpenDriverSession(const std::string& descriptor) {
    uint32_t session = VI_NULL;
    switch (InitDriverSession(descriptor, session)) {
    case SessionOpening::kEntriesMissing:
        FailToEmulation("Unable to find initialize functions for kvx2260");
        return;
    case SessionOpening::kRefused:
        FailToEmulation("Unable to initialize kvx2260.  Livemode disabled.");
        return;
    case SessionOpening::kOpened:
        break;
    }
    // Kept as given, not in the shortened form of resourceName_, because ReopenDriverSession
    // passes it to the driver again.
    descriptor_ = descriptor;
    connectionColor_ = kLiveColor;
    instrument_ = environment_.CreateLiveInstrument(session, *driverLibrary_, *visaLibrary_);
    environment_.RemoveWaitCursor();
}

// The instrument object stays and only its session is exchanged, so pointers obtained from
// Instrument() remain valid. Failure shows no message and does not switch to the emulation; the
// caller learns of it from the result alone.
bool CInstrumentConnection::ReopenDriverSession() {
    if (!instrument_ || instrument_->GetLiveFlag() != 1 || descriptor_.empty()) {
        return false;
    }
    uint32_t session = VI_NULL;
    if (InitDriverSession(descriptor_, session) != SessionOpening::kOpened) {
        return false;
    }
    instrument_->ReattachSession(session);
    return true;
}

void CInstrumentConnection::EnterEmulatedMode() {
    connectionColor_ = GetPaletteColor(palette::kDarkGrey);
    std::unique_ptr<CInstrument> emulated = std::make_unique<CEmulatedInstrument>();
    // The emulation uses neither VISA nor the driver, so no callback would report its traffic; the
    // wrapper records it instead. Without a trace the model is used directly.
    instrument_ = trace_ != nullptr
                      ? std::make_unique<CTracedInstrument>(std::move(emulated), *trace_)
                      : std::move(emulated);
    environment_.RemoveWaitCursor();
}

void CInstrumentConnection::FailToEmulation(const std::string& message) {
    environment_.ShowMessage(message);
    EnterEmulatedMode();
}
