/*
 * Checks the double-precision Quaternion type used by the view: building from an axis and an angle
 * in degrees, the product, conjugate and normalisation, Euler angles, and the 4×4 matrix in double
 * and QMatrix4x4 form. Each data slot fills QTest rows, which needs the metatype declaration, and
 * its paired slot fetches and checks every row. The anonymous helpers print a quaternion at full
 * precision for failure messages and apply the matrix's rotation part to a vector. The rows pin
 * two conventions: operator* gives the Hamilton product with its operands swapped, and a +90° turn
 * about x takes y to -z.
 */
#include "quaternion.h"
#include "testregistry.h"
#include "viewtestsupport.h"

#include <QTest>

#include <cmath>

// Lets Quaternion travel through QTest data columns and QFETCH.
Q_DECLARE_METATYPE(Quaternion)

namespace {

// Prints w, x, y, z with 17 significant digits, so a failing row shows the exact doubles, even a w
// as small as cos(pi/2).
QByteArray text(const Quaternion &q)
{
    return QByteArray("(") + QByteArray::number(q.w, 'g', 17) + ", " + QByteArray::number(q.x, 'g', 17)
        + ", " + QByteArray::number(q.y, 'g', 17) + ", " + QByteArray::number(q.z, 'g', 17) + ")";
}

// M v for a column vector v.
void apply(const Quaternion &q, const double v[3], double out[3])
{
    // The matrix is column-major: row r, column c sits at m[4*c + r], which is why the sum reads
    // m[r], m[4 + r] and m[8 + r]; the fourth row and column are ignored, so only the rotation is
    // applied.
    double m[16];
    q.matrix(m);
    for (int r = 0; r < 3; ++r)
        out[r] = m[r] * v[0] + m[4 + r] * v[1] + m[8 + r] * v[2];
}

} // namespace

class TestQuaternion : public QObject
{
    Q_OBJECT

private slots:
    void defaultIsZeroNotIdentity();
    void fromAxisAndAngle_data();
    void fromAxisAndAngle();
    void product_data();
    void product();
    void productWithConjugateIsSquaredLength();
    void eulerRoundTrip_data();
    void eulerRoundTrip();
    void matrix_data();
    void matrix();
    void matrixOfProductIsProductOfMatrices();
    void singlePrecisionMatrixMatchesDouble();
    void vectorRotationsAreInverse();
};

void TestQuaternion::defaultIsZeroNotIdentity()
{
    // A default quaternion is all zeros, so a product with it is zero; yet its matrix must be the
    // identity, with ones at indices 0, 5, 10 and 15, where i % 5 == 0.
    const Quaternion zero;
    QVERIFY(closeTo(zero, Quaternion(0, 0, 0, 0), 0.0));
    QVERIFY(closeTo(zero * axisAngle(30, 1, 2, 3), Quaternion(0, 0, 0, 0), 0.0));

    double m[16];
    zero.matrix(m);
    for (int i = 0; i < 16; ++i)
        QCOMPARE(m[i], (i % 5 == 0) ? 1.0 : 0.0);

    Quaternion q(2, 3, 4, 5);
    q.setToIdentity();
    QVERIFY(closeTo(q, Quaternion(1, 0, 0, 0), 0.0));
}

void TestQuaternion::fromAxisAndAngle_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("ax");
    QTest::addColumn<double>("ay");
    QTest::addColumn<double>("az");
    QTest::addColumn<Quaternion>("expected");
    // Rows hold half-angles of degree inputs: 90° gives w = cos 45° and an axis part of sin 45°,
    // which equals c45.
    const double c45 = std::cos(3.141592653589793 / 4);
    QTest::newRow("no turn") << 0.0 << 0.0 << 0.0 << 1.0 << Quaternion(1, 0, 0, 0);
    QTest::newRow("axis is normalised") << 90.0 << 0.0 << 0.0 << 2.0 << Quaternion(c45, 0, 0, c45);
    QTest::newRow("half turn keeps tiny w") << 180.0 << 1.0 << 0.0 << 0.0
                                            << Quaternion(std::cos(3.141592653589793 / 2), 1, 0, 0);
    QTest::newRow("negative angle") << -90.0 << 0.0 << 3.0 << 0.0 << Quaternion(c45, 0, -c45, 0);
}

