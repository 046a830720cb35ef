#pragma once
// The plural rule of a message catalogue: the C expression over n of a catalogue header's
// "Plural-Forms: nplurals=N; plural=EXPR;" line, parsed once and evaluated without recursion
// limits being left to the input (nesting is bounded) and without traps (x / 0 and x % 0 give 0).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "qel/core/QelExport.h"

class QEL_API QelPluralRule {
public:
    static constexpr unsigned kMaxForms = 16;
    static constexpr unsigned kMaxDepth = 32;   // nested operators and parentheses
    static constexpr unsigned kMaxNodes = 256;

    // The rule of a catalogue without a Plural-Forms line: two forms, the second for n != 1.
    QelPluralRule();

    // Parses `nplurals=N; plural=EXPR;` (the text after "Plural-Forms:"). False with a message,
    // the rule unchanged, when it is malformed.
    bool Parse(std::string_view forms, std::string* error);

    unsigned FormCount() const { return formCount; }
    // The form for `n`: 0 .. FormCount()-1 (a result past the last form gives the first).
    unsigned FormFor(unsigned long n) const;

private:
    enum class Op : uint8_t { Number, N, Not, Mul, Div, Mod, Add, Sub, Less, Greater, LessEq, GreaterEq,
                              Equal, NotEqual, And, Or, Choice };
    struct Node {
        Op op;
        unsigned long value;   // Number
        uint16_t a, b, c;      // operands
    };
    unsigned long Evaluate(uint16_t node, unsigned long n) const;
    friend class QelPluralParser;

    unsigned formCount = 2;
    std::vector<Node> nodes;  // the root is the last
};
