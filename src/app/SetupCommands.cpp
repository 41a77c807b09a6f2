/*
 * Saves the instrument's settings to a script file and plays such a file back. Saving asks for the
 * path, composes the whole script in memory and only then writes it, so a failed query never
 * touches the file. Recalling reads and checks the file, runs it against the instrument and has
 * the shown panel read its settings again. The wait cursor covers only the instrument work and is
 * removed before any message box.
 */
#include "app/SetupCommands.h"

#include "app/SaveDialog.h"
#include "app/SfpApp.h"
#include "instrument/Instrument.h"
#include "instrument/InstrumentError.h"
#include "lists/ListFileIo.h"
#include "panels/Panel.h"
#include "resources/ResourceIds.h"
#include "resources/StringTable.h"
#include "setups/EmulatedScpi.h"
#include "setups/SetupFile.h"

#include <array>
#include <ctime>

namespace setup_commands {

namespace {

constexpr const char* kSuggestedName = "setup.scpi";

// Local time in a fixed form of 19 characters, which fits the 32-byte buffer with its terminator.
std::string Now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y-%m-%d %H:%M:%S", &local);
    return text.data();
}

// Only a live instrument is asked. An emulated one, or a null or empty answer, gives the emulated
// identity, so the result always comes from one of these two sources.
std::string Identity(CInstrument& instrument) {
    const char* identity = instrument.GetLiveFlag() == 1 ? instrument.QueryIdentity() : nullptr;
    return identity != nullptr && *identity != '\0' ? identity : CEmulatedScpi::kIdentity;
}

// The file's text, or nothing after saying why it cannot be read. A setup is a few dozen
// lines; a file longer than a list file may be is not one.
std::optional<std::string> ReadSetupFile(CSfpApp& app, const std::string& path) {
    std::string text;
    if (const ListFileResult read = ReadListFile(path, text); !read.ok) {
        app.MessageBox("Unable to read " + path + ": " + read.reason);
        return std::nullopt;
    }
    // A text of exactly the limit is still accepted.
    if (text.size() > kMaxListFileBytes) {
        app.MessageBox(path + " is larger than a setup file can be; nothing was recalled.");
        return std::nullopt;
    }
    return text;
}

} // namespace

void SaveSetup(CSfpApp& app) {
    const auto path = ChooseFileToSave(app, kSuggestedName);
    if (!path) {
        return;
    }
    CInstrument& instrument = app.Instrument();
    std::optional<std::string> script;
    std::string problem;
    app.BeginWaitCursor();
    try {
        // Identity is evaluated inside the try block, so a failing identity query is reported like
        // any other. There are two ways to fail: an exception for instrument errors, and an empty
        // result with the reason in problem.
        script = setup::ComposeSetup(instrument, app.CompanionPresent(), Identity(instrument),
                                     Now(), problem);
    } catch (const CInstrumentError&) {
        app.EndWaitCursor();
        app.ReportError(instrument.GetLastStatus());
        return;
    }
    app.EndWaitCursor();
    if (!script) {
        app.MessageBox("Unable to save the setup: " + problem);
        return;
    }
    // Written beside and renamed into place, as the list files are: a failure keeps the old.
    if (const ListFileResult written = WriteListFile(*path, *script); !written.ok) {
        app.MessageBox("Unable to save the setup to " + *path + ": " + written.reason);
    }
}

void RecallSetup(CSfpApp& app) {
    gui::FileDialogOptions options;
    options.initialName = "*.scpi";
    const auto path = app.ChooseFile(options);
    if (!path) {
        return;
    }
    const auto script = ReadSetupFile(app, *path);
    // Covers a file that could not be read or was too large; the message has already been shown.
    if (!script) {
        return;
    }
    app.BeginWaitCursor();
    const auto stop = setup::RecallSetup(app.Instrument(), *script,
                                         resources::LoadString(resources::ids::str::kTimeOut));
    app.EndWaitCursor();
    if (stop) {
        app.MessageBox("Recall Setup stopped. " + setup::DescribeStop(*stop));
    }
    // Runs after a stopped recall too, because the lines before the stop may already have changed
    // the instrument.
    if (CPanel* panel = app.CurrentPanel()) {
        panel->Sync();
    }
}

} // namespace setup_commands
