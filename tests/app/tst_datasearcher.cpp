/*
 * Exercises the condition searchers for real, int, string, string-list and date values, plus the
 * free helpers that quote, unquote, split and join value texts. Each searcher takes a field index,
 * an operator code and a value text through setCondition, keeps the value in its own type, writes
 * it back through valueText and judges a record value in match. The tests follow that path end to
 * end, including unreadable input, case, NaN and a daylight-saving gap. The last tests go through
 * RecordDataSet::addSearcher to check the shown condition text and the refusal of an out-of-range
 * field.
 */
#include "datasearcherdate.h"
#include "datasearcherint.h"
#include "datasearcherreal.h"
#include "datasearcherstring.h"
#include "datasearcherstringlist.h"
#include "messagelog.h"
#include "recorddataset.h"
#include "testregistry.h"

#include <QTest>

#include <memory>
#include <time.h>

namespace {

// Any kind other than the four names is taken as a date format, so date, time and date-time
// searchers all come from one class with different formats.
std::unique_ptr<DataSearcher> searcherOfKind(const QString &kind)
{
    if (kind == "real")
        return std::make_unique<DataSearcherReal>(nullptr);
    if (kind == "int")
        return std::make_unique<DataSearcherInt>(nullptr);
    if (kind == "string")
        return std::make_unique<DataSearcherString>(nullptr);
    if (kind == "list")
        return std::make_unique<DataSearcherStringList>(nullptr);
    return std::make_unique<DataSearcherDate>(nullptr, kind);
}

} // namespace

class TestDataSearcher : public QObject
{
    Q_OBJECT

private slots:
    void unquoteText_data();
    void unquoteText();
    void splitListText_data();
    void splitListText();
    void listTextRoundTrip_data();
    void listTextRoundTrip();
    void newConditionIsEmpty();
    void setCondition_data();
    void setCondition();
    void typedValues();
    void match_data();
    void match();
    void daylightSavingGapStillReads_data();
    void daylightSavingGapStillReads();
    void conditionText_data();
    void conditionText();
    void addSearcherRefusesUnknownField();
};

void TestDataSearcher::unquoteText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("unquoted");
    // Only one surrounding pair is stripped, and only when the text both starts and ends with a
    // quote; a lone quote counts as both ends and leaves nothing.
    QTest::newRow("quoted") << "\"abc\"" << "abc";
    QTest::newRow("only one pair") << "\"\"abc\"\"" << "\"abc\"";
    QTest::newRow("opening quote only") << "\"abc" << "\"abc";
    QTest::newRow("closing quote only") << "abc\"" << "abc\"";
    QTest::newRow("single quote character") << "\"" << "";
    QTest::newRow("empty quotes") << "\"\"" << "";
    QTest::newRow("plain") << "abc" << "abc";
    QTest::newRow("empty") << "" << "";
}

void TestDataSearcher::unquoteText()
{
    QFETCH(QString, text);
    QFETCH(QString, unquoted);
    QCOMPARE(::unquoteText(text), unquoted);
    // Quoting and then unquoting gives back each input unchanged, even one that already carries
    // quotes.
    QCOMPARE(::unquoteText(quoteText(text)), text);
}

void TestDataSearcher::splitListText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("items");
    // Parentheses at the ends are dropped when present, and items are cut at the exact text
    // quote-comma-quote. A comma inside an item therefore survives, and a separator with spaces
    // around the comma does not split.
    QTest::newRow("two items") << "(\"a\",\"b\")" << QStringList{"a", "b"};
    QTest::newRow("comma inside an item") << "(\"a,b\",\"c\")" << QStringList{"a,b", "c"};
    QTest::newRow("empty item kept") << "(\"\",\"b\")" << QStringList{"", "b"};
    // An empty pair of parentheses still yields one empty item, not an empty list.
    QTest::newRow("empty list") << "()" << QStringList{""};
    QTest::newRow("no parentheses") << "\"x\",\"y\"" << QStringList{"x", "y"};
    QTest::newRow("unquoted") << "(x)" << QStringList{"x"};
    QTest::newRow("separator is case-sensitive text") << "(\"A\" , \"B\")" << QStringList{"A\" , \"B"};
}

