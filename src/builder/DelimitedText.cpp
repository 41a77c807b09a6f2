/*
 * Turns delimited text into samples in one pass and stops at the first fault with a message for
 * the operator. ReadDelimitedFile loads the text and passes it to ReadDelimitedText, which takes
 * lines from a reader, cuts each into fields and converts them to numbers. The first data line
 * settles the separator and the column count, and each later line must match both. Lines and
 * fields are views into the caller's text, so the text must stay alive and unchanged while it is
 * read.
 */
#include "builder/DelimitedText.h"

#include "lists/ListFileIo.h"

#include <array>
#include <charconv>
#include <cmath>

namespace builder {

namespace {

enum class Separator { kTab, kSemicolon, kBlank, kComma };
constexpr std::array kSeparatorsTried{Separator::kTab, Separator::kSemicolon, Separator::kBlank,
                                      Separator::kComma};

// A data line has one or two fields; a third is only counted, to refuse the line.
constexpr std::size_t kMaxFields = 3;
// Counted in bytes, not characters.
constexpr std::size_t kShownFieldLength = 40;

// LF is left out because LineReader has already cut it off. Unlike std::isspace, the test does not
// depend on the locale and is defined for negative char values.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The count can exceed the fields stored: a line of five has count 5 but only three texts, so a
// loop over the texts must stop at kMaxFields.
struct Fields {
    std::array<std::string_view, kMaxFields> text{};
    std::size_t count = 0;

    void Add(std::string_view field) {
        if (count < kMaxFields) {
            text[count] = Trimmed(field);
        }
        ++count;
    }
};

char SeparatorChar(Separator separator) {
    switch (separator) {
    case Separator::kTab:
        return '\t';
    case Separator::kSemicolon:
        return ';';
    case Separator::kComma:
        return ',';
    // Split deals with blanks before it asks for a mark, since a run of them counts as one
    // separator.
    case Separator::kBlank:
        break;
    }
    return ' ';
}

// Blanks in a row separate once, so they never make an empty field. Any other mark counts each
// time: "1;;2" gives three fields with an empty middle one, which ParseDecimal refuses.
Fields Split(std::string_view line, Separator separator) {
    Fields fields;
    line = Trimmed(line);
    if (separator == Separator::kBlank) {
        std::size_t start = 0;
        while (start < line.size()) {
            std::size_t end = start;
            while (end < line.size() && !IsBlank(line[end])) {
                ++end;
            }
            fields.Add(line.substr(start, end - start));
            while (end < line.size() && IsBlank(line[end])) {
                ++end;
            }
            start = end;
        }
        return fields;
    }
    const char mark = SeparatorChar(separator);
    // A separator that ends the line (as some spreadsheets write) opens no field.
    if (line.size() > 1 && line.back() == mark) {
        // Only one mark is dropped: "1;2;" has two fields, but "1;2;;" has three, the last one
        // empty. A line that is nothing but the mark keeps it and gives two empty fields.
        line.remove_suffix(1);
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = line.find(mark, start);
        fields.Add(line.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) {
            return fields;
        }
        start = end + 1;
    }
}

bool AllNumbers(const Fields& fields, bool decimalComma) {
    // Must come before the loop, which would otherwise index past the stored fields.
    if (fields.count > kMaxFields) {
        return false;
    }
    for (std::size_t i = 0; i < fields.count; ++i) {
        if (!ParseDecimal(fields.text[i], decimalComma)) {
            return false;
        }
    }
    return true;
}

// The separator that splits the line into two or more numbers, if any.
std::optional<Separator> SeparatorOf(std::string_view line) {
    for (const Separator separator : kSeparatorsTried) {
        const Fields fields = Split(line, separator);
        // Three numbers pass as well, so that the caller can refuse the line for its column count.
        // For "0,5;1,25" the tab leaves one field, then the semicolon gives two that read as 0.5
        // and 1.25 with the decimal comma. "1,2" stays whole until the comma is tried, which gives
        // 1 and 2.
        if (fields.count >= 2 && AllNumbers(fields, separator != Separator::kComma)) {
            return separator;
        }
    }
    return std::nullopt;
}

// The field as the message shows it: short, and with nothing that is not printable.
std::string Shown(std::string_view field) {
    std::string shown;
    for (const char c : field.substr(0, kShownFieldLength)) {
        shown += (c >= ' ' && c <= '~') ? c : '?';
    }
    if (field.size() > kShownFieldLength) {
        shown += "...";
    }
    return shown;
}

Outcome<Samples> BadField(std::size_t line, std::size_t column, std::string_view field) {
    return Outcome<Samples>::Failure("Line " + std::to_string(line) + ", column " +
                                     std::to_string(column) + ": \"" + Shown(field) +
                                     "\" is not a number.");
}

// Walks the text line by line; a line ends at LF, CR LF or CR.
class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text) {
        // A UTF-8 byte order mark would otherwise stick to the first field and make a first line
        // of numbers look like a header.
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") {
            text_.remove_prefix(3);
        }
    }
    // Blank lines are returned and counted too, so that Number() matches what an editor shows. A
    // line end at the very end of the text opens no further line.
    bool Next(std::string_view& line) {
        if (position_ >= text_.size()) {
            return false;
        }
        const std::size_t end = text_.find_first_of("\r\n", position_);
        const std::size_t stop = end == std::string_view::npos ? text_.size() : end;
        line = text_.substr(position_, stop - position_);
        position_ = stop;
        // At most one CR and then one LF are taken, so CR LF ends one line while two LFs end two.
        if (position_ < text_.size() && text_[position_] == '\r') {
            ++position_;
        }
        if (position_ < text_.size() && text_[position_] == '\n') {
            ++position_;
        }
        ++number_;
        return true;
    }
    std::size_t Number() const { return number_; }

