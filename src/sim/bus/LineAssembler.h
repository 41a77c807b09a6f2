// Cuts the byte stream of one connection into program messages at LF (a CR before it is
// dropped), keeping at most a bounded number of bytes of a message that has not ended yet,
// and of a message that outgrew that bound only its last few bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace k2260sim {

struct AssembledLine {
    std::string text; // without its terminator; only the last kOverlongTail bytes when overlong
    bool overlong = false; // the line grew beyond the limit and was discarded
};

inline constexpr size_t kOverlongTail = 256;

class LineAssembler {
public:
    explicit LineAssembler(size_t maxLineLength) : maxLineLength_(maxLineLength) {}

    // Appends the complete lines found so far to lines; a line that outgrows the limit is
    // reported once, as overlong, when its terminator arrives.
    void Feed(std::string_view bytes, std::vector<AssembledLine>& lines);
    // At the end of the stream: the last line, when it had no terminator.
    void Finish(std::vector<AssembledLine>& lines);

private:
    size_t maxLineLength_;
    std::string partial_; // the unfinished line, or the tail of an overlong one
    bool discarding_ = false;
};

} // namespace k2260sim
