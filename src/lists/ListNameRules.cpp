/*
 * Shortens or upper-cases a typed name by fixed rules, without touching a box or a record.
 */
#include "lists/ListNameRules.h"

namespace {

constexpr std::size_t kKeptLength = 8;
constexpr std::size_t kLongestWhileTyping = 12;

} // namespace

std::string NameKeptWhileTyping(std::string_view text) {
    // A text of 10 characters is kept whole, one of 13 is cut to 8.
    return std::string(text.size() > kLongestWhileTyping ? text.substr(0, kKeptLength) : text);
}

std::string NameKeptOnLeaving(std::string_view text) {
    // substr stops at the end of a shorter text, so an empty one stays empty.
    return std::string(text.substr(0, kKeptLength));
}

std::string NameAsTheInstrumentKeepsIt(std::string_view text) {
    std::string name(text);
    for (char& c : name) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return name;
}
