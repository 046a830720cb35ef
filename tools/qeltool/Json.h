#pragma once
// The small JSON the tool's manifests need: integers, strings, booleans, arrays and objects
// (keys kept in order). Text is UTF-8 throughout.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qeltool {

class JsonValue {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };

    JsonValue() = default;
    static JsonValue Number(int64_t v);
    // A number with a fraction or an exponent (only a document parsed with JsonNumbers::Fractions).
    static JsonValue Fraction(double v);
    static JsonValue Bool(bool v);
    static JsonValue String(std::string v);
    static JsonValue Array();
    static JsonValue Object();

    Kind GetKind() const { return kind; }
    bool IsNumber() const { return kind == Kind::Number; }
    bool IsString() const { return kind == Kind::String; }
    bool IsArray() const { return kind == Kind::Array; }
    bool IsObject() const { return kind == Kind::Object; }

    int64_t GetNumber() const { return number; }
    // Whether the number was written without a fraction or an exponent; GetReal gives either.
    bool IsWhole() const { return whole; }
    double GetReal() const { return whole ? double(number) : real; }
    const std::string& GetString() const { return text; }
    const std::vector<JsonValue>& GetItems() const { return items; }
    // An object's keys, in the order of GetItems.
    const std::vector<std::string>& GetKeys() const { return keys; }
    // The member of an object with this key; null when there is none.
    const JsonValue* Find(const std::string& key) const;

    JsonValue& Push(JsonValue v);
    JsonValue& Set(const std::string& key, JsonValue v);

    // Two-space indented text; arrays of plain values stay on one line.
    std::string Write() const;
    // The same text appended to `out`, as laid out at `indent` spaces inside a larger document.
    void WriteTo(std::string& out, int indent) const;

private:

    Kind kind = Kind::Null;
    int64_t number = 0;
    bool whole = true;
    double real = 0;
    std::string text;
    std::vector<JsonValue> items;
    std::vector<std::string> keys;  // parallel to items for objects
};

// Manifests hold integers only; a save's record also holds a double.
enum class JsonNumbers { WholeOnly, Fractions };
// Parses a whole document; false with a message naming the line in *error when it is not JSON
// this reader understands (fractions and exponents are refused unless asked for).
bool ParseJson(const std::string& text, JsonValue& value, std::string* error,
               JsonNumbers numbers = JsonNumbers::WholeOnly);

}  // namespace qeltool
