/*
 * Drives DxfPairStream over byte texts held in memory and checks what it reports. Each readPair
 * step takes a code line and a value line; code() and valueText() then give that pair, and
 * position(), atEnd(), valueIs() and isEndOfFile() describe the step just taken. The static
 * parseInt and parseDouble are tested both alone and through valueToInt and valueToDouble on a
 * pair that has been read. parseDouble is compared bit for bit with std::from_chars.
 * endsAtSectionEnd and lineCount are checked on streams that are never read, so they judge the
 * whole text at once.
 */
#include "dxfpairstream.h"
#include "testregistry.h"
#include "textcodec.h"

#include <QTest>
#include <QTextCodec>

#include <charconv>
#include <cstring>

namespace {

// "code|value" for every pair read, then "end".
QStringList readAll(const QByteArray &text)
{
    DxfPairStream stream(text.constData(), text.size());
    QStringList pairs;
    while (stream.readPair())
        pairs << QString::number(stream.code()) + QLatin1Char('|') + stream.valueText();
    // The closing "end" marks where reading stopped, so a pair lost at the tail shows up as a
    // shorter list.
    pairs << QStringLiteral("end");
    return pairs;
}

} // namespace

class TestDxfPairStream : public QObject
{
    Q_OBJECT

private slots:
    void pairs_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("expected");

