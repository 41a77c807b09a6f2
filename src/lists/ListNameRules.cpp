/*
 * Raises a to z by arithmetic, so "Seg_1" becomes "SEG_1".
 */
#include "lists/ListNameRules.h"

std::string NameAsTheInstrumentKeepsIt(std::string_view text) {
    std::string name(text);
    for (char& c : name) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return name;
}
