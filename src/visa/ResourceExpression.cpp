/*
 * Compiles a resource search expression into a state machine and tests names against it without
 * regard to case. Compile runs a recursive-descent parser in which Expression, Sequence, Repeated
 * and Atom each handle one level of precedence and return fragments with open exits. Patch closes
 * these exits as fragments are joined, the last ones to a single Match state. Matches then walks
 * the name character by character with the set of states reachable so far, which AddState expands
 * through the splits. Syntax errors travel up as an empty optional and leave Compile as null.
 */
#include "ResourceExpression.h"

#include <cctype>
#include <optional>
#include <utility>

namespace k2260::visa {

// A Thompson automaton: the match runs over sets of states, so its time is linear in the name
// for any expression, however the stars are nested.
struct ResourceExpression::State {
    // Char, Any and Class use up one character and go on to out; Split uses none and leads to both
    // out and out2; Match has no way on. An output of -1 leads nowhere.
    enum class Kind { Char, Any, Class, Split, Match } kind = Kind::Match;
    unsigned char c = 0;
    bool negated = false;
    // Inclusive bounds; a single character is stored as a range with equal ends.
    std::vector<std::pair<unsigned char, unsigned char>> ranges;
    int out = -1;
    int out2 = -1;
};

namespace {

using State = ResourceExpression::State;

constexpr std::size_t kMaxExpression = 1024;
constexpr int kMaxNesting = 32;

// Literals and name characters both pass through here, so they compare without case. The unsigned
// type keeps the argument in the range toupper accepts.
unsigned char Fold(unsigned char c) {
    return static_cast<unsigned char>(std::toupper(c));
}

// A dangling exit of a fragment: a state and which of its two outputs is still open.
struct Exit {
    int state;
    bool second;
};

// A fragment under construction: its first state and the dangling exits still to be patched.
struct Fragment {
    int start = -1;
    std::vector<Exit> exits;
};

class Compiler {
public:
    Compiler(std::string_view text, std::vector<State>& states) : text_(text), states_(states) {}

    void Patch(const std::vector<Exit>& exits, int target) {
        for (const Exit& exit : exits) {
            (exit.second ? states_[exit.state].out2 : states_[exit.state].out) = target;
        }
    }

    // '|' binds weakest, so "ab|cd" means ab or cd. "a|b|c" gives one split for a and b, and a
    // second that leads to the first and to c. Parsing stops at a ')' without using it up, for
    // Atom to match or Compile to refuse.
    std::optional<Fragment> Expression() {
        auto left = Sequence();
        while (left && Peek() == '|') {
            ++pos_;
            auto right = Sequence();
            if (!right) {
                return std::nullopt;
            }
            const int split = Add(State::Kind::Split);
            states_[split].out = left->start;
            states_[split].out2 = right->start;
            left->exits.insert(left->exits.end(), right->exits.begin(), right->exits.end());
            left->start = split;
        }
        return left;
    }

    bool AtEnd() const { return pos_ == text_.size(); }

    // Returns an index rather than a pointer, since push_back may move the states.
    int Add(State::Kind kind) {
        State state;
        state.kind = kind;
        states_.push_back(std::move(state));
        return static_cast<int>(states_.size()) - 1;
    }

private:
    // -1 marks the end; going through unsigned char keeps the byte 0xFF at 255, distinct from it.
    int Peek() const { return pos_ < text_.size() ? static_cast<unsigned char>(text_[pos_]) : -1; }

    // A sequence may be empty ("(|x)"); its fragment is then a split with one dangling exit.
    std::optional<Fragment> Sequence() {
        std::optional<Fragment> sequence;
        while (Peek() != -1 && Peek() != '|' && Peek() != ')') {
            auto item = Repeated();
            if (!item) {
                return std::nullopt;
            }
            if (!sequence) {
                sequence = std::move(item);
            } else {
                // Every open exit of the sequence so far now leads into the new item, whose exits
                // become those of the whole.
                Patch(sequence->exits, item->start);
                sequence->exits = std::move(item->exits);
            }
        }
        if (!sequence) {
            // out2 stays -1, which AddState skips.
            const int empty = Add(State::Kind::Split);
            sequence = Fragment{empty, {{empty, false}}};
        }
        return sequence;
    }

