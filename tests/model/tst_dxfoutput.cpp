/*
 * Checks two things about DXF output: how DxfOutput::fixed turns doubles into fixed-point text,
 * and how write3dPolyline hands out entity handles. fixedNotation runs once for each row that
 * fixedNotation_data adds. It compares the default form with literal strings and the form with 8
 * decimals against QString::number. longPolylineKeepsItsOrder writes 3000 vertices into a QString.
 * It parses the result back with dxfEntities and follows the handle counter through the POLYLINE,
 * each VERTEX and the SEQEND.
 */
#include "dxfoutput.h"
#include "dxftext.h"
#include "testregistry.h"

#include <QTest>
#include <QTextStream>

#include <cmath>
#include <limits>

class TestDxfOutput : public QObject
{
    Q_OBJECT

private slots:
    void fixedNotation_data();
    void fixedNotation();
    void longPolylineKeepsItsOrder();
};

void TestDxfOutput::fixedNotation_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << 0.0 << "0.00000000000";
    // Negative zero prints without a sign. A tiny negative value that rounds to zero keeps its
    // minus.
    QTest::newRow("negative zero") << -0.0 << "0.00000000000";
    QTest::newRow("tiny negative") << -1e-12 << "-0.00000000000";
    // The default gives 11 decimals. The digits after .12345678901 start with 2, so the last kept
    // digit stays 1.
    QTest::newRow("rounded last digit") << 123456.123456789012 << "123456.12345678901";
    QTest::newRow("negative") << -2.25 << "-2.25000000000";
    // 1e22 is written out digit by digit, not in exponent form.
    QTest::newRow("beyond 1e21") << 1e22 << "10000000000000000000000.00000000000";
    // NaN and infinity come out as lowercase words, and infinity keeps its sign.
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << "nan";
    QTest::newRow("infinite") << -std::numeric_limits<double>::infinity() << "-inf";
}

// The digits CAD programs have always read from us.
void TestDxfOutput::fixedNotation()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(DxfOutput::fixed(value), expected);
    // value == 0.0 also holds for -0.0, so both zeros are compared as 0.0. The reference then has
    // no sign, just like fixed's own result.
    QCOMPARE(DxfOutput::fixed(value, 8), QString::number(value == 0.0 ? 0.0 : value, 'f', 8));
}

// A polyline longer than one write keeps its vertices in order, each with the
// next handle, and its SEQEND takes the handle kept after the POLYLINE.
void TestDxfOutput::longPolylineKeepsItsOrder()
{
    std::vector<Point3D> vertices;
    for (int i = 0; i < 3000; ++i)
        vertices.emplace_back(i, -i, 0.5);
    QString text;
    QTextStream out(&text);
    // Handles go up from here: 0x101 for the POLYLINE, 0x102 kept for the SEQEND, then 0x103
    // onwards for the vertices.
    int handle = 0x100;
    DxfOutput::write3dPolyline(out, QStringLiteral("Section"), &handle, 0x1f, vertices, false);
    out.flush();

    const QVector<DxfEntity> entities = dxfEntities(text);
    // 3002 entities are one POLYLINE, 3000 VERTEX entries and one SEQEND.
    QCOMPARE(entities.size(), 3002);
    QCOMPARE(entities.first().type, QStringLiteral("POLYLINE"));
    QCOMPARE(entities.first().value(5), QStringLiteral("101"));
    for (int i = 0; i < 3000; ++i) {
        const DxfEntity &vertex = entities[i + 1];
        QCOMPARE(vertex.type, QStringLiteral("VERTEX"));
        QCOMPARE(vertex.value(5).toInt(nullptr, 16), 0x103 + i);
        QCOMPARE(vertex.value(10).toDouble(), double(i));
        QCOMPARE(vertex.value(20).toDouble(), double(-i));
    }
    QCOMPARE(entities.last().type, QStringLiteral("SEQEND"));
    QCOMPARE(entities.last().value(5), QStringLiteral("102"));
    // 0x102 + 3000 equals 0x103 + 2999, so the counter is left on the handle of the last vertex.
    QCOMPARE(handle, 0x102 + 3000);
}

KELVA_TEST(TestDxfOutput)
#include "tst_dxfoutput.moc"
