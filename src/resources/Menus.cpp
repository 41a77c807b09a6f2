/*
 * Builds the main menu as a tree of items and hands it out by id. Three small helpers make the
 * kinds of item, and MakeMainMenu nests them into popups. The finished menu sits in a static map
 * that is filled on the first lookup, so callers share one instance by reference.
 */
#include "resources/Menus.h"

#include "resources/ResourceIds.h"

#include <map>
#include <stdexcept>
#include <string>

namespace resources {

namespace {

gui::MenuItem Command(std::string text, int commandId) {
    return gui::MenuItem{std::move(text), commandId, {}};
}

// A separator is a default-constructed item: it has neither text nor children.
gui::MenuItem Separator() {
    return gui::MenuItem{};
}

// A popup carries command 0 because choosing it only opens its children, so no real command may
// use 0.
gui::MenuItem Popup(std::string text, std::vector<gui::MenuItem> items) {
    return gui::MenuItem{std::move(text), 0, std::move(items)};
}

gui::Menu MakeMainMenu() {
    using namespace ids::cmd;
    // The ampersand marks the access key, as in Self &Test for T. Keep these letters distinct
    // within a popup.
    return gui::Menu{
        ids::kIdrMainMenu,
        {
            Popup("&Systems",
                  {Command("&Reset", kReset), Command("&Sync", kSync),
                   Command("Self &Test", kSelfTest), Separator(),
                   Command("Sa&ve Setup...", kSaveSetup), Command("Re&call Setup...", kRecallSetup),
                   Command("I/O Tr&ace...", kIoTrace),
                   Command("&Waveform Builder...", kWaveformBuilder), Separator(),
                   Command("&Exit", kExit)}),
            // The Status panel has two items, the second with no text; both are kept because
            // the resource file has them.
            Popup("&Panels",
                  {Command("&Main", kMainPanel), Command("&Frequency", kFreqPanel),
                   Command("Modulation", kModPanel), Command("Se&gment List", kSegListPanel),
                   Command("Se&quence List", kSeqListPanel), Command("Freq &List", kFreqListPanel),
                   Command("&kvx2261", kOutpAmpPanel), Command("&Status ", kStatusPanel),
                   Command("", kStatusPanel)}),
            Popup("&Help", {Command("&Help Contents", kHelpContents), Separator(),
                            Command("&About...", kAbout)}),
        }};
}

} // namespace

const gui::Menu& MenuResource(int id) {
    static const std::map<int, gui::Menu> menus = {{ids::kIdrMainMenu, MakeMainMenu()}};
    const auto found = menus.find(id);
    if (found == menus.end()) {
        throw std::out_of_range("no menu resource " + std::to_string(id));
    }
    return found->second;
}

} // namespace resources
