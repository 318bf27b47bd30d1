/*
 * Compares JsonQuoted and JsonDocument with complete expected texts, so one changed blank, comma
 * or line break fails a test. Single strings are checked in a table of rows; nesting, order and
 * indent are checked on one report that mixes the kinds of TJsonValue.
 */
#include "JsonWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct QuoteCase {
    const char* Name;
    std::string Text;
    std::string Json;
};

TEST(JsonWriterTest, QuotesTextsAsTheReportsAlwaysHave) {
    using namespace std::string_literals;
    // The string with a NUL is built from a std::string plus a character, since a const char*
    // would end at the NUL. A lone C3 lacks its second byte, and ED A0 80 encodes a surrogate,
    // which UTF-8 forbids, so each of those bytes is escaped by itself.
    const std::vector<QuoteCase> cases = {
        {"plain", "tty.o", "\"tty.o\""},
        {"quote and backslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
        {"slash and DEL as they are", "a/b\x7f", "\"a/b\x7f\""},
        {"short escapes", "\b\f\n\r\t", "\"\\b\\f\\n\\r\\t\""},
        {"other control characters", "\x01\x1f"s + '\0', "\"\\u0001\\u001f\\u0000\""},
        {"non-ASCII as it is", "\xc2\x80\xc3\xa9\xe2\x82\xac\xf0\x9f\x92\xa9",
         "\"\xc2\x80\xc3\xa9\xe2\x82\xac\xf0\x9f\x92\xa9\""},
        {"bytes outside UTF-8", "\xff.o a\xc3", "\"\\udcff.o a\\udcc3\""},
        {"encoded surrogate", "\xed\xa0\x80", "\"\\udced\\udca0\\udc80\""},
    };
    for (const QuoteCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(JsonQuoted(c.Text), c.Json);
    }
}

TEST(JsonWriterTest, IndentsAndSortsTheMembers) {
    // The members are not in the order of their names, and "moves" occurs at two levels, where
    // each object is sorted by itself. The empty optional must print as null.
    const TJsonValue::Object report{
        {"search", TJsonValue::Object{{"strategy", "rules"},
                                      {"proven", false},
                                      {"moves", std::int64_t(-3)},
                                      {"lowerBound", nullptr}}},
        {"groups", TJsonValue::List{TJsonValue::Object{{"name", "BASE"}, {"limit", 57344}},
                                    TJsonValue::List{}, TJsonValue::Object{}}},
        {"moves", TJsonValue::List{}},
        {"fewestMovesHint", std::optional<int>()},
        {"calibrated", true},
        {"Zebra", 0}};
    // Capital Z is byte 5A and sorts before every small letter. Empty lists and objects still put
    // their closing bracket on a line of its own.
    EXPECT_EQ(JsonDocument(report), "{\n"
                                    "    \"Zebra\": 0,\n"
                                    "    \"calibrated\": true,\n"
                                    "    \"fewestMovesHint\": null,\n"
                                    "    \"groups\": [\n"
                                    "        {\n"
                                    "            \"limit\": 57344,\n"
                                    "            \"name\": \"BASE\"\n"
                                    "        },\n"
                                    "        [\n"
                                    "        ],\n"
                                    "        {\n"
                                    "        }\n"
                                    "    ],\n"
                                    "    \"moves\": [\n"
                                    "    ],\n"
                                    "    \"search\": {\n"
                                    "        \"lowerBound\": null,\n"
                                    "        \"moves\": -3,\n"
                                    "        \"proven\": false,\n"
                                    "        \"strategy\": \"rules\"\n"
                                    "    }\n"
                                    "}\n");
    EXPECT_EQ(JsonDocument({}), "{\n}\n");
}

} // namespace
