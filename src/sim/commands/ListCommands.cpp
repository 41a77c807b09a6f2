/*
 * Registers the commands that edit the list memory: voltage segments, sequences of segments, and
 * the frequency list. Select commands choose the segment or sequence that the define, data and
 * delete-selected commands then work on, so a client selects first. The handlers read and check
 * the parameters' form and leave the rules of segments and sequences to ListMemory, whose result
 * is turned into a command error. The frequency list has no such step and is checked against the
 * generator's limits here. The handlers keep references to the instrument, which must outlive the
 * table.
 */
#include "commands/Commands.h"
#include "commands/ParameterReader.h"
#include "device/SignalLimits.h"
#include "scpi/ScpiError.h"
#include "scpi/ScpiNumber.h"

namespace k2260sim {

namespace {

using namespace scpi_error;

// The order matters: the index is stored as a flag, with 0 for ASCii and 1 for PACKed, and the
// query uses the flag to pick the reply.
constexpr Token kListFormats[] = {{"ASCii", "ASC"}, {"PACKed", "PACK"}};

// Error 0 means success; any other code fails the command, and Device then reports it with its
// detail.
void Apply(CommandContext& ctx, const ListResult& result) {
    if (result.error != 0) {
        ctx.Fail(result.error, result.detail);
    }
}

// For commands without parameters that may be refused. The parameter check comes first, so
// "DELete:ALL 1" fails without deleting anything.
CommandHandler Action(std::function<ListResult()> action) {
    return [action = std::move(action)](CommandContext& ctx) {
        if (ExpectParameterCount(ctx, 0)) {
            Apply(ctx, action());
        }
    };
}

CommandHandler ReplyText(std::function<std::string()> reply) {
    return [reply = std::move(reply)](CommandContext& ctx) {
        if (ExpectParameterCount(ctx, 0)) {
            ctx.Reply(reply());
        }
    };
}

// Segments and sequences are LIST1 (the default suffix); LIST2 holds the frequency list.
CommandDefinition List2(CommandDefinition definition) {
    definition.suffixMin = 2;
    definition.suffixMax = 2;
    return definition;
}

// The sequence the generator plays, which must not be deleted under it.
std::string Playing(const Instrument& instrument) {
    return instrument.running ? instrument.generator.userWaveform : std::string();
}

void AddSegmentCommands(CommandTable& table, Instrument& instrument) {
    ListMemory& lists = instrument.lists;
    table.Add({"[SOURce:]LIST#:SEGMent:SELect",
               [&lists](CommandContext& ctx) {
                   if (const auto name = ReadName(ctx)) {
                       Apply(ctx, lists.SelectSegment(*name));
                   }
               },
               ReplyText([&lists] { return QuotedString(lists.SelectedSegment()); })});
    table.Add({"[SOURce:]LIST#:SEGMent:DEFine",
               [&lists](CommandContext& ctx) {
                   // ReadNumberAt looks at one position and would overlook a second parameter, so
                   // the count is checked first.
                   if (!ExpectParameterCount(ctx, 1)) {
                       return;
                   }
                   // An empty unit list refuses a suffix, and no range is applied, so the limits
                   // of the size are for DefineSegment to check. MIN and MAX are not understood
                   // here.
                   if (const auto points = ReadNumberAt(ctx, 0, {})) {
                       Apply(ctx, lists.DefineSegment(*points));
                   }
               },
               ReplyText([&lists] {
                   return FormatNr1(static_cast<long long>(lists.SelectedSegmentSize()));
               })});
    table.Add({"[SOURce:]LIST#:SEGMent:VOLTage",
               [&lists](CommandContext& ctx) {
                   // The whole list is read before the segment is touched: one bad value fails the
                   // command and the old voltages stay. The list is moved on, as it can be as long
                   // as a full segment.
                   if (auto volts = ReadNumberList(ctx, ListMemory::kMaxSegmentPoints, kVolts)) {
                       Apply(ctx, lists.SetSegmentVoltages(std::move(*volts)));
                   }
               },
               [&lists](CommandContext& ctx) {
                   if (!ExpectParameterCount(ctx, 0)) {
                       return;
                   }
                   const auto* points = lists.SelectedSegmentPoints();
                   // The data query fails without a selection, while POINts? below answers 0 for
                   // the same state.
                   if (points == nullptr) {
                       ctx.Fail(kSettingsConflict, "no segment selected");
                       return;
                   }
                   ctx.Reply(NumberListReply(*points));
               }});
    table.Add({"[SOURce:]LIST#:SEGMent:VOLTage:POINts?", {}, ReplyText([&lists] {
                   const auto* points = lists.SelectedSegmentPoints();
                   return FormatNr1(points == nullptr ? 0 : static_cast<long long>(points->size()));
               })});
    table.Add({"[SOURce:]LIST#:SEGMent:DELete:SELected",
               Action([&lists] { return lists.DeleteSelectedSegment(); }),
               {}});
    // The running flag is read when the command executes, not when it is registered, so the
    // refusal follows the generator's present state.
    table.Add({"[SOURce:]LIST#:SEGMent:DELete:ALL",
               Action([&] { return lists.DeleteAllSegments(instrument.running); }),
               {}});
    table.Add({"[SOURce:]LIST#:SEGMent:CATalog?", {}, ReplyText([&lists] {
                   return lists.SegmentCatalog();
               })});
}

void AddSequenceCommands(CommandTable& table, Instrument& instrument) {
    ListMemory& lists = instrument.lists;
    table.Add({"[SOURce:]LIST#:SSEQuence:SELect",
               [&lists](CommandContext& ctx) {
                   if (const auto name = ReadName(ctx)) {
                       Apply(ctx, lists.SelectSequence(*name));
                   }
               },
               ReplyText([&lists] { return QuotedString(lists.SelectedSequence()); })});
    table.Add({"[SOURce:]LIST#:SSEQuence:DEFine",
               [&lists](CommandContext& ctx) {
                   if (!ExpectParameterCount(ctx, 1)) {
                       return;
                   }
                   // Read like the segment size above: one plain number, with its limits left to
                   // the list memory.
                   if (const auto entries = ReadNumberAt(ctx, 0, {})) {
                       Apply(ctx, lists.DefineSequence(*entries));
                   }
               },
               ReplyText([&lists] {
                   return FormatNr1(static_cast<long long>(lists.SelectedSequenceSize()));
               })});
    table.Add({"[SOURce:]LIST#:SSEQuence:SEQuence[:SEGMents]",
               [&lists](CommandContext& ctx) {
                   // Names are passed on as one list, so a parameter that is not a name leaves the
                   // sequence as it was.
                   if (auto names = ReadNameList(ctx, ListMemory::kMaxSequenceEntries)) {
                       Apply(ctx, lists.SetSequenceSegments(std::move(*names)));
                   }
               },
               ReplyText([&lists] {
                   std::string text;
                   // Without a selected sequence the pointer is null and the reply is an empty
                   // text, not an error.
                   if (const auto* names = lists.SelectedSequenceSegments()) {
                       for (const std::string& name : *names) {
                           // The comma is put before every name but the first: A, B and C give
                           // "A,B,C".
                           text += (text.empty() ? "" : ",") + name;
                       }
                   }
                   return text;
               })});
    table.Add({"[SOURce:]LIST#:SSEQuence:DWELl:COUNt",
               [&lists](CommandContext& ctx) {
                   // Counts arrive as doubles and are passed on unrounded; turning them into the
                   // integers the query prints is left to SetDwellCounts.
                   if (const auto counts = ReadNumberList(ctx, ListMemory::kMaxSequenceEntries)) {
                       Apply(ctx, lists.SetDwellCounts(*counts));
                   }
               },
               ReplyText([&lists] {
                   std::string text;
                   if (const auto* counts = lists.SelectedDwellCounts()) {
                       for (int count : *counts) {
                           text += (text.empty() ? "" : ",") + FormatNr1(count);
                       }
                   }
                   return text;
               })});
    // The name of the playing sequence is worked out at each call, so the list memory can compare
    // it with the selection and refuse to delete it under the generator.
    table.Add({"[SOURce:]LIST#:SSEQuence:DELete:SELected",
               Action([&] {
                   return lists.DeleteSelectedSequence(Playing(instrument), instrument.running);
               }),
               {}});
    table.Add({"[SOURce:]LIST#:SSEQuence:DELete:ALL",
               Action([&] { return lists.DeleteAllSequences(instrument.running); }),
               {}});
    table.Add({"[SOURce:]LIST#:SSEQuence:CATalog?", {}, ReplyText([&lists] {
                   return lists.SequenceCatalog();
               })});
}

void AddFrequencyListCommands(CommandTable& table, Instrument& instrument) {
    ListMemory& lists = instrument.lists;
    const GeneratorSettings& g = instrument.generator;
    // List2 limits these entries to suffix 2, so they do not answer for LIST1, which a header
    // without a suffix means.
    table.Add(List2({"[SOURce:]LIST#:FREQuency",
                     [&lists, &g](CommandContext& ctx) {
                         auto hertz = ReadNumberList(ctx, ListMemory::kMaxFrequencyPoints, kHertz);
                         if (!hertz) {
                             return;
                         }
                         // The limits depend on the generator's settings at this moment, so they
                         // are computed for each command and not once at registration.
                         const Limits limits = FrequencyLimits(g);
                         // Every value is checked before anything is stored, so one frequency out
                         // of range leaves the old list whole. Unlike ReadNumber, this comparison
                         // has no tolerance at the limits.
                         for (double f : *hertz) {
                             if (f < limits.min || f > limits.max) {
                                 ctx.Fail(kDataOutOfRange);
                                 return;
                             }
                         }
                         lists.frequencies = std::move(*hertz);
                     },
                     ReplyText([&lists] { return NumberListReply(lists.frequencies); })}));
    table.Add(List2({"[SOURce:]LIST#:FREQuency:POINts?", {}, ReplyText([&lists] {
                         return FormatNr1(static_cast<long long>(lists.frequencies.size()));
                     })}));
    table.Add(List2({"[SOURce:]LIST#:FORMat[:DATA]",
                     [&lists](CommandContext& ctx) {
                         if (const auto index = ReadToken(ctx, kListFormats)) {
                             // Only the two indexes of the token table can arrive here, so
                             // anything but 1 means ASCii.
                             lists.frequencyFormatPacked = *index == 1;
                         }
                     },
                     ReplyText([&lists] {
                         return std::string(
                             kListFormats[lists.frequencyFormatPacked ? 1 : 0].reply);
                     })}));
}

} // namespace

void RegisterListCommands(CommandTable& table, Instrument& instrument) {
    AddSegmentCommands(table, instrument);
    AddSequenceCommands(table, instrument);
    AddFrequencyListCommands(table, instrument);
}

} // namespace k2260sim
