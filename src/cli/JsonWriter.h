#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// A JSON value for the reports: null, a truth value, a whole number, a text (bytes: UTF-8,
/// where a byte outside valid UTF-8 stands for itself), a list or an object.
class TJsonValue {
public:
    using List = std::vector<TJsonValue>;
    /// The members of an object; printed in the order of their names.
    using Object = std::vector<std::pair<std::string, TJsonValue>>;

    TJsonValue() = default;
    TJsonValue(std::nullptr_t) {}
    TJsonValue(bool value) : kind_(Kind::Truth), number_(value ? 1 : 0) {}
    TJsonValue(int value) : kind_(Kind::Number), number_(value) {}
    TJsonValue(std::int64_t value) : kind_(Kind::Number), number_(value) {}
    TJsonValue(std::string text) : kind_(Kind::Text), text_(std::move(text)) {}
    TJsonValue(const char* text) : kind_(Kind::Text), text_(text) {}
    TJsonValue(List list) : kind_(Kind::List), list_(std::move(list)) {}
    TJsonValue(Object object) : kind_(Kind::Object), object_(std::move(object)) {}
    template <typename T> TJsonValue(const std::optional<T>& value) {
        if (value)
            *this = TJsonValue(*value);
    }

    /// Appends the value to `json`, as a member or element at `depth` levels of indent.
    void Write(std::string& json, int depth) const;

private:
    enum class Kind { Null, Truth, Number, Text, List, Object };
    Kind kind_ = Kind::Null;
    /// The number, or 1 for true and 0 for false.
    std::int64_t number_ = 0;
    std::string text_;
    List list_;
    Object object_;
};

/// `object` as a whole JSON text, ended by a line break: four spaces of indent for each level,
/// each member and element on a line of its own, an object's members in the order of their
/// names.
std::string JsonDocument(const TJsonValue::Object& object);

/// `text` as a JSON string, quotes included: the quote, the backslash and the control
/// characters escaped, other characters as they are, and each byte outside valid UTF-8 as
/// "\udcXX".
std::string JsonQuoted(std::string_view text);
