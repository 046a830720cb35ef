/*
 * Compiles the plural expression of a Plural-Forms header into a flat list of nodes and evaluates
 * it for a number. Parse cuts out the two fields, and QelPluralParser appends nodes while
 * descending through the precedence levels. Operands are appended before the operator that refers
 * to them by index, so the root is the last node, which is where FormFor starts Evaluate. Limits
 * on node count and nesting bound the recursion of both parsing and evaluation. A failed Parse
 * leaves the former rule in place.
 */
#include "qel/core/QelPluralRule.h"

#include <cctype>
#include <iterator>

// A recursive-descent parser of C's operator precedence, one function a level, counting depth.
class QelPluralParser {
public:
    QelPluralParser(std::string_view text, std::vector<QelPluralRule::Node>& nodes) : text(text), nodes(nodes) {}

    bool Expression(uint16_t& out) { return Choice(out); }
    bool AtEnd() {
        SkipSpace();
        return pos == text.size();
    }
    std::string error;

private:
    using Op = QelPluralRule::Op;
    struct Binary {
        const char* token;
        Op op;
    };

    void SkipSpace() {
        while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
    }
    // Consumes the token if it comes next. On a mismatch only white space has been skipped, so the
    // caller can try another token.
    bool Take(std::string_view token) {
        SkipSpace();
        if (text.substr(pos, token.size()) != token) return false;
        // '<' is not '<=', '!' is not '!=', '|' alone is no operator
        if (token.size() == 1 && pos + 1 < text.size() && (token == "<" || token == ">" || token == "!") &&
            text[pos + 1] == '=')
            return false;
        pos += token.size();
        return true;
    }
    // The first error is kept, being the one nearest its cause; columns count from 1 within the
    // expression.
    bool Fail(const std::string& what) {
        if (error.empty()) error = what + " at column " + std::to_string(pos + 1);
        return false;
    }
    // `a`, `b` and `c` are indexes of nodes already added, or 0 where the operator has no such
    // operand. They come by value, so `out` may be the variable that supplied one of them.
    bool Add(Op op, unsigned long value, uint16_t a, uint16_t b, uint16_t c, uint16_t& out) {
        if (nodes.size() >= QelPluralRule::kMaxNodes) return Fail("plural expression too long");
        nodes.push_back({op, value, a, b, c});
        out = static_cast<uint16_t>(nodes.size() - 1);
        return true;
    }
    // Restores the depth on every return path, so that neighbouring subexpressions do not add up.
    struct Deeper {
        explicit Deeper(unsigned& d) : depth(d) { ++depth; }
        ~Deeper() { --depth; }
        unsigned& depth;
    };

    // Parses a conditional, or just its condition when no '?' follows. Both branches recurse here,
    // which makes it group to the right: n==1 ? 0 : n==2 ? 1 : 2 holds the second conditional in
    // its last branch.
    bool Choice(uint16_t& out) {
        Deeper guard(depth);
        if (depth > QelPluralRule::kMaxDepth) return Fail("plural expression nested too deeply");
        uint16_t condition;
        if (!Level(0, condition)) return false;
        if (!Take("?")) {
            out = condition;
            return true;
        }
        uint16_t yes, no;
        if (!Choice(yes)) return false;
        if (!Take(":")) return Fail("':' expected");
        if (!Choice(no)) return false;
        return Add(Op::Choice, 0, condition, yes, no, out);
    }