void TestQuaternion::fromAxisAndAngle()
{
    QFETCH(double, angle);
    QFETCH(double, ax);
    QFETCH(double, ay);
    QFETCH(double, az);
    QFETCH(Quaternion, expected);
    const Quaternion q = axisAngle(angle, ax, ay, az);
    QVERIFY2(closeTo(q, expected), text(q));
    // At 180° w comes from cos(pi/2), about 6e-17; it must stay that small but nonzero, so nothing
    // may round it to zero.
    if (angle == 180.0)
        QVERIFY(q.w != 0.0 && std::abs(q.w) < 1e-16);
}

void TestQuaternion::product_data()
{
    QTest::addColumn<Quaternion>("p");
    QTest::addColumn<Quaternion>("q");
    QTest::addColumn<Quaternion>("expected");
    // i times j gives -k here, not k: operator* returns the Hamilton product q p, as the last row
    // shows, with Hamilton (5,6,7,8)(1,2,3,4) = (-60, 20, 14, 32).
    QTest::newRow("i j") << Quaternion(0, 1, 0, 0) << Quaternion(0, 0, 1, 0) << Quaternion(0, 0, 0, -1);
    QTest::newRow("j i") << Quaternion(0, 0, 1, 0) << Quaternion(0, 1, 0, 0) << Quaternion(0, 0, 0, 1);
    QTest::newRow("j k") << Quaternion(0, 0, 1, 0) << Quaternion(0, 0, 0, 1) << Quaternion(0, -1, 0, 0);
    QTest::newRow("k i") << Quaternion(0, 0, 0, 1) << Quaternion(0, 1, 0, 0) << Quaternion(0, 0, -1, 0);
    QTest::newRow("i i") << Quaternion(0, 1, 0, 0) << Quaternion(0, 1, 0, 0) << Quaternion(-1, 0, 0, 0);
    QTest::newRow("general: Hamilton q p") << Quaternion(1, 2, 3, 4) << Quaternion(5, 6, 7, 8)
                             << Quaternion(-60, 20, 14, 32);
}

void TestQuaternion::product()
{
    QFETCH(Quaternion, p);
    QFETCH(Quaternion, q);
    QFETCH(Quaternion, expected);
    const Quaternion r = p * q;
    QVERIFY2(closeTo(r, expected), text(r));
}

void TestQuaternion::productWithConjugateIsSquaredLength()
{
    const QList<Quaternion> values{Quaternion(1, 2, 3, 4), Quaternion(-0.5, 0.25, 7, -3),
                                   axisAngle(33, 1, -1, 2)};
    for (const Quaternion &q : values) {
        // q times its conjugate must be the real number |q|², for (1,2,3,4) that is 30.
        const double l2 = q.length() * q.length();
        QVERIFY2(closeTo(q * q.conjugated(), Quaternion(l2, 0, 0, 0), 1e-12), text(q));
        // normalized() must equal division by length() exactly, with zero tolerance.
        QVERIFY(closeTo(q.normalized(), q / q.length(), 0.0));
        QVERIFY(std::abs(q.normalized().length() - 1.0) < 1e-15);
    }
    QVERIFY(closeTo(Quaternion(5, 6, 7, 8) - Quaternion(1, 2, 3, 4), Quaternion(4, 4, 4, 4), 0.0));
}

void TestQuaternion::eulerRoundTrip_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("c");
    QTest::newRow("10 20 30") << 10.0 << 20.0 << 30.0;
    QTest::newRow("-45 60 170") << -45.0 << 60.0 << 170.0;
    QTest::newRow("zero") << 0.0 << 0.0 << 0.0;
    // With b = -89 the middle angle is one degree from ±90, where the first and third angles are
    // hard to separate; the round trip must still hold to 1e-9.
    QTest::newRow("near the pole") << 120.0 << -89.0 << -10.0;
}