void TestDataSearcher::splitListText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, items);
    QCOMPARE(::splitListText(text), items);
}

void TestDataSearcher::listTextRoundTrip_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("text");
    QTest::newRow("two") << QStringList{"a", "b"} << "(\"a\",\"b\")";
    QTest::newRow("comma and space") << QStringList{"x, y", " z "} << "(\"x, y\",\" z \")";
    QTest::newRow("one") << QStringList{"only"} << "(\"only\")";
    QTest::newRow("japanese") << QStringList{QStringLiteral("砂岩"), QStringLiteral("泥岩")}
                              << QStringLiteral("(\"砂岩\",\"泥岩\")");
}

void TestDataSearcher::listTextRoundTrip()
{
    QFETCH(QStringList, items);
    QFETCH(QString, text);
    QCOMPARE(joinListText(items), text);
    QCOMPARE(::splitListText(joinListText(items)), items);
    // An empty list joins to (), which splits back to one empty item, so the rows above hold only
    // non-empty lists for the round trip.
    QCOMPARE(joinListText(QStringList()), QStringLiteral("()"));
}

void TestDataSearcher::newConditionIsEmpty()
{
    // A searcher that was never given a condition has no field (-1), operator 0 and no data set.
    for (const QString &kind : {"real", "int", "string", "list", "yyyy/MM/dd"}) {
        const auto searcher = searcherOfKind(kind);
        QCOMPARE(searcher->fieldIndex(), -1);
        QCOMPARE(searcher->operatorCode(), 0);
        QVERIFY(!searcher->dataSet());
    }
    QCOMPARE(DataSearcherReal(nullptr).realValue(), 0.0);
    QCOMPARE(DataSearcherInt(nullptr).intValue(), 0);
    QVERIFY(DataSearcherString(nullptr).stringValue().isEmpty());
    QVERIFY(DataSearcherStringList(nullptr).listValue().isEmpty());
    QVERIFY(DataSearcherDate(nullptr, "yyyy").dateValue().isNull());
    // A null date is written as an empty quoted text.
    QCOMPARE(DataSearcherDate(nullptr, "yyyy").valueText(), QStringLiteral("\"\""));
}

void TestDataSearcher::setCondition_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("valueText");
    QTest::newRow("real") << "real" << "0.5" << "0.5";
    // Reals are written with six significant digits, so 1234567.0 comes back as 1.23457e+06. A
    // text that does not read as a number stores 0.
    QTest::newRow("real, six digits") << "real" << "1234567.0" << "1.23457e+06";
    QTest::newRow("real, not a number") << "real" << "two" << "0";
    QTest::newRow("int") << "int" << "-42" << "-42";
    // Ints read only base-10 whole numbers: the hex text and the decimal text both store 0.
    QTest::newRow("int, not base 10") << "int" << "0x1F" << "0";
    QTest::newRow("int, real text") << "int" << "2.5" << "0";
    QTest::newRow("string, quoted") << "string" << "\"abc\"" << "\"abc\"";
    // String values are stored quoted whether or not the input was quoted. A quote in the middle
    // stays, since only the outer pair is stripped.
    QTest::newRow("string, unquoted kept") << "string" << "abc" << "\"abc\"";
    QTest::newRow("string, inner quotes") << "string" << "\"a\"b\"" << "\"a\"b\"";
    QTest::newRow("list") << "list" << "(\"a\",\"b\")" << "(\"a\",\"b\")";
    QTest::newRow("date") << "yyyy/MM/dd" << "\"2021/03/04\"" << "\"2021/03/04\"";
    QTest::newRow("date, unquoted") << "yyyy-MM-dd" << "2021-03-04" << "\"2021-03-04\"";
    // A date that does not fit the format leaves a null value, written as empty quotes.
    QTest::newRow("date, unreadable") << "yyyy/MM/dd" << "\"2021-03-04\"" << "\"\"";
    QTest::newRow("time") << "hh:mm:ss" << "\"12:34:56\"" << "\"12:34:56\"";
    QTest::newRow("date-time") << "yyyy/MM/dd hh:mm" << "\"2021/03/04 05:06\""
                               << "\"2021/03/04 05:06\"";
}