    std::optional<Fragment> Repeated() {
        std::optional<Fragment> atom;
        if (Peek() == '*' || Peek() == '+') {
            // Nothing precedes it: any run of characters.
            ++pos_;
            const int any = Add(State::Kind::Any);
            atom = Fragment{any, {{any, false}}};
            // Star serves a leading '+' as well, so that too accepts an empty run.
            atom = Star(*atom);
        } else {
            atom = Atom();
        }
        while (atom && (Peek() == '*' || Peek() == '+')) {
            const bool plus = Peek() == '+';
            ++pos_;
            atom = plus ? Plus(*atom) : Star(*atom);
        }
        return atom;
    }

    // Entering through the split allows zero rounds. In "B?*I", B is state 0, '?' 1, the split 2
    // and I 3: state 0 leads to 2, which goes to 1 and back for each further character, or on to
    // 3.
    Fragment Star(Fragment inner) {
        const int split = Add(State::Kind::Split);
        states_[split].out = inner.start;
        Patch(inner.exits, split);
        return Fragment{split, {{split, true}}};
    }

    // The same loop, but entered through inner, so that it runs at least once.
    Fragment Plus(Fragment inner) {
        const int split = Add(State::Kind::Split);
        states_[split].out = inner.start;
        Patch(inner.exits, split);
        return Fragment{inner.start, {{split, true}}};
    }

    // Sequence and Repeated have already ruled out the end of the text, '|', ')', '*' and '+', so
    // there is a character to step over.
    std::optional<Fragment> Atom() {
        const int c = Peek();
        ++pos_;
        switch (c) {
        case '(': {
            // Bounded so that a hostile expression cannot exhaust the stack.
            if (++depth_ > kMaxNesting) {
                // Reached at the 33rd level of open parentheses.
                return std::nullopt;
            }
            auto inner = Expression();
            --depth_;
            if (!inner || Peek() != ')') {
                return std::nullopt;
            }
            ++pos_;
            return inner;
        }
        case '?': {
            const int any = Add(State::Kind::Any);
            return Fragment{any, {{any, false}}};
        }
        case '[':
            return Class();
        case '\\':
            if (Peek() == -1) {
                return std::nullopt;
            }
            return Literal(static_cast<unsigned char>(text_[pos_++]));
        // These stand for themselves only behind a backslash.
        case ']':
        case '{':
        case '}':
            return std::nullopt;
        default:
            return Literal(static_cast<unsigned char>(c));
        }
    }

    Fragment Literal(unsigned char c) {
        const int state = Add(State::Kind::Char);
        states_[state].c = Fold(c);
        return Fragment{state, {{state, false}}};
    }

    // Starts after the '['. "[0-9A]" stores the ranges 0 to 9 and A to A; "[]" and "[^]" end
    // without a range and are refused.
    std::optional<Fragment> Class() {
        const int state = Add(State::Kind::Class);
        if (Peek() == '^') {
            states_[state].negated = true;
            ++pos_;
        }
        while (Peek() != ']') {
            if (Peek() == -1) {
                return std::nullopt;
            }
            auto low = ClassChar();
            if (!low) {
                return std::nullopt;
            }
            unsigned char high = *low;
            // A '-' right before the ']' is an ordinary member, so "[a-]" accepts a and the
            // hyphen.
            if (Peek() == '-' && pos_ + 1 < text_.size() && text_[pos_ + 1] != ']') {
                ++pos_;
                const auto end = ClassChar();
                if (!end || *end < *low) {
                    return std::nullopt;
                }
                high = *end;
            }
            states_[state].ranges.emplace_back(*low, high);
        }
        ++pos_;
        if (states_[state].ranges.empty()) {
            return std::nullopt;
        }
        return Fragment{state, {{state, false}}};
    }