        // A code line may carry leading blanks: "  0" reads as code 0.
        QTest::newRow("LF") << QByteArray("  0\nSECTION\n  2\nENTITIES\n")
                            << QStringList{"0|SECTION", "2|ENTITIES", "end"};
        // The CR before LF is dropped, so the value is "EOF" and not "EOF\r".
        QTest::newRow("CR LF") << QByteArray("  0\r\nEOF\r\n") << QStringList{"0|EOF", "end"};
        QTest::newRow("last line without line end")
            << QByteArray("  0\nEOF") << QStringList{"0|EOF", "end"};
        // Values are neither trimmed nor case-folded: the trailing and leading blanks both
        // survive.
        QTest::newRow("value kept as written")
            << QByteArray("  0\nEOF \n  0\n eof\n")
            << QStringList{"0|EOF ", "0| eof", "end"};
        // Only the pair CR LF ends a line; a CR with no LF after it is kept inside the value.
        QTest::newRow("lone CR stays in the value")
            << QByteArray("  0\nA\rB\n") << QStringList{"0|A\rB", "end"};
        // An empty line is a valid value, giving code 1 with empty text, and reading then goes on
        // to the next pair.
        QTest::newRow("empty value line") << QByteArray("  1\n\n  8\nL\n")
                                          << QStringList{"1|", "8|L", "end"};
        // A final code line with no value line after it yields no pair: readPair returns false
        // there instead, so "8|L" is the last pair.
        QTest::newRow("code line without its value")
            << QByteArray("  8\nL\n  0\n") << QStringList{"8|L", "end"};
        QTest::newRow("code line without value nor line end")
            << QByteArray("  8\nL\n  0") << QStringList{"8|L", "end"};
        // A code line that does not parse, whether "garbage" or the empty third line, reads as
        // code 0 and its pair still counts.
        QTest::newRow("not a number reads as code 0")
            << QByteArray("garbage\nLINE\n\nX\n") << QStringList{"0|LINE", "0|X", "end"};
        // Empty input yields no pair at all, only the "end" marker.
        QTest::newRow("empty text") << QByteArray() << QStringList{"end"};
    }

    void pairs()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, expected);
        // The whole sequence must match, so an extra, lost or reordered pair fails the row.
        QCOMPARE(readAll(text), expected);
    }

    void position_countsBytes()
    {
        const QByteArray text("  0\r\nSECTION\r\n  2\r\nENTITIES\r\n");
        DxfPairStream stream(text.constData(), text.size());
        QCOMPARE(stream.position(), 0);
        QVERIFY(stream.readPair());
        // "  0\r\n" is 5 bytes and "SECTION\r\n" is 9, so one pair moves the position to 14, with
        // both CR and LF counted.
        QCOMPARE(stream.position(), 14);
        QVERIFY(stream.readPair());
        // After the second pair the position equals the full 29 bytes and atEnd is true; one more
        // readPair then returns false.
        QCOMPARE(stream.position(), qint64(text.size()));
        QVERIFY(stream.atEnd());
        QVERIFY(!stream.readPair());
    }

    void keywords_areExact()
    {
        const QByteArray text("  0\nSECTION\n  0\nSECTION \n  0\nsection\n");
        DxfPairStream stream(text.constData(), text.size());
        QVERIFY(stream.readPair());
        // valueIs compares the whole value exactly: the trailing blank, the lower case and the
        // prefix "SECTIO" all fail.
        QVERIFY(stream.valueIs("SECTION"));
        QVERIFY(stream.readPair());
        QVERIFY(!stream.valueIs("SECTION"));
        QVERIFY(stream.readPair());
        QVERIFY(!stream.valueIs("SECTION"));
        QVERIFY(!stream.valueIs("SECTIO"));
    }

    void isEndOfFile_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("end");

        // Unlike valueIs, the end-of-file test below ignores case, surrounding blanks and trailing
        // NULs together with an end-of-file mark on the value line.
        QTest::newRow("EOF") << QByteArray("  0\nEOF\n") << true;
        QTest::newRow("either case, blanks, CR LF") << QByteArray("  0\r\n eOf \r\n") << true;
        // The explicit length 11 is needed because the literal holds NULs, and the pointer-only
        // constructor would stop at the first one.
        QTest::newRow("NULs and an end-of-file mark on its line")
            << QByteArray("  0\nEOF\0\0\x1a\n", 11) << true;
        // A code line that does not parse counts as code 0, so this row still ends the file.
        QTest::newRow("a code line that is no number") << QByteArray("x\nEOF\n") << true;
        QTest::newRow("another code") << QByteArray("  1\nEOF\n") << false;
        QTest::newRow("more text") << QByteArray("  0\nEOF2\n") << false;
        QTest::newRow("another keyword") << QByteArray("  0\nSECTION\n") << false;
        // With no value line readPair fails, so no EOF is seen.
        QTest::newRow("code line without its value") << QByteArray("  0\n") << false;
    }

    // The one rule by which the reader stops and the end check counts a text whole.
    void isEndOfFile()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, end);
        DxfPairStream stream(text.constData(), text.size());
        stream.readPair();
        QCOMPARE(stream.isEndOfFile(), end);
        // Prefixing an ENDSEC pair turns each row into the tail of a drawing, so endsAtSectionEnd
        // on the whole text must agree with isEndOfFile on the row alone.
        const QByteArray lastPairOfDrawing = "  0\nENDSEC\n" + text;
        const DxfPairStream whole(lastPairOfDrawing.constData(), lastPairOfDrawing.size());
        QCOMPARE(whole.endsAtSectionEnd(), end);
    }

    void endsAtSectionEnd_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<int>("lines");

        // A trailing LF does not start another line: "  0\nENDSEC\n  0\nEOF\n" counts 4 lines.
        QTest::newRow("EOF") << QByteArray("  0\nENDSEC\n  0\nEOF\n") << true << 4;
        // The last line counts even without a line end, giving 2 lines and a text that is whole.
        QTest::newRow("ENDSEC") << QByteArray("  0\nENDSEC") << true << 2;
        QTest::newRow("either case, blanks, CR LF")
            << QByteArray("  0\r\n Eof \r\n") << true << 2;
        QTest::newRow("blank lines, NULs and an end-of-file mark after it")
            << QByteArray("  0\nEOF\n\n  \r\n\0\0\x1a", 16) << true << 5;
        QTest::newRow("a code line that is no number") << QByteArray("x\nEOF\n") << true << 2;
        QTest::newRow("ENDSEC as the value of another code")
            << QByteArray("  0\nTEXT\n  1\nENDSEC\n") << false << 4;
        QTest::newRow("a value") << QByteArray("  0\nLINE\n 10\n1.5") << false << 4;
        QTest::newRow("a code line without its value")
            << QByteArray("  0\nENDSEC\n  0\n") << false << 3;
        // A lone value line with no code line before it is not a pair.
        QTest::newRow("ENDSEC alone") << QByteArray("ENDSEC\n") << false << 1;
        QTest::newRow("empty") << QByteArray() << false << 0;
    }

    void endsAtSectionEnd()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, whole);
        QFETCH(int, lines);
        const DxfPairStream stream(text.constData(), text.size());
        QCOMPARE(stream.endsAtSectionEnd(), whole);
        QCOMPARE(stream.lineCount(), qint64(lines));
    }

    void integers_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("value");

        QTest::newRow("right-aligned") << QByteArray("  0") << true << 0;
        QTest::newRow("blanks both sides") << QByteArray(" 62 ") << true << 62;
        QTest::newRow("tab") << QByteArray("\t8") << true << 8;
        QTest::newRow("negative") << QByteArray("    -3") << true << -3;
        QTest::newRow("plus") << QByteArray("+5") << true << 5;
        QTest::newRow("plus minus") << QByteArray("+-5") << false << 0;
        QTest::newRow("double plus") << QByteArray("++5") << false << 0;
        QTest::newRow("inner blank") << QByteArray("1 0") << false << 0;
        QTest::newRow("real") << QByteArray("1.0") << false << 0;
        QTest::newRow("letters") << QByteArray("SECTION") << false << 0;
        QTest::newRow("empty") << QByteArray("") << false << 0;
        QTest::newRow("blank") << QByteArray("   ") << false << 0;
        QTest::newRow("largest") << QByteArray("2147483647") << true << 2147483647;
        // Written as -2147483647 - 1 so that the expression stays within int.
        QTest::newRow("smallest") << QByteArray("-2147483648") << true << int(-2147483647 - 1);
        QTest::newRow("overflow") << QByteArray("2147483648") << false << 0;
    }

    void integers()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, valid);
        QFETCH(int, value);
        // parsed is preset so that a success which left it unchanged would show as a mismatch; on
        // failure its content is not checked.
        int parsed = 12345;
        QCOMPARE(DxfPairStream::parseInt(text.constData(), text.size(), &parsed), valid);
        if (valid)
            QCOMPARE(parsed, value);

        // The same text goes in as the value of code 70. valueToInt is compared even for invalid
        // rows, where it must give the row's 0.
        const QByteArray pair = QByteArray("70\n") + text + '\n';
        DxfPairStream stream(pair.constData(), pair.size());
        QVERIFY(stream.readPair());
        QCOMPARE(stream.valueToInt(), value);
    }

    void reals_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<double>("value");

        QTest::newRow("fixed") << QByteArray("500000.125000") << 500000.125;
        QTest::newRow("blanks") << QByteArray("  -2.5 ") << -2.5;
        QTest::newRow("plus") << QByteArray("+0.5") << 0.5;
        QTest::newRow("exponent") << QByteArray("1.5E+3") << 1500.0;
        QTest::newRow("leading point") << QByteArray(".25") << 0.25;
        QTest::newRow("trailing point") << QByteArray("4.") << 4.0;
        QTest::newRow("integer") << QByteArray("7") << 7.0;
        // Invalid text, a comma decimal separator, NaN, infinity and out-of-range values all read
        // as 0.0.
        QTest::newRow("comma") << QByteArray("1,5") << 0.0;
        QTest::newRow("letters") << QByteArray("x1") << 0.0;
        QTest::newRow("nan") << QByteArray("nan") << 0.0;
        QTest::newRow("infinity") << QByteArray("-inf") << 0.0;
        QTest::newRow("overflow") << QByteArray("1e999") << 0.0;
        QTest::newRow("empty") << QByteArray("") << 0.0;
    }

    void reals()
    {
        QFETCH(QByteArray, text);
        QFETCH(double, value);
        const QByteArray pair = QByteArray(" 10\n") + text + '\n';
        DxfPairStream stream(pair.constData(), pair.size());
        QVERIFY(stream.readPair());
        QCOMPARE(stream.valueToDouble(), value);
    }

    // Plain decimals take a short road; every number must come out bit for bit as the full
    // parse gives it, at the edges of that road too.
    void reals_matchTheFullParse_data()
    {
        QTest::addColumn<QByteArray>("text");
        // Short decimals, long digit strings, large and tiny exponents and malformed texts are
        // mixed; for the malformed ones only validity has to agree.
        for (const char *text :
             {"0.1", "-2.675", "500000.125000", "4000012.500000", "5.000000e+05", "-1.234560E-03",
              "123456789012345.6", "9007199254740992", "9007199254740993", "0.12345678901234567",
              "12345678901234567890", "1e22", "1e23", "1e-22", "1e-23", "0.0000000000000000000001",
              "0.00000000000000000000001", "7.", ".5", "-0.0", "1e", "1e+", "-+1", "1.2.3", "1e5x",
              "00000000000000000000012"}) {
            QTest::newRow(text) << QByteArray(text);
        }
    }

    void reals_matchTheFullParse()
    {
        QFETCH(QByteArray, text);
        double expected = 0.0;
        const char *end = text.constData() + text.size();
        const std::from_chars_result full = std::from_chars(text.constData(), end, expected);
        // The text counts as valid only when from_chars succeeds and consumes every byte, so
        // "1e5x" is invalid although a prefix of it parses.
        const bool valid = full.ec == std::errc() && full.ptr == end;
        double parsed = 0.0;
        QCOMPARE(DxfPairStream::parseDouble(text.constData(), text.size(), &parsed), valid);
        if (valid)
            QVERIFY(std::memcmp(&parsed, &expected, sizeof parsed) == 0);
    }

    void text_isDecodedAsCp932()
    {
        const QString name = QString::fromUtf8("表示レイヤ");
        // The name goes in as CP932 bytes, and valueText must decode them back to the same
        // QString.
        const QByteArray pair = QByteArray("  8\n") + TextCodec::cp932()->fromUnicode(name) + '\n';
        DxfPairStream stream(pair.constData(), pair.size());
        QVERIFY(stream.readPair());
        QCOMPARE(stream.valueText(), name);
    }
};

KELVA_TEST(TestDxfPairStream)
#include "tst_dxfpairstream.moc"
