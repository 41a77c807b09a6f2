#pragma once

#include "app/CommandLine.h"
#include "app/VisaEntries.h"
#include "instrument/DriverEntries.h"
#include "platform/dynlib/EntryResolver.h"
#include "platform/gui/Geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CInstrument;
class CIoTrace;

// What the connection needs of the program around it; tests put their own in its place.
class ConnectionEnvironment {
public:
    virtual ~ConnectionEnvironment() = default;
    // The VISA library, loaded so that the driver loaded after it binds to the same one.
    virtual std::unique_ptr<dynlib::EntryResolver> LoadVisaLibrary() = 0;
    virtual std::unique_ptr<dynlib::EntryResolver> LoadDriverLibrary() = 0;
    virtual void ShowMessage(const std::string& text) = 0;
    // The Select Instrument dialog: the chosen descriptor, or nothing when cancelled.
    virtual std::optional<std::string>
    SelectInstrument(const std::vector<std::string>& descriptors) = 0;
    virtual void ShowWaitCursor() = 0;
    virtual void RemoveWaitCursor() = 0;
    // Runs the connection's own exchanges with the instrument (probing a resource, opening the
    // driver session) so that the window keeps painting while they wait.
    virtual void OverBus(const std::function<void()>& exchanges) = 0;
    // The live instrument on an open driver session.
    virtual std::unique_ptr<CInstrument>
    CreateLiveInstrument(uint32_t session, const dynlib::EntryResolver& driver,
                         const dynlib::EntryResolver& visa) = 0;
};

// Finds the instrument through VISA, checks its identity, opens the driver session on it, or
// falls back to the emulation; then holds what it found for the rest of the run. The two
// libraries stay loaded as long as this object lives, which is the whole run.
class CInstrumentConnection {
public:
    // trace, when given, records the connection's own VISA I/O and the driver's.
    CInstrumentConnection(ConnectionEnvironment& environment, CommandLineOptions options,
                          CIoTrace* trace = nullptr);
    ~CInstrumentConnection();

    // 0 when an instrument exists already (nothing done), else 1; every failure ends in
    // Emulated mode after one message.
    int ConnectInstrument();

    CInstrument* Instrument() const { return instrument_.get(); }
    // A fresh driver session on the resource of the live instrument, with the same options, in
    // place of one whose link was lost. False (nothing changed) when it cannot be opened.
    bool ReopenDriverSession();
    // Deletes the instrument; a live one closes its driver session.
    void ReleaseInstrument();

    // Upper case, without "::INSTR"; "?" until a resource was chosen.
    const std::string& ResourceName() const { return resourceName_; }
    // The slot VISA reported for the chosen resource, -1 when it could not tell or none was
    // chosen.
    int32_t VisaSlot() const { return visaSlot_; }
    gui::Color ConnectionColor() const { return connectionColor_; }

private:
    // The resources the search found and Accepts took, in VISA's order; nothing when the
    // search failed.
    std::optional<std::vector<std::string>> FindAcceptedResources(uint32_t resourceManager);
    bool Accepts(uint32_t resourceManager, const std::string& descriptor);
    // What Accepts asks of the resource, over the bus.
    bool Probe(uint32_t resourceManager, const std::string& descriptor);
    std::optional<std::string> Choose(const std::vector<std::string>& accepted);
    void RecordResource(uint32_t resourceManager, const std::string& descriptor);
    enum class SessionOpening { kOpened, kEntriesMissing, kRefused };
    // kvx2260_init with the program's time-out and error detection on the new session.
    SessionOpening InitDriverSession(const std::string& descriptor, uint32_t& session);
    void OpenDriverSession(const std::string& descriptor);
    // Registers the trace with the driver's own trace entry, where the driver has one.
    void FollowDriverTrace();
    void EnterEmulatedMode();
    void FailToEmulation(const std::string& message);

    ConnectionEnvironment& environment_;
    CommandLineOptions options_;
    std::unique_ptr<dynlib::EntryResolver> visaLibrary_;
    std::unique_ptr<dynlib::EntryResolver> driverLibrary_;
    VisaEntries visa_;
    CIoTrace* trace_;
    driver::SetTraceCallbackEntry setTraceCallback_ = nullptr;
    std::unique_ptr<CInstrument> instrument_;
    std::string resourceName_ = "?";
    // The descriptor the driver session was opened on, for reopening it.
    std::string descriptor_;
    int32_t visaSlot_ = -1;
    gui::Color connectionColor_;
};