    // The binary levels from the loosest (||) to the tightest (* / %).
    bool Level(unsigned level, uint16_t& out) {
        static constexpr Binary kOr[] = {{"||", Op::Or}};
        static constexpr Binary kAnd[] = {{"&&", Op::And}};
        static constexpr Binary kEquality[] = {{"==", Op::Equal}, {"!=", Op::NotEqual}};
        static constexpr Binary kRelation[] = {{"<=", Op::LessEq}, {">=", Op::GreaterEq}, {"<", Op::Less}, {">", Op::Greater}};
        static constexpr Binary kSum[] = {{"+", Op::Add}, {"-", Op::Sub}};
        static constexpr Binary kProduct[] = {{"*", Op::Mul}, {"/", Op::Div}, {"%", Op::Mod}};
        struct Row {
            const Binary* ops;
            unsigned count;
        };
        static constexpr Row kLevels[] = {{kOr, 1}, {kAnd, 1}, {kEquality, 2}, {kRelation, 4}, {kSum, 2}, {kProduct, 3}};
        // Below the tightest binary level come the operands.
        if (level == std::size(kLevels)) return Unary(out);
        uint16_t left;
        if (!Level(level + 1, left)) return false;
        // Folding each result into `left` groups to the left: 10 - 3 - 2 becomes (10 - 3) - 2 = 5.
        for (;;) {
            const Binary* found = nullptr;
            for (unsigned i = 0; i < kLevels[level].count && !found; ++i)
                if (Take(kLevels[level].ops[i].token)) found = &kLevels[level].ops[i];
            if (!found) break;
            uint16_t right;
            if (!Level(level + 1, right)) return false;
            if (!Add(found->op, 0, left, right, 0, left)) return false;
        }
        out = left;
        return true;
    }

    bool Unary(uint16_t& out) {
        if (Take("!")) {
            // Repeated '!' recurses without passing through Choice, so it has to count its own
            // depth.
            Deeper guard(depth);
            if (depth > QelPluralRule::kMaxDepth) return Fail("plural expression nested too deeply");
            uint16_t operand;
            if (!Unary(operand)) return false;
            return Add(Op::Not, 0, operand, 0, 0, out);
        }
        if (Take("(")) {
            // Parentheses leave no node; they only restart at the loosest level, and Choice counts
            // the nesting.
            if (!Choice(out)) return false;
            if (!Take(")")) return Fail("')' expected");
            return true;
        }
        SkipSpace();
        // The only variable is the single letter n. In "nn" the second one is left over, and Parse
        // refuses it as unexpected text.
        if (pos < text.size() && text[pos] == 'n') {
            ++pos;
            return Add(Op::N, 0, 0, 0, 0, out);
        }
        if (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
            unsigned long value = 0;
            while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
                if (value > 999999999ul) return Fail("number too large");
                value = value * 10 + static_cast<unsigned long>(text[pos++] - '0');
            }
            return Add(Op::Number, value, 0, 0, 0, out);
        }
        return Fail(pos < text.size() ? "unexpected '" + std::string(1, text[pos]) + "'" : "expression cut short");
    }

    std::string_view text;
    std::vector<QelPluralRule::Node>& nodes;
    size_t pos = 0;
    unsigned depth = 0;
};

// The rule in force until a Parse succeeds. Node 2, the root, compares nodes 0 and 1, giving form
// 0 for 1 and form 1 for other numbers.
QelPluralRule::QelPluralRule() {
    // n != 1
    nodes = {{Op::N, 0, 0, 0, 0}, {Op::Number, 1, 0, 0, 0}, {Op::NotEqual, 0, 0, 1, 0}};
}

namespace {

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// The value of `name=` among the ';'-separated fields, or false.
bool Field(std::string_view forms, std::string_view name, std::string_view& value) {
    while (!forms.empty()) {
        const size_t end = forms.find(';');
        std::string_view field = Trimmed(forms.substr(0, end));
        forms = end == std::string_view::npos ? std::string_view() : forms.substr(end + 1);
        // The first '=' ends the name, so the ones inside an expression such as n==1 stay in the
        // value. The whole name is compared, which keeps "nplurals" from matching "plural".
        const size_t eq = field.find('=');
        if (eq != std::string_view::npos && Trimmed(field.substr(0, eq)) == name) {
            value = Trimmed(field.substr(eq + 1));
            return true;
        }
    }
    return false;
}

}  // namespace

