#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Get File and Save File as the three list panels run them: the file dialog, then the file,
// with a message box for every failure. A failure leaves the record and any old file as they
// were.

// The fields of the file the operator chooses; nothing when cancelled, when the file cannot be
// opened or read, or when it holds more than maxFields fields. maxElements and elementWord
// ("values", "entries") are what the message tells the operator the list holds.
std::optional<std::vector<std::string>> GetListFileFields(std::size_t maxFields, int maxElements,
                                                          std::string_view elementWord);

// Writes text into the file the operator chooses; nothing happens when cancelled.
void SaveListFileText(const std::string& text);

// The messages, for tests.
std::string ListFileOpenFailedMessage(const std::string& path, const std::string& reason);
std::string ListFileTooLongMessage(const std::string& path, int maxElements,
                                   std::string_view elementWord);
std::string ListFileSaveFailedMessage(const std::string& path, const std::string& reason);