void TestDataSearcher::setCondition()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QString, valueText);
    const auto searcher = searcherOfKind(kind);
    searcher->setCondition(3, 5, text);
    QCOMPARE(searcher->fieldIndex(), 3);
    QCOMPARE(searcher->operatorCode(), 5);
    QCOMPARE(searcher->valueText(), valueText);

    // The stored text reads back to the same value.
    const auto reread = searcherOfKind(kind);
    reread->setValueText(searcher->valueText());
    QCOMPARE(reread->valueText(), valueText);
}

void TestDataSearcher::typedValues()
{
    DataSearcherReal real(nullptr);
    real.setCondition(0, 1, QStringLiteral("2.5e3"));
    QCOMPARE(real.realValue(), 2500.0);

    DataSearcherInt integer(nullptr);
    // Spaces around an int are accepted.
    integer.setCondition(0, 1, QStringLiteral(" 17 "));
    QCOMPARE(integer.intValue(), 17);

    DataSearcherString string(nullptr);
    string.setCondition(0, 7, QStringLiteral("\"\""));
    QVERIFY(string.stringValue().isEmpty());

    DataSearcherStringList list(nullptr);
    list.setCondition(0, 5, QStringLiteral("(\"a\",\"\",\"c\")"));
    QCOMPARE(list.listValue(), (QStringList{"a", "", "c"}));

    DataSearcherDate time(nullptr, QStringLiteral("hh:mm:ss"));
    time.setCondition(0, 2, QStringLiteral("\"23:59:58\""));
    QCOMPARE(time.dateValue().time(), QTime(23, 59, 58));

    DataSearcherDate date(nullptr, QStringLiteral("yyyyMMdd"));
    date.setCondition(0, 2, QStringLiteral("\"20200229\""));
    QCOMPARE(date.dateValue().date(), QDate(2020, 2, 29));
    // A text that fits the format but names no real day, the 29th of February in a non-leap year,
    // reads as invalid.
    date.setCondition(0, 2, QStringLiteral("\"20210229\""));
    QVERIFY(!date.dateValue().isValid());
}