    // Needs at least one character left. A backslash makes the next one plain, which is how ']'
    // can be a member.
    std::optional<unsigned char> ClassChar() {
        if (Peek() == '\\') {
            ++pos_;
            if (Peek() == -1) {
                return std::nullopt;
            }
        }
        return static_cast<unsigned char>(text_[pos_++]);
    }

    std::string_view text_;
    std::vector<State>& states_;
    std::size_t pos_ = 0;
    int depth_ = 0;
};

bool ClassAccepts(const State& state, unsigned char c) {
    bool inside = false;
    for (const auto& [low, high] : state.ranges) {
        // Compare both cases so that [a-z] matches "GPIB" as VISA's case-insensitive search does.
        const unsigned char lower = static_cast<unsigned char>(std::tolower(c));
        const unsigned char upper = static_cast<unsigned char>(std::toupper(c));
        if ((lower >= low && lower <= high) || (upper >= low && upper <= high)) {
            inside = true;
            break;
        }
    }
    // For "[^a]" both a and A count as inside, so both are refused.
    return inside != state.negated;
}

// Adds the state or, if it is a split, the states reachable from it without using a character.
// mark holds the generation in which a state was last visited, so each enters a set once and a
// loop of splits, as in "**", comes to an end.
void AddState(const std::vector<State>& states, int index, std::vector<int>& set,
              std::vector<unsigned>& mark, unsigned generation) {
    std::vector<int> stack{index};
    while (!stack.empty()) {
        const int current = stack.back();
        stack.pop_back();
        if (current < 0 || mark[current] == generation) {
            continue;
        }
        mark[current] = generation;
        if (states[current].kind == State::Kind::Split) {
            stack.push_back(states[current].out2);
            stack.push_back(states[current].out);
        } else {
            set.push_back(current);
        }
    }
}

} // namespace

// Defined here because destroying the states needs State to be a complete type.
ResourceExpression::~ResourceExpression() = default;

std::unique_ptr<ResourceExpression> ResourceExpression::Compile(std::string_view expression) {
    if (expression.size() > kMaxExpression) {
        return nullptr;
    }
    std::unique_ptr<ResourceExpression> compiled(new ResourceExpression());
    Compiler compiler(expression, compiled->states_);
    auto fragment = compiler.Expression();
    // Text left over means a stray ')', as in "a)".
    if (!fragment || !compiler.AtEnd()) {
        return nullptr;
    }
    const int match = compiler.Add(State::Kind::Match);
    compiler.Patch(fragment->exits, match);
    compiled->start_ = fragment->start;
    return compiled;
}

bool ResourceExpression::Matches(std::string_view name) const {
    std::vector<unsigned> mark(states_.size(), 0);
    // Starts above the zeros in mark; raising it for each character makes the old marks stale
    // without clearing them.
    unsigned generation = 1;
    std::vector<int> current;
    std::vector<int> next;
    AddState(states_, start_, current, mark, generation);
    for (const char raw : name) {
        const auto c = static_cast<unsigned char>(raw);
        ++generation;
        next.clear();
        for (const int index : current) {
            const State& state = states_[index];
            const bool accepts = (state.kind == State::Kind::Any) ||
                                 (state.kind == State::Kind::Char && state.c == Fold(c)) ||
                                 (state.kind == State::Kind::Class && ClassAccepts(state, c));
            if (accepts) {
                AddState(states_, state.out, next, mark, generation);
            }
        }
        current.swap(next);
        // No state can take up the rest of the name.
        if (current.empty()) {
            return false;
        }
    }
    // The whole name has to match: the expression "GPIB" reaches Match after the B, but for the
    // name "GPIB0" the set runs empty at the 0.
    for (const int index : current) {
        if (states_[index].kind == State::Kind::Match) {
            return true;
        }
    }
    return false;
}

} // namespace k2260::visa