bool QelPluralRule::Parse(std::string_view forms, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = "Plural-Forms: " + what;
        return false;
    };
    std::string_view count, expression;
    if (!Field(forms, "nplurals", count)) return fail("no nplurals");
    if (!Field(forms, "plural", expression)) return fail("no plural expression");
    // At most two digits, and nothing else, reach std::stoul below, so it cannot throw.
    if (count.empty() || count.size() > 2 || count.find_first_not_of("0123456789") != std::string_view::npos)
        return fail("nplurals is not a number from 1 to " + std::to_string(kMaxForms));
    const unsigned parsedCount = static_cast<unsigned>(std::stoul(std::string(count)));
    if (parsedCount < 1 || parsedCount > kMaxForms)
        return fail("nplurals is not a number from 1 to " + std::to_string(kMaxForms));
    std::vector<Node> parsed;
    QelPluralParser parser(expression, parsed);
    uint16_t root = 0;
    if (!parser.Expression(root)) return fail(parser.error);
    // The parser stops at the first thing it cannot continue with; without this test "n 1" would
    // be taken as "n".
    if (!parser.AtEnd()) return fail("unexpected text after the expression");
    // FormFor evaluates from the last node, so the root must be there.
    if (root != parsed.size() - 1) return fail("malformed expression");
    // Count and nodes belong together and change only once everything has passed.
    formCount = parsedCount;
    nodes = std::move(parsed);
    return true;
}

// Works in unsigned long, with comparisons and logic giving 0 or 1. For n % 10 == 1 and n = 21 the
// remainder is 1 and the result 1. Subtraction wraps: n - 1 for n = 0 is the largest value.
unsigned long QelPluralRule::Evaluate(uint16_t node, unsigned long n) const {
    const Node& x = nodes[node];
    switch (x.op) {
        case Op::Number: return x.value;
        case Op::N: return n;
        case Op::Not: return !Evaluate(x.a, n);
        case Op::Mul: return Evaluate(x.a, n) * Evaluate(x.b, n);
        case Op::Div: {
            // The divisor comes from the catalogue's expression and may be 0, as in 5 % n for n =
            // 0; the result is then 0.
            const unsigned long d = Evaluate(x.b, n);
            return d ? Evaluate(x.a, n) / d : 0;
        }
        case Op::Mod: {
            const unsigned long d = Evaluate(x.b, n);
            return d ? Evaluate(x.a, n) % d : 0;
        }
        case Op::Add: return Evaluate(x.a, n) + Evaluate(x.b, n);
        case Op::Sub: return Evaluate(x.a, n) - Evaluate(x.b, n);
        case Op::Less: return Evaluate(x.a, n) < Evaluate(x.b, n);
        case Op::Greater: return Evaluate(x.a, n) > Evaluate(x.b, n);
        case Op::LessEq: return Evaluate(x.a, n) <= Evaluate(x.b, n);
        case Op::GreaterEq: return Evaluate(x.a, n) >= Evaluate(x.b, n);
        case Op::Equal: return Evaluate(x.a, n) == Evaluate(x.b, n);
        case Op::NotEqual: return Evaluate(x.a, n) != Evaluate(x.b, n);
        case Op::And: return Evaluate(x.a, n) && Evaluate(x.b, n);
        case Op::Or: return Evaluate(x.a, n) || Evaluate(x.b, n);
        // Only the chosen branch is evaluated.
        case Op::Choice: return Evaluate(x.a, n) ? Evaluate(x.b, n) : Evaluate(x.c, n);
    }
    return 0;
}

unsigned QelPluralRule::FormFor(unsigned long n) const {
    const unsigned long form = Evaluate(static_cast<uint16_t>(nodes.size() - 1), n);
    // Parse does not compare the expression's results with the form count. With nplurals=2 and
    // plural=n, the number 5 gives 5, which is out of range and falls back to form 0.
    return form < formCount ? static_cast<unsigned>(form) : 0;
}