void TestDataSearcher::match_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("op");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QVariant>("record");
    QTest::addColumn<bool>("matches");
    // Each row gives a searcher kind, an operator code, a value text and a record value. An
    // operator outside a type's set never matches.
    const QVariant none;
    // A record text that is no number reads as 0 for real and int, so 0 is what gets compared; the
    // record is not skipped.
    QTest::newRow("real > 2, text two reads 0") << "real" << 1 << "2" << QVariant("two") << false;
    QTest::newRow("real > 2, 2.5") << "real" << 1 << "2" << QVariant("2.5") << true;
    QTest::newRow("real > 2, 2") << "real" << 1 << "2" << QVariant("2") << false;
    QTest::newRow("real >= 2, 2") << "real" << 2 << "2" << QVariant("2") << true;
    QTest::newRow("real <= 2, 2.5") << "real" << 3 << "2" << QVariant("2.5") << false;
    QTest::newRow("real < 2, -1e3") << "real" << 4 << "2" << QVariant("-1e3") << true;
    QTest::newRow("real == 0.5, double") << "real" << 5 << "0.5" << QVariant(0.5) << true;
    QTest::newRow("real != 0.5, 0.5") << "real" << 6 << "0.5" << QVariant("0.5") << false;
    // NaN on either side fails every comparison except !=.
    QTest::newRow("real NaN record, !=") << "real" << 6 << "1" << QVariant("nan") << true;
    QTest::newRow("real NaN record, ==") << "real" << 5 << "1" << QVariant("nan") << false;
    QTest::newRow("real NaN record, >") << "real" << 1 << "1" << QVariant("nan") << false;
    QTest::newRow("real NaN value, <") << "real" << 4 << "nan" << QVariant("1") << false;
    QTest::newRow("real NaN value, !=") << "real" << 6 << "nan" << QVariant("1") << true;
    QTest::newRow("real incl. never") << "real" << 7 << "2" << QVariant("2") << false;
    QTest::newRow("real operator 0 never") << "real" << 0 << "2" << QVariant("2") << false;
    QTest::newRow("int > 2, 3") << "int" << 1 << "2" << QVariant("3") << true;
    QTest::newRow("int > 2, 2.5 reads 0") << "int" << 1 << "2" << QVariant("2.5") << false;
    QTest::newRow("int == 0, two") << "int" << 5 << "0" << QVariant("two") << true;
    QTest::newRow("int != 7, 7") << "int" << 6 << "7" << QVariant(7) << false;
    QTest::newRow("int not-incl. never") << "int" << 8 << "7" << QVariant("1") << false;
    QTest::newRow("string == exact") << "string" << 5 << "\"abc\"" << QVariant("abc") << true;
    QTest::newRow("string == case") << "string" << 5 << "\"abc\"" << QVariant("ABC") << false;
    QTest::newRow("string != case") << "string" << 6 << "\"abc\"" << QVariant("ABC") << true;
    QTest::newRow("string incl.") << "string" << 7 << "\"b\"" << QVariant("abc") << true;
    QTest::newRow("string incl. case") << "string" << 7 << "\"B\"" << QVariant("abc") << false;
    QTest::newRow("string not-incl.") << "string" << 8 << "\"x\"" << QVariant("abc") << true;
    // An empty search text is found in every text, so incl. matches all records and not-incl.
    // matches none.
    QTest::newRow("string incl. empty matches all") << "string" << 7 << "\"\"" << QVariant("abc") << true;
    QTest::newRow("string incl. empty, empty record") << "string" << 7 << "" << QVariant("") << true;
    QTest::newRow("string not-incl. empty matches none") << "string" << 8 << "\"\"" << QVariant("abc") << false;
    QTest::newRow("string > never") << "string" << 1 << "\"a\"" << QVariant("b") << false;
    // For lists, == means the record equals one item exactly, with case counted.
    QTest::newRow("list == item") << "list" << 5 << "(\"a\",\"b\")" << QVariant("b") << true;
    QTest::newRow("list == case") << "list" << 5 << "(\"a\",\"b\")" << QVariant("B") << false;
    QTest::newRow("list != other") << "list" << 6 << "(\"a\",\"b\")" << QVariant("c") << true;
    QTest::newRow("list == comma item") << "list" << 5 << "(\"a,b\")" << QVariant("a,b") << true;
    QTest::newRow("list incl. never") << "list" << 7 << "(\"a\")" << QVariant("a") << false;
    QTest::newRow("time later") << "hh:mm:ss" << 1 << "\"09:00:00\"" << QVariant("12:30:00") << true;
    QTest::newRow("time earlier") << "hh:mm:ss" << 1 << "\"09:00:00\"" << QVariant("08:59:59") << false;
    QTest::newRow("time equal") << "hh:mm:ss" << 5 << "\"09:00:00\"" << QVariant("09:00:00") << true;
    QTest::newRow("date later") << "yyyy/MM/dd" << 1 << "\"2021/01/01\"" << QVariant("2021/01/02") << true;
    QTest::newRow("date <= same") << "yyyy/MM/dd" << 3 << "\"2021/01/01\"" << QVariant("2021/01/01") << true;
    // A null, empty or unreadable record date never matches, even with !=.
    QTest::newRow("date null record") << "yyyy/MM/dd" << 6 << "\"2021/01/01\"" << none << false;
    QTest::newRow("date empty record") << "yyyy/MM/dd" << 6 << "\"2021/01/01\"" << QVariant("") << false;
    QTest::newRow("date unreadable record") << "yyyy/MM/dd" << 6 << "\"2021/01/01\"" << QVariant("2021/13/01") << false;
    // An unreadable search date acts as lower than any readable record date: > and >= match, while
    // < and == do not, and != does.
    QTest::newRow("date unreadable value, >") << "yyyy/MM/dd" << 1 << "\"x\"" << QVariant("1900/01/01") << true;
    QTest::newRow("date unreadable value, >=") << "yyyy/MM/dd" << 2 << "\"x\"" << QVariant("1900/01/01") << true;
    QTest::newRow("date unreadable value, <") << "yyyy/MM/dd" << 4 << "\"x\"" << QVariant("2000/01/01") << false;
    QTest::newRow("date unreadable value, ==") << "yyyy/MM/dd" << 5 << "\"x\"" << QVariant("2000/01/01") << false;
    QTest::newRow("date unreadable value, !=") << "yyyy/MM/dd" << 6 << "\"x\"" << QVariant("2000/01/01") << true;
    QTest::newRow("date incl. never") << "yyyy/MM/dd" << 7 << "\"2021/01/01\"" << QVariant("2021/01/01") << false;
    QTest::newRow("date-time seconds apart") << "yyyy/MM/dd hh:mm:ss" << 4 << "\"2021/03/04 05:06:07\""
                                             << QVariant("2021/03/04 05:06:06") << true;
    QTest::newRow("date-time same day, later time") << "yyyy/MM/dd hh:mm" << 5 << "\"2021/03/04 05:06\""
                                                    << QVariant("2021/03/04 05:07") << false;
    // With an AP format the text is read by Qt's own date-time parsing, and 1:00 PM must come
    // after 1:00 AM.
    QTest::newRow("date-time by Qt's reader") << "yyyy/MM/dd h:mm AP" << 1 << "\"2021/03/04 1:00 AM\""
                                              << QVariant("2021/03/04 1:00 PM") << true;
}

