/*
 * Builds JSON values in memory, writes them out as indented text and parses such text back. An
 * object is two parallel vectors, its keys and its items, and an array uses the items alone. Write
 * starts the recursive WriteTo, which appends a whole tree to one string. ParseJson hands its text
 * to a recursive-descent Parser whose methods share one position and one error message. The first
 * failure unwinds the whole parse and is reported with the line reached.
 */
#include "tools/qeltool/Json.h"

#include "game/state/RecordJson.h"

#include <cstdio>
#include <cstdlib>
#include <cmath>

namespace qeltool {

JsonValue JsonValue::Number(int64_t v)
{
    JsonValue j;
    j.kind = Kind::Number;
    j.number = v;
    return j;
}

// Clearing `whole` makes GetReal and WriteTo take `real`; `number` stays 0 and doesn't hold a
// rounded value.
JsonValue JsonValue::Fraction(double v)
{
    JsonValue j;
    j.kind = Kind::Number;
    j.whole = false;
    j.real = v;
    return j;
}

// A truth value has no field of its own: it is kept as 0 or 1 in `number`, where WriteTo looks for
// it.
JsonValue JsonValue::Bool(bool v)
{
    JsonValue j;
    j.kind = Kind::Bool;
    j.number = v ? 1 : 0;
    return j;
}

JsonValue JsonValue::String(std::string v)
{
    JsonValue j;
    j.kind = Kind::String;
    j.text = std::move(v);
    return j;
}

JsonValue JsonValue::Array()
{
    JsonValue j;
    j.kind = Kind::Array;
    return j;
}

JsonValue JsonValue::Object()
{
    JsonValue j;
    j.kind = Kind::Object;
    return j;
}

// The pointer is into `items`, so a later Push or Set on this value can leave it dangling.
const JsonValue* JsonValue::Find(const std::string& key) const
{
    if (kind != Kind::Object)
        return nullptr;
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key)
            return &items[i];
    return nullptr;
}

JsonValue& JsonValue::Push(JsonValue v)
{
    items.push_back(std::move(v));
    return items.back();
}

// A key already present keeps its place and only its value changes. A new one is pushed on both
// vectors together, which keeps keys[i] the name of items[i].
JsonValue& JsonValue::Set(const std::string& key, JsonValue v)
{
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key)
            return items[i] = std::move(v);
    keys.push_back(key);
    items.push_back(std::move(v));
    return items.back();
}

namespace {

bool IsPlain(const JsonValue& v)
{
    return !v.IsArray() && !v.IsObject();
}

}  // namespace

// The caller has already indented the first line, so `indent` affects just the lines after it:
// inner lines get indent + 2 spaces and the closing bracket gets indent. No newline follows the
// value, so the caller can add a comma.
void JsonValue::WriteTo(std::string& out, int indent) const
{
    switch (kind) {
    case Kind::Null: out += "null"; return;
    case Kind::Bool: out += number ? "true" : "false"; return;
    case Kind::Number:
        if (whole) {
            out += std::to_string(number);
        } else {
            char digits[32];
            // 17 significant digits bring a double back exactly, so 0.1 is written
            // 0.10000000000000001. A value without a fractional part, such as 2.0, comes out as 2.
            std::snprintf(digits, sizeof digits, "%.17g", real);
            out += digits;
        }
        return;
    case Kind::String: AppendJsonString(out, text); return;
    case Kind::Array: {
        bool flat = true;
        for (const auto& item : items)
            flat = flat && IsPlain(item);
        // [1, 2, 3] stays on one line; a single array or object among the items, even an empty
        // one, puts every item on its own line.
        if (items.empty() || flat) {
            out += '[';
            for (size_t i = 0; i < items.size(); ++i) {
                if (i)
                    out += ", ";
                items[i].WriteTo(out, indent);
            }
            out += ']';
            return;
        }
        const std::string pad(size_t(indent + 2), ' ');
        out += "[\n";
        for (size_t i = 0; i < items.size(); ++i) {
            out += pad;
            items[i].WriteTo(out, indent + 2);
            out += i + 1 < items.size() ? ",\n" : "\n";
        }
        out += std::string(size_t(indent), ' ') + "]";
        return;
    }
    case Kind::Object: {
        if (items.empty()) {
            out += "{}";
            return;
        }
        const std::string pad(size_t(indent + 2), ' ');
        out += "{\n";
        for (size_t i = 0; i < items.size(); ++i) {
            out += pad;
            AppendJsonString(out, keys[i]);
            out += ": ";
            items[i].WriteTo(out, indent + 2);
            out += i + 1 < items.size() ? ",\n" : "\n";
        }
        out += std::string(size_t(indent), ' ') + "}";
        return;
    }
    }
}

