/*
 * Checks that five form classes are placeholders: each shows the same "cannot be styled yet"
 * label, and applyConfig returns false even with no layer bound. Each form is built through a
 * factory stored as a test row, and its class name is compared to confirm the row made the
 * intended form. applyConfig must also stay callable by name through the meta-object system.
 */
#include "simplecylindervisform.h"
#include "simplehexahedronvisform.h"
#include "simplepolarvectorvisform.h"
#include "simplespherevisform.h"
#include "testregistry.h"
#include "ucdvisform.h"
#include "widgetlookup.h"

#include <QLabel>
#include <QTest>

#include <functional>

using FormFactory = std::function<VisWidgetBase *()>;
// Lets the std::function factory serve as a QTest data column.
Q_DECLARE_METATYPE(FormFactory)

class TestPlaceholderForms : public QObject
{
    Q_OBJECT

private slots:
    void saySoAndApplyNothing_data();
    void saySoAndApplyNothing();
};

template <typename Form>
FormFactory factory()
{
    // The lambda captures nothing; each call makes a new parentless form.
    return [] { return new Form(nullptr); };
}

void TestPlaceholderForms::saySoAndApplyNothing_data()
{
    QTest::addColumn<FormFactory>("make");
    QTest::addColumn<QString>("className");
    QTest::newRow("cylinder") << factory<SimpleCylinderVisForm>() << "SimpleCylinderVisForm";
    QTest::newRow("sphere") << factory<SimpleSphereVisForm>() << "SimpleSphereVisForm";
    QTest::newRow("hexahedron") << factory<SimpleHexaHedronVisForm>() << "SimpleHexaHedronVisForm";
    QTest::newRow("polar vector") << factory<SimplePolarVectorVisForm>()
                                  << "SimplePolarVectorVisForm";
    QTest::newRow("UCD") << factory<UcdVisForm>() << "UcdVisForm";
}

void TestPlaceholderForms::saySoAndApplyNothing()
{
    QFETCH(FormFactory, make);
    QFETCH(QString, className);

    // The form has no parent, so the unique_ptr is what deletes it.
    std::unique_ptr<VisWidgetBase> form(make());
    QCOMPARE(QString::fromLatin1(form->metaObject()->className()), className);
    QCOMPARE(child<QLabel>(*form, "messageLabel")->text(),
             QStringLiteral("This kind of layer cannot be styled yet."));
    form->setLayer(nullptr);
    QVERIFY(!form->applyConfig());
    // invokeMethod returns true only if a method named applyConfig is found and called by name;
    // its return value is not checked here.
    QVERIFY(QMetaObject::invokeMethod(form.get(), "applyConfig"));
}

KELVA_TEST(TestPlaceholderForms)
#include "tst_placeholderforms.moc"