void TestDataSearcher::match()
{
    QFETCH(QString, kind);
    QFETCH(int, op);
    QFETCH(QString, value);
    QFETCH(QVariant, record);
    QFETCH(bool, matches);
    const auto searcher = searcherOfKind(kind);
    searcher->setCondition(0, op, value);
    QCOMPARE(searcher->match(record), matches);
}

void TestDataSearcher::daylightSavingGapStillReads_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("record");
    QTest::newRow("numeric format") << "yyyy/MM/dd hh:mm:ss" << "2021/03/28 01:00:00"
                                    << "2021/03/28 02:30:00";
    QTest::newRow("Qt's reader") << "yyyy/MM/dd h:mm:ss AP" << "2021/03/28 1:00:00 AM"
                                 << "2021/03/28 2:30:00 AM";
}

// 02:30 does not exist in Berlin on that day; records are no local times.
void TestDataSearcher::daylightSavingGapStillReads()
{
    QFETCH(QString, format);
    QFETCH(QString, value);
    QFETCH(QString, record);
    // TZ is set and tzset is called so that local-time conversion uses a zone with a
    // daylight-saving gap.
    const QByteArray oldZone = qgetenv("TZ");
    qputenv("TZ", "Europe/Berlin");
    tzset();
    DataSearcherDate searcher(nullptr, format);
    searcher.setCondition(0, 1, quoteText(value));
    const bool matched = searcher.match(record);
    const QString stored = searcher.valueText();
    // The old zone is restored before any check, because a failing QVERIFY returns at once and
    // would leave the zone changed for the tests that follow.
    if (oldZone.isEmpty())
        qunsetenv("TZ");
    else
        qputenv("TZ", oldZone);
    tzset();
    // The gap time must still read and compare later than the value, and the stored value must
    // come back unchanged.
    QVERIFY(matched);
    QCOMPARE(stored, quoteText(value));
}

