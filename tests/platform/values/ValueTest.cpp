/*
 * Checks the conversions between text, numbers and dates in the Spanish form: a comma as the
 * decimal mark, a dot for grouping and the day before the month. Tables of inputs and expected
 * results drive the longer tests, and each failing row of text prints its input. The regional
 * functions report a refusal with false or an empty text, while Value throws a ValueError that
 * carries a number. No state passes from one test to the next.
 */
#include <gtest/gtest.h>

#include "platform/values/Value.h"

using kestro::Value;
using kestro::ValueError;
using kestro::ValueType;

// A dot counts as grouping even when fewer than three digits follow it, so "1.5" reads as 15, not
// as one and a half. Outer spaces are ignored, but a second comma or a trailing letter refuses the
// whole text.
TEST(Regional, ParsesNumbersTheSpanishWay) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"1.234,5", true, 1234.5},
        {"1.5", true, 15},
        {"12,5", true, 12.5},
        {" -3,25 ", true, -3.25},
        {"1.000.000", true, 1e6},
        {"0,1", true, 0.1},
        {"", false, 0},
        {"abc", false, 0},
        {"1,2,3", false, 0},
        {",", false, 0},
        {"12a", false, 0},
        {"1,5E+3", true, 1500},
    };
    for (const auto& c : cases) {
        // No row expects -99, so a call that reports success without writing its result fails the
        // comparison below.
        double out = -99;
        EXPECT_EQ(kestro::regional::parseNumber(c.text, &out), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(out, c.value) << c.text;
        }
    }
}