private:
    std::string_view text_;
    std::size_t position_ = 0;
    std::size_t number_ = 0;
};

} // namespace

std::optional<double> ParseDecimal(std::string_view field, bool decimalComma) {
    field = Trimmed(field);
    if (!field.empty() && field.front() == '+') {
        // std::from_chars accepts a leading minus but no plus. Only one plus is dropped; a second
        // is refused below.
        field.remove_prefix(1);
    }
    if (field.empty() || field.front() == '+') {
        return std::nullopt;
    }
    // Declared outside the block below because the field may point into it until the conversion is
    // done.
    std::array<char, 64> copy{};
    const std::size_t comma = field.find(',');
    if (comma != std::string_view::npos) {
        // The comma must be the only mark in the field: "1,5" becomes "1.5", while "1.234,5" and
        // "1,234,5" are refused. The length check keeps the copy within its 64 characters; a field
        // without a comma is not copied and has no such limit.
        if (!decimalComma || field.size() > copy.size() ||
            field.find_first_of(",.", comma + 1) != std::string_view::npos ||
            field.find('.') != std::string_view::npos) {
            return std::nullopt;
        }
        field.copy(copy.data(), field.size());
        copy[comma] = '.';
        field = std::string_view(copy.data(), field.size());
    }
    double value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // The end check refuses trailing text such as "12V". std::from_chars also reads "inf" and
    // "nan", which the last test refuses.
    if (error != std::errc() || end != field.data() + field.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

Outcome<Samples> ReadDelimitedText(std::string_view text, std::size_t maxSamples) {
    LineReader lines(text);
    std::string_view line;
    bool first = true;
    std::optional<Separator> separator;
    std::size_t columns = 0;
    Samples samples;
    while (lines.Next(line)) {
        if (Trimmed(line).empty()) {
            continue;
        }
        // Zero columns means that no data line has been found yet; once it is set, the layout is
        // not worked out again.
        if (columns == 0) {
            separator = SeparatorOf(line);
            const Fields fields = Split(line, separator.value_or(Separator::kBlank));
            const bool numbers =
                separator ? true : fields.count == 1 && ParseDecimal(fields.text[0], true);
            // Only the first line that is not blank may be a header. A second line without numbers
            // is taken as data and reported as a bad field.
            if (!numbers && first) {
                first = false; // a header
                continue;
            }
            columns = separator ? fields.count : 1;
        }
        first = false;
        const Separator used = separator.value_or(Separator::kBlank);
        const bool decimalComma = used != Separator::kComma;
        Fields fields = Split(line, used);
        // Without a separator the whole line is the field, so "3 4" in a file of single values is
        // reported in full as not a number.
        if (!separator) {
            fields.count = 1;
            fields.text[0] = Trimmed(line);
        }
        const std::size_t number = lines.Number();
        if (fields.count != columns || columns > 2) {
            const std::size_t limit = std::min(fields.count, kMaxFields);
            // A field that is no number is reported ahead of a wrong count, since it names the
            // exact column.
            for (std::size_t i = 0; i < limit; ++i) {
                if (!ParseDecimal(fields.text[i], decimalComma)) {
                    return BadField(number, i + 1, fields.text[i]);
                }
            }
            return Outcome<Samples>::Failure(
                "Line " + std::to_string(number) + " has " + std::to_string(fields.count) +
                (fields.count == 1 ? " field" : " fields") +
                (columns > 2 ? "; the builder takes one column of values or two of time and "
                               "value."
                             : " where the first data line has " + std::to_string(columns) + "."));
        }
        // Two places are enough, because more than two columns were refused above.
        std::array<double, 2> values{};
        for (std::size_t i = 0; i < columns; ++i) {
            const auto value = ParseDecimal(fields.text[i], decimalComma);
            if (!value) {
                return BadField(number, i + 1, fields.text[i]);
            }
            values[i] = *value;
        }
        // Checked before adding, so a file of exactly maxSamples is accepted.
        if (samples.values.size() >= maxSamples) {
            return Outcome<Samples>::Failure("The file holds more than " +
                                             std::to_string(maxSamples) +
                                             " samples, more than the builder resamples.");
        }
        if (columns == 2) {
            // Equal times are refused too. In a file of single values the times stay empty.
            if (!samples.times.empty() && !(values[0] > samples.times.back())) {
                return Outcome<Samples>::Failure("Line " + std::to_string(number) +
                                                 ": the time does not rise above the time "
                                                 "before it.");
            }
            samples.times.push_back(values[0]);
            samples.values.push_back(values[1]);
        } else {
            samples.values.push_back(values[0]);
        }
    }
    // Reached for an empty text, for blank lines only and for a header with nothing after it.
    if (samples.values.empty()) {
        return Outcome<Samples>::Failure("The file holds no values.");
    }
    return samples;
}

Outcome<Samples> ReadDelimitedFile(const std::string& path, std::size_t maxBytes,
                                   std::size_t maxSamples) {
    std::string text;
    const ListFileResult read = ReadBoundedFile(path, text, maxBytes);
    if (!read.ok) {
        return Outcome<Samples>::Failure("Cannot read the file \"" + path + "\" (" + read.reason +
                                         ").");
    }
    if (text.size() > maxBytes) {
        // Whole MiB, rounded down: the default limit shows as 64.
        return Outcome<Samples>::Failure("The file \"" + path + "\" is larger than " +
                                         std::to_string(maxBytes / (1024 * 1024)) +
                                         " MiB, more than the builder reads.");
    }
    auto samples = ReadDelimitedText(text, maxSamples);
    if (!samples) {
        // The path goes in front of the message, which itself names only the line and column.
        return Outcome<Samples>::Failure("\"" + path + "\": " + samples.Message());
    }
    return samples;
}

} // namespace builder