void TestDataSearcher::conditionText_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("op");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("text");
    // The text is [c plus the field index], the operator sign and the value as the field's
    // searcher writes it. The types are 0 to 7 in field order, and only fields 4 to 6 carry a
    // format.
    QTest::newRow("int") << 0 << 2 << "10" << "[c0] >= 10";
    QTest::newRow("real") << 1 << 1 << "0.5" << "[c1] > 0.5";
    QTest::newRow("real, six digits") << 1 << 4 << "1234567" << "[c1] < 1.23457e+06";
    QTest::newRow("text") << 2 << 8 << "clay" << "[c2] not-incl. \"clay\"";
    QTest::newRow("list") << 3 << 6 << "(\"a\",\"b,c\")" << "[c3] != (\"a\",\"b,c\")";
    // An empty list reads as one empty item, so the text shows one empty quoted item.
    QTest::newRow("empty list") << 3 << 5 << "()" << "[c3] == (\"\")";
    QTest::newRow("date") << 4 << 3 << "\"2021/03/04\"" << "[c4] <= \"2021/03/04\"";
    // A time given without quotes is still shown quoted.
    QTest::newRow("time") << 5 << 5 << "12:30:00" << "[c5] == \"12:30:00\"";
    QTest::newRow("date-time") << 6 << 4 << "\"2021/03/04 05:06\"" << "[c6] < \"2021/03/04 05:06\"";
    QTest::newRow("link") << 7 << 7 << "\"a.jpg\"" << "[c7] incl. \"a.jpg\"";
    // Operator 0 gives no text at all; an unknown code leaves an empty sign between two spaces.
    QTest::newRow("operator 0") << 0 << 0 << "1" << "";
    QTest::newRow("unknown operator") << 0 << 9 << "1" << "[c0]  1";
}

// The text a condition shows, and the same condition re-made from what it stores.
void TestDataSearcher::conditionText()
{
    QFETCH(int, field);
    QFETCH(int, op);
    QFETCH(QString, value);
    QFETCH(QString, text);
    const QList<int> types{0, 1, 2, 3, 4, 5, 6, 7};
    const QStringList formats{"", "", "", "", "yyyy/MM/dd", "hh:mm:ss", "yyyy/MM/dd hh:mm", ""};
    RecordDataSet data(nullptr, types, formats);
    // addSearcher picks the searcher for the field's type and format, and returns null for a field
    // it refuses.
    const DataSearcher *searcher = data.addSearcher(field, op, value);
    QVERIFY(searcher);
    QCOMPARE(searcher->conditionText(), text);

    int storedField = -1;
    int storedOperator = -1;
    QString storedValue;
    // The stored triple is fed to a second data set of the same types, showing that what a
    // condition stores is enough to remake it with the same text and value.
    searcher->getCondition(storedField, storedOperator, storedValue);
    RecordDataSet reread(nullptr, types, formats);
    const DataSearcher *copy = reread.addSearcher(storedField, storedOperator, storedValue);
    QVERIFY(copy);
    QCOMPARE(copy->conditionText(), text);
    QCOMPARE(copy->valueText(), searcher->valueText());
}

void TestDataSearcher::addSearcherRefusesUnknownField()
{
    // There are two components, so the valid fields are 0 and 1; -1 and 2 both fall outside.
    RecordDataSet data(nullptr, {1, 2});
    MessageLog log;
    for (int field : {-1, 2}) {
        QVERIFY(!data.addSearcher(field, 5, QStringLiteral("1")));
        QCOMPARE(data.searcherCount(), 0);
    }
    // Each of the two refusals must leave one log entry with this text.
    QCOMPARE(log.matching("Illegal parameter : DataSet::addSearcher").size(), 2);
    // A searcher without a condition shows no condition text.
    QCOMPARE(DataSearcherInt(nullptr).conditionText(), QString());
}

KELVA_TEST(TestDataSearcher)
#include "tst_datasearcher.moc"
