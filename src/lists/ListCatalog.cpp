#include "lists/ListCatalog.h"

#include <algorithm>

std::vector<std::string> SplitCatalog(std::string_view catalog) {
    std::vector<std::string> names;
    std::size_t start = 0;
    // For "A,,B" start runs 0, 2, 3, then 5, which exceeds the size 4 and ends the loop.
    while (start <= catalog.size()) {
        std::size_t end = catalog.find(',', start);
        if (end == std::string_view::npos) {
            end = catalog.size();
        }
        if (end > start) {
            names.emplace_back(catalog.substr(start, end - start));
        }
        start = end + 1;
    }
    return names;
}

bool CatalogHolds(std::string_view catalog, std::string_view name) {
    const std::vector<std::string> names = SplitCatalog(catalog);
    return std::find(names.begin(), names.end(), name) != names.end();
}
