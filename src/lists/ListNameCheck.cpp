/*
 * Scans a name byte by byte for one that could alter an instrument message and, at the first
 * found, shows a message box and answers false, so the caller can stop before sending. The finder
 * and the message text need no user interface; only CheckListName touches the running application.
 */
#include "lists/ListNameCheck.h"

#include "platform/gui/Application.h"

#include <array>
#include <cstdio>

namespace {

constexpr char kDelete = 0x7F;
constexpr char kLastControl = 0x1F;

bool IsForbidden(char c) {
    // Where char is signed, bytes from 0x80 up are negative and would pass for control characters;
    // as unsigned they are let through, as is the space, 0x20.
    const auto byte = static_cast<unsigned char>(c);
    return byte <= static_cast<unsigned char>(kLastControl) || c == kDelete || c == ';' ||
           c == ',' || c == '"' || c == '\'' || c == '#';
}

std::string Describe(char c) {
    switch (c) {
    case ';':
        return "the semicolon \";\"";
    case ',':
        return "the comma \",\"";
    case '"':
        return "the double quote '\"'";
    case '\'':
        return "the single quote \"'\"";
    case '#':
        return "the number sign \"#\"";
    case '\r':
        return "a carriage return (CR)";
    case '\n':
        return "a line feed (LF)";
    case '\t':
        return "a tab (TAB)";
    case kDelete:
        return "the delete character (DEL)";
    default: {
        // The longest text, such as "the control character 0x1F", takes 26 characters and its
        // terminator, so 32 bytes hold it.
        std::array<char, 32> text{};
        std::snprintf(text.data(), text.size(), "the control character 0x%02X",
                      static_cast<unsigned>(static_cast<unsigned char>(c)));
        return text.data();
    }
    }
}

} // namespace

std::optional<char> FindForbiddenNameCharacter(std::string_view name) {
    for (const char c : name) {
        if (IsForbidden(c)) {
            return c;
        }
    }
    return std::nullopt;
}

std::string ForbiddenNameMessage(char forbidden) {
    return "The name holds " + Describe(forbidden) +
           ", which the instrument cannot take in a name. Nothing was sent.";
}

bool CheckListName(std::string_view name) {
    const auto forbidden = FindForbiddenNameCharacter(name);
    if (!forbidden) {
        return true;
    }
    gui::Application::Current().MessageBox(ForbiddenNameMessage(*forbidden));
    return false;
}
