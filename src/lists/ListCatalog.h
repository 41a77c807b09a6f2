#pragma once

#include <string>
#include <string_view>
#include <vector>

// The names of an instrument's catalog reply, in the order received: the pieces between
// commas, empty pieces skipped.
std::vector<std::string> SplitCatalog(std::string_view catalog);

// True when one of the catalog reply's names is exactly the name.
bool CatalogHolds(std::string_view catalog, std::string_view name);