std::string JsonValue::Write() const
{
    std::string out;
    WriteTo(out, 0);
    out += '\n';
    return out;
}

namespace {

// Deep enough for any manifest, shallow enough that a hostile file cannot exhaust the stack.
constexpr int MaxDepth = 64;

// Each reading method starts with `pos` on the first character of its piece and on success leaves
// it just past the last, without skipping blanks after it. The text is held by reference and must
// outlive the parser.
class Parser {
public:
    Parser(const std::string& s, bool fractions) : text(s), fractions(fractions) {}

    bool Document(JsonValue& value, std::string* error)
    {
        Skip();
        bool ok = Value(value, 0);
        if (ok) {
            Skip();
            if (pos != text.size())
                ok = Fail("text after the document");
        }
        if (!ok) {
            if (error)
                *error = "line " + std::to_string(Line()) + ": " + message;
            return false;
        }
        return true;
    }

private:
    // Keeps the first reason given and returns false so that callers can return it directly. For a
    // bad hex digit in a second surrogate, Hex4's "bad escape" stays and the later "lone
    // surrogate" is dropped.
    bool Fail(const char* why)
    {
        if (message.empty())
            message = why;
        return false;
    }

    size_t Line() const
    {
        size_t line = 1;
        for (size_t i = 0; i < pos && i < text.size(); ++i)
            line += text[i] == '\n';
        return line;
    }

    void Skip()
    {
        while (pos < text.size() &&
               (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\n' || text[pos] == '\r'))
            ++pos;
    }

    // Matches just the word's own letters. In "trueish" the word passes, and the leftover text is
    // refused by whichever method reads next.
    bool Literal(const char* word)
    {
        const std::string w(word);
        if (text.compare(pos, w.size(), w) != 0)
            return Fail("unknown word");
        pos += w.size();
        return true;
    }

    bool Value(JsonValue& v, int depth)
    {
        // The outermost value is depth 0 and each container adds 1, so a value inside 64
        // containers is read and one inside 65 is refused.
        if (depth > MaxDepth)
            return Fail("nested too deeply");
        if (pos >= text.size())
            return Fail("unexpected end");
        const char c = text[pos];
        if (c == '{')
            return ObjectValue(v, depth);
        if (c == '[')
            return ArrayValue(v, depth);
        if (c == '"') {
            std::string s;
            if (!StringValue(s))
                return false;
            v = JsonValue::String(std::move(s));
            return true;
        }
        if (c == '-' || (c >= '0' && c <= '9'))
            return NumberValue(v);
        if (c == 't')
            return Literal("true") && (v = JsonValue::Bool(true), true);
        if (c == 'f')
            return Literal("false") && (v = JsonValue::Bool(false), true);
        if (c == 'n')
            return Literal("null") && (v = JsonValue(), true);
        return Fail("unexpected character");
    }

    bool NumberValue(JsonValue& v)
    {
        const size_t start = pos;
        bool negative = false;
        if (text[pos] == '-') {
            negative = true;
            ++pos;
        }
        if (pos >= text.size() || text[pos] < '0' || text[pos] > '9')
            return Fail("bad number");
        // Magnitudes past 2^53 are refused; no field of a manifest comes near.
        constexpr int64_t limit = int64_t(1) << 53;
        int64_t value = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            value = value * 10 + (text[pos++] - '0');
            // Checked after each digit, so `value` is at most 2^53 before the next multiplication
            // by 10 and can't overflow int64_t. The limit also holds for the digits before a
            // decimal point.
            if (value > limit)
                return Fail("number out of range");
        }
        if (pos < text.size() && (text[pos] == '.' || text[pos] == 'e' || text[pos] == 'E')) {
            if (!fractions)
                return Fail("only whole numbers are allowed");
            return FractionValue(v, start);
        }
        v = JsonValue::Number(negative ? -value : value);
        return true;
    }

    // The number from `start` on, read as the C library reads a double; the text must be JSON's form.
    bool FractionValue(JsonValue& v, size_t start)
    {
        // These steps only move `pos` to check the form. At least one digit must follow the point
        // and the exponent, so "1." and "1e+" are refused.
        if (text[pos] == '.') {
            ++pos;
            if (pos >= text.size() || text[pos] < '0' || text[pos] > '9')
                return Fail("bad number");
            while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9')
                ++pos;
        }
        if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
            ++pos;
            if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
                ++pos;
            if (pos >= text.size() || text[pos] < '0' || text[pos] > '9')
                return Fail("bad number");
            while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9')
                ++pos;
        }
        const double real = std::strtod(text.substr(start, pos - start).c_str(), nullptr);
        // An exponent that is too large, as in 1e999, gives infinity, which JSON has no way to
        // write.
        if (!std::isfinite(real))
            return Fail("number out of range");
        v = JsonValue::Fraction(real);
        return true;
    }

