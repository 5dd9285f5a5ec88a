/*
 * Builds a folder of three boring XML files and a settings file, opens one boring in the main
 * window and checks the resulting model, its layer rows and the rendered frame. The frame is
 * sampled along its middle row, and the colours found there show which layers are drawn: red soil
 * until that layer is hidden, then blue N.
 */
#include "analysismodel.h"
#include "elementlayer.h"
#include "glwidget.h"
#include "mainwindow.h"
#include "shownwindow.h"
#include "testregistry.h"
#include "textcodec.h"
#include "visibilitywidget.h"
#include "visibilitywidgetmodelitem.h"
#include "waituntil.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray boring(int x)
{
    // The %1 placeholder takes x, so each boring stands at its own horizontal place; the text is
    // UTF-8 encoded to match its declared encoding.
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ボーリング情報><標題情報><ローカル座標>"
               "<座標>%1,0</座標></ローカル座標><ボーリング基本情報><孔口標高>0</孔口標高>"
               "</ボーリング基本情報></標題情報><コア情報>"
               "<土質岩種区分><土質岩種区分_下端深度>5</土質岩種区分_下端深度>"
               "<土質岩種区分_土質岩種区分1>砂</土質岩種区分_土質岩種区分1></土質岩種区分>"
               "<標準貫入試験><標準貫入試験_開始深度>5</標準貫入試験_開始深度>"
               "<標準貫入試験_合計打撃回数>50</標準貫入試験_合計打撃回数></標準貫入試験>"
               "</コア情報></ボーリング情報>\n")
        .arg(x)
        .toUtf8();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool isRed(const QColor &c)
{
    // A colour counts as red when its red channel passes 60 and both others stay under half of it:
    // (200, 90, 80) is red, (200, 110, 0) is not.
    return c.red() > 60 && c.green() < c.red() / 2 && c.blue() < c.red() / 2;
}

bool isBlue(const QColor &c)
{
    return c.blue() > 60 && c.red() < c.blue() / 2 && c.green() < c.blue() / 2;
}

// The middle row seen from above, at the three columns and the gaps between them:
// "r" soil, "b" N, "." neither. The view, narrower than tall, fits the 48 units from the
// first column's left edge to the last one's right edge into 80 % of its width.
QString columnsAlongRow(const QImage &frame)
{
    QString seen;
    // On a 600-pixel-wide frame these fractions sample x 102, 198, 300, 402 and 498.
    for (double at : {0.17, 0.33, 0.5, 0.67, 0.83}) {
        const QColor c = frame.pixelColor(int(at * frame.width()), frame.height() / 2);
        seen += isRed(c) ? QLatin1Char('r') : isBlue(c) ? QLatin1Char('b') : QLatin1Char('.');
    }
    return seen;
}

} // namespace

class TestGeologicalColumns : public QObject
{
    Q_OBJECT

private slots:
    void threeBoringsInTheWindow();
};

void TestGeologicalColumns::threeBoringsInTheWindow()
{
    QTemporaryDir dir;
    for (int k = 0; k < 3; ++k)
        QVERIFY(writeFile(dir.filePath(QStringLiteral("boring%1.xml").arg(k)), boring(20 * k)));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("モデル柱状図.ini")),
                      TextCodec::encodeSettings(QStringLiteral(
                          "5,MeshSize,-1\n5,MeshWidth,8\n5,MeshHeight,8\n"
                          "1,砂,1,1,0,0,1\n1,46 - 50,2,0,0,1,1\n"))));

    MainWindow window;
    window.closeSplash();
    // The window is shown at a fixed size and waited on, so the GL framebuffer has real content
    // when it is grabbed.
    hideDataView(&window);
    window.showNormal();
    window.resize(900, 700);
    waitForExposed(&window);
    window.openFile(dir.filePath(QStringLiteral("boring0.xml")));
    // Opening one boring yields a single model, named after the settings file, whose frame still
    // shows three columns.
    QCOMPARE(window.models().size(), 1);
    AnalysisModel *model = window.models().first();

    VisibilityWidgetModelItem *row = window.visibilityWidget()->modelItem(model);
    QVERIFY(row);
    QCOMPARE(row->text(VisibilityWidgetItem::NameColumn), QStringLiteral("モデル柱状図"));
    QStringList layerRows;
    for (int k = 0; k < row->childCount(); ++k)
        layerRows << row->child(k)->text(VisibilityWidgetItem::NameColumn);
    QCOMPARE(layerRows, (QStringList{"砂", "46 - 50"}));

    window.glWidget()->autoScale();
    QCOMPARE(columnsAlongRow(window.glWidget()->grabFramebuffer()), QStringLiteral("r.r.r"));

    // Hiding element layer 1 removes the red, so the blue shows at the same three columns.
    model->elementLayer(1)->setVisible(false);
    QCOMPARE(columnsAlongRow(window.glWidget()->grabFramebuffer()), QStringLiteral("b.b.b"));
}

KELVA_TEST(TestGeologicalColumns)
#include "tst_geologicalcolumns.moc"
