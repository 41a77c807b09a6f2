/*
 * Reads values from a message by a scanf-like format, fetching bytes through a callback when the
 * buffer runs out. FormatScan walks the format, skips white space, matches literals and hands each
 * conversion that Parse accepts to ScanText or ScanNumbers. Both draw on Input, which works on the
 * caller's ScanBuffer, so a message read in part can go on in the next call. Numbers are collected
 * as text, converted as a whole and range-checked before they are stored. A count pointer is taken
 * before the target pointer, and a suppressed conversion takes no argument.
 */
#include "FormatScan.h"

#include "FormatLength.h"
#include "FormatPrint.h"
#include "visa.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <limits>

namespace k2260::visa {
namespace {

// Looks one byte ahead in the caller's buffer. Advance moves the position unchecked, so call it
// only after Peek has returned a byte.
class Input {
public:
    Input(ScanBuffer& buffer, const ScanFill& fill) : buffer_(buffer), fill_(fill) {}

    // The next byte, or -1 at the end of the message or after a failed read.
    int Peek() {
        if (buffer_.position < buffer_.bytes.size()) {
            // The cast keeps bytes from 0x80 up positive; 0xFF would otherwise look like the end
            // mark -1.
            return static_cast<unsigned char>(buffer_.bytes[buffer_.position]);
        }
        if (buffer_.ended || status_ < 0) {
            return -1;
        }
        buffer_.Clear();
        std::string chunk;
        bool ended = false;
        const ViStatus status = fill_(chunk, ended);
        buffer_.bytes = std::move(chunk);
        // A read that brings nothing and no end would bring nothing again.
        buffer_.ended = ended || buffer_.bytes.empty();
        if (status < 0) {
            status_ = status;
            // Bytes that came with a failed read are still handed out before Peek returns -1.
            buffer_.ended = true;
        }
        return Peek();
    }
    void Advance() { ++buffer_.position; }
    ViStatus Status() const { return status_; }
    void SkipSpace() {
        while (Peek() == ' ' || Peek() == '\t' || Peek() == '\r' || Peek() == '\n') {
            Advance();
        }
    }

private:
    ScanBuffer& buffer_;
    const ScanFill& fill_;
    ViStatus status_ = VI_SUCCESS;
};

using Size = FormatSize;

struct Conversion {
    bool suppress = false;
    bool array = false;
    bool countFromArgument = false; // "#"
    int count = 0;
    int width = -1;
    Size size = Size::Default;
    char type = 0;
};

bool ReadDigits(const char*& p, int& out) {
    long value = 0;
    while (*p >= '0' && *p <= '9') {
        value = value * 10 + (*p++ - '0');
        if (value > kMaxFormattedArray) {
            return false;
        }
    }
    out = static_cast<int>(value);
    return true;
}

ViStatus Parse(const char*& p, Conversion& c) {
    if (*p == '*') {
        c.suppress = true;
        ++p;
    }
    if (*p == ',') {
        ++p;
        c.array = true;
        if (*p == '#') {
            ++p;
            c.countFromArgument = true;
        } else if (*p < '0' || *p > '9' || !ReadDigits(p, c.count)) {
            // An array must state its size, so %,d is refused: nothing would bound the writes into
            // the caller's array.
            return VI_ERROR_INV_FMT;
        }
    } else if (*p == '#') {
        ++p;
        c.countFromArgument = true;
    }
    // A literal array count has already taken all the digits, so elements can have a width only in
    // the "#" form, as in %,#5d.
    if (*p >= '0' && *p <= '9') {
        if (!ReadDigits(p, c.width)) {
            return VI_ERROR_INV_FMT;
        }
    }
    if (!ReadSizeAndType(p, c.size, c.type)) {
        return VI_ERROR_INV_FMT;
    }
    const bool number = std::strchr("diuoxfeEgG", c.type) != nullptr;
    if (!number && std::strchr("cstT", c.type) == nullptr) {
        return VI_ERROR_NSUP_FMT;
    }
    if (c.array && !number) {
        return VI_ERROR_NSUP_FMT;
    }
    // A buffer of unknown size cannot be filled safely.
    if (!c.suppress && (c.type == 's' || c.type == 't' || c.type == 'T') && c.width < 0 &&
        !c.countFromArgument) {
        return VI_ERROR_NSUP_FMT;
    }
    return VI_SUCCESS;
}

bool IsReal(char type) {
    return std::strchr("feEgG", type) != nullptr;
}

bool InNumber(int c, char type) {
    if (c < 0) {
        return false;
    }
    // Signs count at any place, so 1-2 is taken as one text, which the parser then refuses as a
    // whole.
    if (c == '+' || c == '-' || (c >= '0' && c <= '9')) {
        return true;
    }
    if (IsReal(type)) {
        // Apart from the exponent, these letters spell inf, infinity and nan, which from_chars
        // understands.
        return c == '.' || std::strchr("eEiInNfFaAtTyY", c) != nullptr;
    }
    return type == 'x' && std::isxdigit(c) != 0;
}

// The number's text, read whole even when too long (and then refused), so that the next
// conversion starts after it.
bool ReadNumberText(Input& input, char type, int width, std::string& text) {
    input.SkipSpace();
    text.clear();
    bool tooLong = false;
    // A width of 0 sets no limit. With %3d, 12345 gives 123 and leaves 45 for the next conversion.
    const std::size_t limit = width > 0 ? static_cast<std::size_t>(width) : SIZE_MAX;
    std::size_t taken = 0;
    while (taken < limit && InNumber(input.Peek(), type)) {
        if (text.size() < kMaxNumberText) {
            text += static_cast<char>(input.Peek());
        } else {
            tooLong = true;
        }
        input.Advance();
        ++taken;
    }
    return !text.empty() && !tooLong;
}

bool ParseInteger(std::string_view text, char type, long long& out) {
    // from_chars accepts a minus but no leading plus, so the plus is removed first.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    // Unlike in C, %i is always decimal: 010 reads as 10.
    const int base = type == 'x' ? 16 : type == 'o' ? 8 : 10;
    if (base == 16 && text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out, base);
    // The text must be used up to its last character; a value beyond long long is refused through
    // error.
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

bool ParseReal(std::string_view text, double& out) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    if (!text.empty() && text.front() == '-' && text.size() > 1 && text[1] == '+') {
        return false;
    }
    // from_chars ignores the locale, so the decimal separator is a point: +1.5E+01 loses its front
    // plus and gives 15.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

template <typename T>
bool Fits(long long value) {
    return value >= static_cast<long long>(std::numeric_limits<T>::min()) &&
           value <= static_cast<long long>(std::numeric_limits<T>::max());
}

// Stores element `index` of the conversion's kind at `target`.
bool StoreNumber(const Conversion& c, const std::string& text, void* target, int index) {
    // The text is converted even when target is null, so a suppressed or surplus element that is
    // not a number still fails the scan.
    if (IsReal(c.type)) {
        double value = 0;
        if (!ParseReal(text, value)) {
            return false;
        }
        if (target) {
            // As in scanf, %f fills a ViReal32 and %lf a ViReal64.
            if (c.size == Size::Default) {
                static_cast<ViReal32*>(target)[index] = static_cast<ViReal32>(value);
            } else {
                static_cast<ViReal64*>(target)[index] = value;
            }
        }
        return true;
    }
    long long value = 0;
    if (!ParseInteger(text, c.type, value)) {
        return false;
    }
    switch (c.size) {
    case Size::Short:
        // The slot may be signed or unsigned in the caller's code, so -32768 to 65535 passes;
        // 65535 is stored as the bits of -1, which a ViUInt16 reads as 65535.
        if (!Fits<ViInt16>(value) && !Fits<ViUInt16>(value)) {
            return false;
        }
        if (target) {
            static_cast<ViInt16*>(target)[index] = static_cast<ViInt16>(value);
        }
        return true;
    case Size::LongLong:
        if (target) {
            static_cast<ViInt64*>(target)[index] = value;
        }
        return true;
    default:
        if (!Fits<ViInt32>(value) && !Fits<ViUInt32>(value)) {
            return false;
        }
        if (target) {
            static_cast<ViInt32*>(target)[index] = static_cast<ViInt32>(value);
        }
        return true;
    }
}

ViStatus ScanNumbers(Input& input, const Conversion& c, va_list& arguments) {
    ViInt32* countArgument = nullptr;
    int capacity = c.array ? c.count : 1;
    if (c.countFromArgument && !c.suppress) {
        countArgument = va_arg(arguments, ViInt32*);
        // On entry the count argument holds the room in the caller's array. A null pointer or a
        // negative count leaves no room, yet the numbers are still read.
        capacity = countArgument ? std::max<ViInt32>(*countArgument, 0) : 0;
    }
    void* target = c.suppress ? nullptr : va_arg(arguments, void*);
    int stored = 0;
    std::string text;
    for (int element = 0;; ++element) {
        if (!ReadNumberText(input, c.type, c.width, text)) {
            return input.Status() < 0 ? input.Status() : VI_ERROR_INV_FMT;
        }
        // Elements beyond the capacity are read and dropped, so that the next conversion starts
        // behind the list: %,3d on 1,2,3,4 stores three and consumes four.
        const bool keep = element < capacity;
        if (!StoreNumber(c, text, keep ? target : nullptr, element)) {
            return VI_ERROR_INV_FMT;
        }
        stored += keep ? 1 : 0;
        if (!c.array) {
            break;
        }
        input.SkipSpace();
        if (input.Peek() != ',') {
            break;
        }
        input.Advance();
    }
    // Reports the elements kept, not those read; after an error above, the caller's count is
    // unchanged.
    if (countArgument) {
        *countArgument = stored;
    }
    return VI_SUCCESS;
}

ViStatus ScanText(Input& input, const Conversion& c, va_list& arguments) {
    ViInt32* sizeArgument = nullptr;
    // The width does not count the NUL, so %5s needs a buffer of 6 bytes.
    std::size_t capacity = c.width >= 0 ? static_cast<std::size_t>(c.width) + 1 : 0;
    if (c.type == 'c' && c.width < 0) {
        capacity = 2; // one character; %c stores no NUL, so one byte is used
    }
    if (c.countFromArgument && !c.suppress) {
        sizeArgument = va_arg(arguments, ViInt32*);
        capacity = sizeArgument && *sizeArgument > 0 ? static_cast<std::size_t>(*sizeArgument) : 0;
    }
    char* target = c.suppress ? nullptr : va_arg(arguments, char*);
    if (!c.suppress && !target) {
        return VI_ERROR_USER_BUF;
    }
    if (c.type == 's') {
        input.SkipSpace();
    }
    // The message bytes that may be stored: a "#" size of 8 gives 7 for %#s, which ends with a
    // NUL, and 8 for %#c, which does not.
    const std::size_t room = c.type == 'c' ? capacity - (c.countFromArgument ? 0 : 1)
                                           : (capacity > 0 ? capacity - 1 : 0);
    std::size_t stored = 0;
    std::size_t taken = 0;
    for (int ch = input.Peek(); ch >= 0; ch = input.Peek()) {
        if (c.type == 's' && (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n')) {
            break;
        }
        // Only %c stops when the room is full. The other types read on to their own end and drop
        // the surplus: %3s on ABCDE stores ABC and consumes all five.
        if (c.type == 'c' && taken == room) {
            break;
        }
        input.Advance();
        ++taken;
        if (target && stored < room) {
            target[stored++] = static_cast<char>(ch);
        }
        // The newline belongs to the line: it is consumed, and stored if there is room.
        if (c.type == 'T' && ch == '\n') {
            break;
        }
    }
    if (input.Status() < 0) {
        return input.Status();
    }
    // %t accepts an empty rest of the message and gives an empty string; the other types need at
    // least one byte.
    if (taken == 0 && c.type != 't') {
        return VI_ERROR_INV_FMT;
    }
    if (target && c.type != 'c' && capacity > 0) {
        target[stored] = '\0';
    }
    if (sizeArgument) {
        *sizeArgument = static_cast<ViInt32>(stored);
    }
    return VI_SUCCESS;
}

} // namespace

ViStatus FormatScan(const char* format, va_list* argumentList, ScanBuffer& buffer,
                    const ScanFill& fill) {
    if (!format) {
        return VI_ERROR_INV_FMT;
    }
    // Without this reset, Peek would see the old end mark and return -1 without reading the next
    // message.
    if (buffer.ended && buffer.position >= buffer.bytes.size()) {
        buffer.Clear();
        buffer.ended = false; // a new message, read when the first conversion needs it
    }
    va_list& arguments = *argumentList;
    Input input(buffer, fill);
    ViStatus status = VI_SUCCESS;
    for (const char* p = format; *p && status == VI_SUCCESS;) {
        // White space in the format matches any amount in the message, including none.
        if (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') {
            input.SkipSpace();
            ++p;
            continue;
        }
        if (*p != '%' || p[1] == '%') {
            // "%%" stands for one percent sign; after the step, p[-1] is the character to match in
            // both cases.
            p += *p == '%' ? 2 : 1;
            const char expected = p[-1];
            if (input.Peek() != static_cast<unsigned char>(expected)) {
                status = input.Status() < 0 ? input.Status() : VI_ERROR_INV_FMT;
                break;
            }
            input.Advance();
            continue;
        }
        ++p;
        Conversion c;
        status = Parse(p, c);
        if (status != VI_SUCCESS) {
            break;
        }
        status = std::strchr("cstT", c.type) ? ScanText(input, c, arguments)
                                             : ScanNumbers(input, c, arguments);
    }
    // What the format left unread of an ended message is dropped; the rest of an unfinished one
    // stays for the next call.
    if (buffer.ended) {
        buffer.Clear();
    }
    return status;
}

} // namespace k2260::visa
