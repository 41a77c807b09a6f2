// The instrument's commands as a table of header patterns bound to handlers.
#pragma once

#include "commands/CommandContext.h"
#include "scpi/HeaderPattern.h"

#include <functional>
#include <string_view>
#include <vector>

namespace k2260sim {

using CommandHandler = std::function<void(CommandContext&)>;

struct CommandDefinition {
    std::string_view pattern;
    CommandHandler set;   // the command form; empty when there is none
    CommandHandler query; // the query form; empty when there is none
    int suffixMin = 1;    // range of the '#' node's suffix
    int suffixMax = 1;
    bool companion = false; // belongs to the K2261 companion module
};

struct CommandLookup {
    const CommandHandler* handler = nullptr; // set when found
    int suffix = 1;
    int error = 0; // -113 or -114 when not found
};

class CommandTable {
public:
    explicit CommandTable(bool companionPresent) : companionPresent_(companionPresent) {}

    void Add(CommandDefinition definition);
    CommandLookup Find(const std::vector<HeaderNode>& nodes, bool query) const;

private:
    struct Entry {
        HeaderPattern pattern;
        CommandDefinition definition;
    };
    std::vector<Entry> entries_;
    bool companionPresent_;
};

} // namespace k2260sim
