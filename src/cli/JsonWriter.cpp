/*
 * Turns a tree of TJsonValue into indented JSON by appending to one string. JsonDocument writes
 * the outer braces and WriteMembers the lines between them; each value is appended by Write, which
 * calls itself for list elements and goes back through WriteMembers for nested objects, one level
 * deeper each time. Names and texts both pass through JsonQuoted. The caller writes the indent
 * before a value, so Write indents only what follows its first line.
 */
#include "JsonWriter.h"

#include "Utf8Text.h"

#include <algorithm>

namespace {

constexpr std::string_view kHexDigits = "0123456789abcdef";

std::string Indent(int depth) {
    return std::string(std::size_t(4 * depth), ' ');
}

void WriteMembers(const TJsonValue::Object& object, std::string& json, int depth) {
    // Pointers let the members be ordered without copying whole subtrees or changing the caller's
    // object.
    std::vector<const std::pair<std::string, TJsonValue>*> members;
    for (const auto& member : object)
        members.push_back(&member);
    // Names compare byte by byte, so "Zebra" comes before "calibrated"; members of equal name are
    // all printed, in the order given.
    std::stable_sort(members.begin(), members.end(),
                     [](const auto* a, const auto* b) { return a->first < b->first; });
    for (std::size_t i = 0; i < members.size(); ++i) {
        json += Indent(depth) + JsonQuoted(members[i]->first) + ": ";
        members[i]->second.Write(json, depth);
        json += i + 1 < members.size() ? ",\n" : "\n";
    }
}

} // namespace

std::string JsonQuoted(std::string_view text) {
    std::string json = "\"";
    while (!text.empty()) {
        // A plain char may be signed, and then 0xFF would be negative and miss the test below.
        const auto byte = static_cast<unsigned char>(text.front());
        if (byte >= 0x80) {
            if (const std::size_t length = Utf8SequenceLength(text)) {
                json += text.substr(0, length);
                text.remove_prefix(length);
            } else {
                json += "\\udc";
                json += kHexDigits[byte >> 4];
                json += kHexDigits[byte & 0xF];
                text.remove_prefix(1);
            }
            continue;
        }
        text.remove_prefix(1);
        switch (byte) {
        case '"':
            json += "\\\"";
            break;
        case '\\':
            json += "\\\\";
            break;
        case '\b':
            json += "\\b";
            break;
        case '\f':
            json += "\\f";
            break;
        case '\n':
            json += "\\n";
            break;
        case '\r':
            json += "\\r";
            break;
        case '\t':
            json += "\\t";
            break;
        default:
            if (byte < 0x20) {
                json += "\\u00";
                json += kHexDigits[byte >> 4];
                json += kHexDigits[byte & 0xF];
            } else {
                json += char(byte);
            }
        }
    }
    return json + '"';
}

void TJsonValue::Write(std::string& json, int depth) const {
    switch (kind_) {
    case Kind::Null:
        json += "null";
        return;
    case Kind::Truth:
        json += number_ != 0 ? "true" : "false";
        return;
    case Kind::Number:
        json += std::to_string(number_);
        return;
    case Kind::Text:
        json += JsonQuoted(text_);
        return;
    case Kind::List:
        // The line break comes even for an empty list, which thus takes two lines.
        json += "[\n";
        for (std::size_t i = 0; i < list_.size(); ++i) {
            json += Indent(depth + 1);
            list_[i].Write(json, depth + 1);
            json += i + 1 < list_.size() ? ",\n" : "\n";
        }
        json += Indent(depth) + "]";
        return;
    case Kind::Object:
        json += "{\n";
        WriteMembers(object_, json, depth + 1);
        json += Indent(depth) + "}";
        return;
    }
}

std::string JsonDocument(const TJsonValue::Object& object) {
    std::string json = "{\n";
    WriteMembers(object, json, 1);
    return json + "}\n";
}