    // Splits a code point into groups of six bits, with the first byte telling the length: 0x20AC
    // becomes E2 82 AC. Surrogates must be kept out by the caller, as StringValue does.
    static void AppendUtf8(std::string& out, uint32_t cp)
    {
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | cp >> 6);
            out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | cp >> 12);
            out += char(0x80 | (cp >> 6 & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | cp >> 18);
            out += char(0x80 | (cp >> 12 & 0x3F));
            out += char(0x80 | (cp >> 6 & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }

    bool Hex4(uint32_t& cp)
    {
        if (pos + 4 > text.size())
            return Fail("bad escape");
        cp = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = text[pos++];
            cp <<= 4;
            if (h >= '0' && h <= '9')
                cp |= uint32_t(h - '0');
            else if (h >= 'a' && h <= 'f')
                cp |= uint32_t(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F')
                cp |= uint32_t(h - 'A' + 10);
            else
                return Fail("bad escape");
        }
        return true;
    }

    bool StringValue(std::string& out)
    {
        ++pos;  // opening quote
        while (pos < text.size()) {
            const unsigned char c = static_cast<unsigned char>(text[pos++]);
            if (c == '"')
                return true;
            // Bytes of 0x80 and up pass through as they are, without a check that they form valid
            // UTF-8. `c` is unsigned so that they aren't taken for control characters here.
            if (c < 0x20)
                return Fail("control character in a string");
            if (c != '\\') {
                out += char(c);
                continue;
            }
            if (pos >= text.size())
                break;
            const char e = text[pos++];
            switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                uint32_t cp;
                if (!Hex4(cp))
                    return false;
                if (cp >= 0xD800 && cp < 0xDC00) {
                    uint32_t low;
                    if (text.compare(pos, 2, "\\u") != 0)
                        return Fail("lone surrogate");
                    pos += 2;
                    if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF)
                        return Fail("lone surrogate");
                    // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
                    // 0x1F600.
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                    return Fail("lone surrogate");
                }
                AppendUtf8(out, cp);
                break;
            }
            default: return Fail("bad escape");
            }
        }
        return Fail("unterminated string");
    }

    bool ArrayValue(JsonValue& v, int depth)
    {
        ++pos;
        v = JsonValue::Array();
        Skip();
        // An empty array is settled before the loop, in which each comma must be followed by a
        // value; "[1,]" therefore fails with "unexpected character".
        if (pos < text.size() && text[pos] == ']') {
            ++pos;
            return true;
        }
        for (;;) {
            Skip();
            JsonValue item;
            if (!Value(item, depth + 1))
                return false;
            v.Push(std::move(item));
            Skip();
            if (pos < text.size() && text[pos] == ',') {
                ++pos;
                continue;
            }
            if (pos < text.size() && text[pos] == ']') {
                ++pos;
                return true;
            }
            return Fail("expected ',' or ']'");
        }
    }

    bool ObjectValue(JsonValue& v, int depth)
    {
        ++pos;
        v = JsonValue::Object();
        Skip();
        if (pos < text.size() && text[pos] == '}') {
            ++pos;
            return true;
        }
        for (;;) {
            Skip();
            if (pos >= text.size() || text[pos] != '"')
                return Fail("expected a key");
            std::string key;
            if (!StringValue(key))
                return false;
            Skip();
            if (pos >= text.size() || text[pos] != ':')
                return Fail("expected ':'");
            ++pos;
            Skip();
            JsonValue item;
            if (!Value(item, depth + 1))
                return false;
            // Set would quietly replace the earlier value, so a repeated key must be caught before
            // it.
            if (v.Find(key))
                return Fail("duplicate key");
            v.Set(key, std::move(item));
            Skip();
            if (pos < text.size() && text[pos] == ',') {
                ++pos;
                continue;
            }
            if (pos < text.size() && text[pos] == '}') {
                ++pos;
                return true;
            }
            return Fail("expected ',' or '}'");
        }
    }

    const std::string& text;
    bool fractions;
    size_t pos = 0;
    std::string message;
};

}  // namespace

// Parses into a local value so that a failure leaves the caller's `value` as it was, even when
// part of the text had been read.
bool ParseJson(const std::string& text, JsonValue& value, std::string* error, JsonNumbers fractions)
{
    JsonValue parsed;
    if (!Parser(text, fractions == JsonNumbers::Fractions).Document(parsed, error))
        return false;
    value = std::move(parsed);
    return true;
}

}  // namespace qeltool