void TestQuaternion::eulerRoundTrip()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, c);
    Quaternion q;
    // q starts as the all-zero default, so fromEulerAngles must set all four parts.
    q.fromEulerAngles(a, b, c);
    QVERIFY(std::abs(q.length() - 1.0) < 1e-15);
    // The Euler angles compose x first, then y, then z.
    const Quaternion composed = axisAngle(a, 1, 0, 0) * axisAngle(b, 0, 1, 0) * axisAngle(c, 0, 0, 1);
    QVERIFY2(closeTo(q, composed, 1e-15), text(q));

    double ra, rb, rc;
    q.toEulerAngles(ra, rb, rc);
    QVERIFY2(std::abs(ra - a) < 1e-9 && std::abs(rb - b) < 1e-9 && std::abs(rc - c) < 1e-9,
             QByteArray::number(ra) + " " + QByteArray::number(rb) + " " + QByteArray::number(rc));
}

void TestQuaternion::matrix_data()
{
    QTest::addColumn<Quaternion>("q");
    QTest::addColumn<QVector<double>>("in");
    QTest::addColumn<QVector<double>>("out");
    const Quaternion x90 = axisAngle(90, 1, 0, 0);
    const Quaternion z90 = axisAngle(90, 0, 0, 1);
    // This is the reverse of the usual right-handed sense, and z90 likewise takes x to -y.
    QTest::newRow("x90 takes y to -z") << x90 << QVector<double>{0, 1, 0} << QVector<double>{0, 0, -1};
    QTest::newRow("x90 takes z to +y") << x90 << QVector<double>{0, 0, 1} << QVector<double>{0, 1, 0};
    QTest::newRow("z90 takes x to -y") << z90 << QVector<double>{1, 0, 0} << QVector<double>{0, -1, 0};
    QTest::newRow("identity") << Quaternion(1, 0, 0, 0) << QVector<double>{1, 2, 3}
                              << QVector<double>{1, 2, 3};
}

void TestQuaternion::matrix()
{
    QFETCH(Quaternion, q);
    QFETCH(QVector<double>, in);
    QFETCH(QVector<double>, out);
    double r[3];
    apply(q, in.constData(), r);
    for (int i = 0; i < 3; ++i)
        QVERIFY2(std::abs(r[i] - out[i]) < 1e-15, QByteArray::number(r[i]));
}

void TestQuaternion::matrixOfProductIsProductOfMatrices()
{
    // Applying M(q) and then M(p) must match M(p * q) to 1e-13, so the matrix and this product's
    // operand order agree.
    const Quaternion p = axisAngle(37, 1, 2, -1);
    const Quaternion q = axisAngle(-71, 0.5, -3, 2);
    const double v[3] = {0.3, -1.7, 2.2};
    double qv[3], pqv[3], direct[3];
    apply(q, v, qv);
    apply(p, qv, pqv);
    apply(p * q, v, direct);
    for (int i = 0; i < 3; ++i)
        QVERIFY(std::abs(pqv[i] - direct[i]) < 1e-13);
}

void TestQuaternion::singlePrecisionMatrixMatchesDouble()
{
    const Quaternion q = axisAngle(62, -1, 4, 2);
    double m[16];
    q.matrix(m);
    const QMatrix4x4 f = q.toMatrix4x4();
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c)
            QVERIFY(std::abs(f(r, c) - m[4 * c + r]) < 1e-6);
    }
    // QMatrix4x4 stores column-major like the double array, so its fifth stored float, row 0 and
    // column 1, must equal m[4] rounded to float exactly.
    QCOMPARE(f.constData()[4], float(m[4]));
}

void TestQuaternion::vectorRotationsAreInverse()
{
    const Quaternion q = axisAngle(90, 0, 0, 1);
    double x = 1, y = 0, z = 0;
    // rotate must move (1,0,0) the same way the matrix does, and inverseRotate must bring it back.
    q.rotate(x, y, z);
    // q (x) v (x) q* is the matrix: x goes to -y.
    QVERIFY(std::abs(x) < 1e-15 && std::abs(y + 1) < 1e-15 && std::abs(z) < 1e-15);
    q.inverseRotate(x, y, z);
    QVERIFY(std::abs(x - 1) < 1e-15 && std::abs(y) < 1e-15 && std::abs(z) < 1e-15);
}

// The moc output included after this line is needed because the Q_OBJECT class is declared in this
// .cpp file.
KELVA_TEST(TestQuaternion)
#include "tst_quaternion.moc"
