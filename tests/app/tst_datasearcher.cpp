#include "datasearcherdate.h"
#include "datasearcherint.h"
#include "datasearcherreal.h"
#include "datasearcherstring.h"
#include "datasearcherstringlist.h"
#include "testregistry.h"

#include <QTest>

#include <memory>

namespace {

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
};

void TestDataSearcher::unquoteText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("unquoted");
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
    QCOMPARE(::unquoteText(quoteText(text)), text);
}

void TestDataSearcher::splitListText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("two items") << "(\"a\",\"b\")" << QStringList{"a", "b"};
    QTest::newRow("comma inside an item") << "(\"a,b\",\"c\")" << QStringList{"a,b", "c"};
    QTest::newRow("empty item kept") << "(\"\",\"b\")" << QStringList{"", "b"};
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
    QCOMPARE(joinListText(QStringList()), QStringLiteral("()"));
}

void TestDataSearcher::newConditionIsEmpty()
{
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
    QCOMPARE(DataSearcherDate(nullptr, "yyyy").valueText(), QStringLiteral("\"\""));
}

void TestDataSearcher::setCondition_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("valueText");
    QTest::newRow("real") << "real" << "0.5" << "0.5";
    QTest::newRow("real, six digits") << "real" << "1234567.0" << "1.23457e+06";
    QTest::newRow("real, not a number") << "real" << "two" << "0";
    QTest::newRow("int") << "int" << "-42" << "-42";
    QTest::newRow("int, not base 10") << "int" << "0x1F" << "0";
    QTest::newRow("int, real text") << "int" << "2.5" << "0";
    QTest::newRow("string, quoted") << "string" << "\"abc\"" << "\"abc\"";
    QTest::newRow("string, unquoted kept") << "string" << "abc" << "\"abc\"";
    QTest::newRow("string, inner quotes") << "string" << "\"a\"b\"" << "\"a\"b\"";
    QTest::newRow("list") << "list" << "(\"a\",\"b\")" << "(\"a\",\"b\")";
    QTest::newRow("date") << "yyyy/MM/dd" << "\"2021/03/04\"" << "\"2021/03/04\"";
    QTest::newRow("date, unquoted") << "yyyy-MM-dd" << "2021-03-04" << "\"2021-03-04\"";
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
    date.setCondition(0, 2, QStringLiteral("\"20210229\""));
    QVERIFY(!date.dateValue().isValid());
}

KELVA_TEST(TestDataSearcher)
#include "tst_datasearcher.moc"
