// Feeds arbitrary instrument replies to every query of the live instrument: the same bytes as
// the text every text query gets back and, read as a double, as every number. Nothing may read
// past a reply buffer, and every enumerated answer is an index of its table or -1.
#include "instrument/LiveInstrument.h"
#include "instrument/ScpiHeaders.h"
#include "support/FakeDriver.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Headers whose reply the fake serves as text. A text query added to the instrument needs its
// header here, or the fuzzer's bytes don't reach it.
constexpr const char* kTextQueries[] = {
    scpi::kGetFunction,        scpi::kGetFrequencyMode,   scpi::kGetRampPolarity,
    scpi::kGetPmUnits,         scpi::kGetPmState,         scpi::kGetPmSource,
    scpi::kGetSweepSpacing,    scpi::kGetVoltageUnits,    scpi::kGetSweepDirection,
    scpi::kGetReferenceSource, scpi::kGetOutputImpedance, scpi::kGetOutputLoad,
    scpi::kGetFskSource,       scpi::kGetFskFrequencies,  scpi::kGetSegmentCatalog,
    scpi::kGetSequenceCatalog, scpi::kQueryIdentity};

// Headers whose reply the fake serves as a number, all fed with the same double.
constexpr const char* kNumberQueries[] = {
    scpi::kGetOutputFilterState,  scpi::kGetOutputFilterFrequency,
    scpi::kGetOperationCondition, scpi::kGetInput1Impedance,
    scpi::kGetInput2Impedance,    scpi::kGetOutput2Impedance,
    scpi::kGetOutput3Impedance,   scpi::kGetOutput4Impedance,
    scpi::kGetOutput2Attenuation, scpi::kGetAmplitude,
    scpi::kGetFrequency,          scpi::kGetOutputState};

// Accepts -1 for an unknown reply and 0 to tableSize - 1 otherwise; with a size of 6, both 6 and
// -2 abort. Abort ends the run in any build, whereas an assert disappears under NDEBUG.
void CheckIndex(int16_t index, int16_t tableSize) {
    if (index < -1 || index >= tableSize) {
        std::abort();
    }
}

} // namespace

// libFuzzer finds this function by its unmangled name and calls it again and again in one process.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FakeDriver& fake = FakeDriver::Instance();
    // The fake is one shared instance. Without clearing it, replies from an earlier input would
    // remain, and a crash couldn't be repeated from its own input alone.
    fake.Clear();
    // Built with an explicit length, so NUL bytes inside the input stay part of the reply.
    const std::string reply(reinterpret_cast<const char*>(data), size);
    double number = 0.0;
    // Input shorter than a double fills only the first bytes and the rest stay zero. Copying
    // avoids a misaligned read, and any bit pattern may result, including NaN and infinity.
    std::memcpy(&number, data, std::min(size, sizeof number));
    for (const char* header : kTextQueries) {
        fake.texts[header] = reply;
    }
    for (const char* header : kNumberQueries) {
        fake.numbers[header] = number;
    }
    fake.visaReply = reply;

    // A new instrument for each input starts without values remembered from the previous one.
    CLiveInstrument instrument(kTestSession, fake.driverEntries, fake.visaEntries,
                               [] { return int16_t{1}; });
    int16_t index = 0;
    instrument.GetFunction(index);
    CheckIndex(index, 6);
    instrument.GetFrequencyMode(index);
    CheckIndex(index, 5);
    instrument.GetReferenceSource(index);
    CheckIndex(index, 6);
    instrument.GetFskSource(index);
    CheckIndex(index, 9);
    instrument.GetOutputLoad(index);
    CheckIndex(index, 3);
    instrument.GetVoltageUnits(index);
    CheckIndex(index, 6);
    // From here on the calls exercise the handling of the reply itself, so a read past a buffer
    // can show up in a sanitizer build.
    instrument.GetRampPolarity(index);
    instrument.GetPmUnits(index);
    instrument.GetPmState(index);
    instrument.GetPmSource(index);
    instrument.GetSweepSpacing(index);
    instrument.GetSweepDirection(index);
    instrument.GetOutputImpedance(index);
    instrument.GetOutputFilter(index);
    instrument.GetOperationCondition(index);
    instrument.GetInput1Impedance(index);
    instrument.GetOutput2Impedance(index);
    instrument.GetOutput3Impedance(index);
    instrument.GetOutput2Attenuation(index);

    double first = 1.0;
    double second = 2.0;
    instrument.GetFskFrequencies(first, second);
    // The instrument receives only a pointer and relies on the caller to provide
    // kCatalogBufferSize characters. However long the reply is, the terminator must lie within
    // them, or reading the catalog as a string would run past its end.
    std::array<char, CInstrument::kCatalogBufferSize> catalog{};
    instrument.GetSegmentCatalog(catalog.data());
    if (std::memchr(catalog.data(), '\0', catalog.size()) == nullptr) {
        std::abort();
    }
    instrument.GetSequenceCatalog(catalog.data());
    // Whatever the reply, callers may use the identity without a null test.
    const char* identity = instrument.QueryIdentity();
    if (identity == nullptr) {
        std::abort();
    }
    instrument.QueryOptions();
    return 0;
}
