/*
 * Builds the dialog templates once and serves them by id. The first call to either public function
 * runs the make functions and stores the results in a static map; later calls only read it.
 * References handed out point into that map, so they stay valid until static data is destroyed at
 * exit.
 */
#include "resources/DialogTemplates.h"

#include "resources/TemplateControls.h"

#include <map>
#include <stdexcept>
#include <string>

namespace resources {

namespace {

const std::map<int, gui::DialogTemplate>& Catalog() {
    static const std::map<int, gui::DialogTemplate> catalog = [] {
        std::map<int, gui::DialogTemplate> built;
        // The list deduces one pointer type, so every builder must take no arguments and return a
        // gui::DialogTemplate.
        for (auto make : {
                 &templates::MakeAboutTemplate,
                 &templates::MakeSelectInstrumentTemplate,
                 &templates::MakeRealNumberTemplate,
                 &templates::MakeIntNumberTemplate,
                 &templates::MakeDefinedListsTemplate,
                 &templates::MakeWaveformTemplate,
                 &templates::MakeMainPanelTemplate,
                 &templates::MakeFreqPanelTemplate,
                 &templates::MakeModPanelTemplate,
                 &templates::MakeOutpAmpPanelTemplate,
                 &templates::MakeStatusPanelTemplate,
                 &templates::MakeSegListPanelTemplate,
                 &templates::MakeSeqListPanelTemplate,
                 &templates::MakeFreqListPanelTemplate,
                 &templates::MakeIoTraceTemplate,
                 &templates::MakeWaveformBuilderTemplate,
             }) {
            auto dialog = make();
            const int id = dialog.id;
            // emplace keeps the first entry for a key, so a template that reuses an id would be
            // dropped silently.
            built.emplace(id, std::move(dialog));
        }
        return built;
    }();
    return catalog;
}

} // namespace

const gui::DialogTemplate& DialogResource(int id) {
    const auto& catalog = Catalog();
    const auto found = catalog.find(id);
    if (found == catalog.end()) {
        throw std::out_of_range("no dialog template " + std::to_string(id));
    }
    return found->second;
}

std::vector<int> DialogResourceIds() {
    std::vector<int> ids;
    // The map iterates in key order, which makes the result ascending whatever the order of the
    // builders.
    for (const auto& [id, dialog] : Catalog()) {
        ids.push_back(id);
    }
    return ids;
}

} // namespace resources