// The expected doubles keep at most 15 significant digits: 0.1 + 0.2 is stored as
// 0.30000000000000004 and comes out as "0,3", while 1e15 would need 16 digits and takes the
// exponent form.
TEST(Value, TextOfEachType) {
    struct Case {
        Value value;
        const char* text;
    } cases[] = {
        {Value(), ""},
        {Value::null(), ""},
        {Value(true), "-1"},
        {Value(false), "0"},
        {Value(int16_t(-12)), "-12"},
        {Value(int32_t(123456)), "123456"},
        {Value(1234.5), "1234,5"},
        {Value(0.1 + 0.2), "0,3"},
        {Value(1.0 / 3.0), "0,333333333333333"},
        {Value(123456789012345.0), "123456789012345"},
        {Value(1e15), "1E+15"},
        {Value::currency(12.5), "12,5"},
        {Value::currency(-0.0001), "-0,0001"},
        {Value(QDate(2005, 3, 7)), "07/03/2005"},
        {Value(QDateTime(QDate(2005, 3, 7), QTime(9, 5, 0))), "07/03/2005 09:05:00"},
        {Value("texto"), "texto"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.toText(), QString::fromUtf8(c.text));
}

TEST(Value, NumbersFromTextAndBooleans) {
    EXPECT_DOUBLE_EQ(Value("1.234,5").toDouble(), 1234.5);
    EXPECT_DOUBLE_EQ(Value(true).toDouble(), -1);
    EXPECT_DOUBLE_EQ(Value().toDouble(), 0);
    EXPECT_EQ(Value("2,5").toInteger(), 2);  // half to even
    EXPECT_EQ(Value("3,5").toInteger(), 4);
    EXPECT_EQ(Value(-2.5).toInteger(), -2);
    // The raw currency counts ten-thousandths: 1.23456 scales to 12345.6, which rounds to 12346.
    EXPECT_EQ(Value::currency(1.23456).toCurrencyRaw(), 12346);
    EXPECT_TRUE(Value("Verdadero").toBoolean());
    EXPECT_TRUE(Value(int16_t(-1)).toBoolean());
    EXPECT_FALSE(Value("0").toBoolean());
}

TEST(Value, ConversionErrorsCarryVbNumbers) {
    // Gives 0 when nothing is thrown, which matches none of the numbers expected below.
    auto number = [](auto fn) {
        try {
            fn();
        } catch (const ValueError& e) {
            return e.number();
        }
        return 0;
    };
    // In VB, 6 is overflow, 13 a type mismatch and 94 an invalid use of Null. 32768 is one past
    // the top of a 16-bit integer.
    EXPECT_EQ(number([] { Value(int32_t(32768)).toInteger(); }), 6);
    EXPECT_EQ(number([] { Value("-32769").toInteger(); }), 6);
    EXPECT_EQ(number([] { Value::integer(40000); }), 6);
    EXPECT_EQ(number([] { Value(3e9).toLong(); }), 6);
    EXPECT_EQ(number([] { Value("12x").toDouble(); }), 13);
    EXPECT_EQ(number([] { Value::null().toDouble(); }), 94);
    EXPECT_EQ(number([] { Value("31/02/2005").toDate(); }), 13);
    EXPECT_EQ(Value(int32_t(32767)).toInteger(), 32767);
    EXPECT_EQ(Value(-32768.0).toInteger(), -32768);
}

// Two-digit years split between 29 and 30: 29 becomes 2029 and 30 becomes 1930.
TEST(Regional, ReadsDatesDayFirst) {
    struct Case {
        const char* text;
        const char* written;  // "" when refused
    } cases[] = {
        {"1/2/2005", "01/02/2005"},
        {"01-02-2005", "01/02/2005"},
        {"1.2.2005", "01/02/2005"},
        {" 7/3/05 ", "07/03/2005"},
        {"7/3/29", "07/03/2029"},
        {"7/3/30", "07/03/1930"},
        {"29/02/2004", "29/02/2004"},
        {"29/02/2005", ""},
        {"31/02/2005", ""},
        {"32/13/2005", ""},
        {"0/1/2005", ""},
        {"1/0/2005", ""},
        {"1/2/205", ""},
        {"2005-02-01", ""},
        {"1/2", ""},
        {"1/2/2005 10:00", ""},
        {"abc", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kestro::regional::normalDate(c.text), QString::fromLatin1(c.written)) << c.text;
        QDate date;
        EXPECT_EQ(kestro::regional::readDate(c.text, &date), *c.written != 0) << c.text;
    }
    // CDate reads the day-first form through the same reader.
    EXPECT_EQ(Value("1.2.2005").toDate().date(), QDate(2005, 2, 1));
    EXPECT_EQ(Value("1.2.2005 10:30").toDate(),
              QDateTime(QDate(2005, 2, 1), QTime(10, 30), Qt::UTC));
}

// Value also takes the ISO form and a time of day, both of which readDate refuses.
TEST(Value, Dates) {
    struct Case {
        const char* text;
        QDateTime expected;
    } cases[] = {
        {"07/03/2005", QDateTime(QDate(2005, 3, 7), QTime(0, 0), Qt::UTC)},
        {"7/3/05", QDateTime(QDate(2005, 3, 7), QTime(0, 0), Qt::UTC)},
        {"2005-03-07", QDateTime(QDate(2005, 3, 7), QTime(0, 0), Qt::UTC)},
        {"2005-03-07 10:20:30", QDateTime(QDate(2005, 3, 7), QTime(10, 20, 30), Qt::UTC)},
        {"31/12/1999 23:59", QDateTime(QDate(1999, 12, 31), QTime(23, 59), Qt::UTC)},
    };
    for (const auto& c : cases) EXPECT_EQ(Value(c.text).toDate(), c.expected) << c.text;
    // Serial numbers as VB counts them, from 30/12/1899.
    EXPECT_DOUBLE_EQ(Value(QDate(1900, 1, 1)).toDouble(), 2);
    // The fraction is the part of the day gone by, so .5 is noon.
    EXPECT_EQ(Value(38418.5).toDate(), QDateTime(QDate(2005, 3, 7), QTime(12, 0), Qt::UTC));
    EXPECT_EQ(kestro::regional::isoDate(Value("07/03/2005").toDate()), "2005-03-07");
}
