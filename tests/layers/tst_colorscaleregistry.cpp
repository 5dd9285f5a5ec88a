/*
 * Tests ColorScaleRegistry. Built-in scales are loaded from a resource file, and user scales from
 * a writable XML file that is rewritten on every add, rename and remove. Registered scales are
 * numbered first and built-in ones follow. The tests check the file's encoding choice, the
 * handling of failed saves, and the backing up of an unreadable user file to ".bad" names. The
 * last test checks how NumericalColorScale::generate takes colours from a numbered preset. Most
 * tests use their own registry; presetGeneration uses the shared instance and clears it before and
 * after.
 */
#include "colorscaleregistry.h"
#include "colorscaletestutil.h"
#include "listcolorscale.h"
#include "restrictedchild.h"
#include "swexception.h"
#include "testregistry.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCodec>

namespace {

// Loaded with the flag true, these scales count as built-in: they are not in registeredCount and
// cannot be removed.
const QString SystemFile = QStringLiteral(":/Resources/systemcolorscale.xml");

// A file that cannot be opened reads as an empty array, so content checks also cover missing
// files.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // On failure QVERIFY returns only from this helper, not from the calling test.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Returns the SwException message thrown by the operation, or an empty string when nothing is
// thrown; other exception types pass through.
QString failureOf(const std::function<void()> &operation)
{
    try {
        operation();
    } catch (const SwException &e) {
        return e.message();
    }
    return QString();
}

} // namespace

class TestColorScaleRegistry : public QObject
{
    Q_OBJECT

private slots:
    void builtInScales();
    void builtInEntries_data();
    void builtInEntries();
    void shiftJisCodec();
    void numbering();
    void missingFilesLoadNothing();
    void saveAndReload();
    void namesOutsideShiftJisRoundTrip();
    void failedSaveKeepsTheOldFile();
    void deeperElementsAreRead();
    void renamePredefinedIsNotSaved();
    void removeOnlyRegistered();
    void listScaleRefused();
    void corruptUserFile_data();
    void corruptUserFile();
    void corruptFileKeptOnceEach();
    void failedSaveKeepsChange();
    void presetGeneration_data();
    void presetGeneration();
};

void TestColorScaleRegistry::builtInScales()
{
    ColorScaleRegistry registry;
    registry.load(SystemFile, true);
    const QStringList expected{QStringLiteral("標準（青→赤）"), QStringLiteral("標準（赤→青）"),
                               QStringLiteral("標高標準"), QStringLiteral("GlobalShader"),
                               QStringLiteral("GradientShader"), QStringLiteral("ColorRamp"),
                               QStringLiteral("水土図")};
    QCOMPARE(registry.registeredNames(), expected);
    QCOMPARE(registry.at(0)->name(), QStringLiteral("標準（青→赤）"));
    // Only built-in scales are loaded, so none count as registered.
    QCOMPARE(registry.registeredCount(), 0);
    // Number 7 is one past the seven built-ins, so both lookups give nothing; -1 gives nothing
    // too.
    QVERIFY(!registry.at(7));
    QVERIFY(registry.nameAt(7).isEmpty());
    QVERIFY(!registry.at(-1));
}

void TestColorScaleRegistry::builtInEntries_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<Entries>("entries");
    QTest::addColumn<bool>("noColorUnder");
    QTest::newRow("standard blue to red") << 0
        << Entries{{0, Blue}, {25, QColor(0, 255, 255)}, {50, Green}, {75, QColor(255, 255, 0)}, {100, Red}}
        << false;
    QTest::newRow("elevation standard") << 2
        << Entries{{0, QColor(252, 252, 252)}, {8.3, Green}, {16.7, QColor(255, 255, 0)},
                   {33.3, QColor(175, 126, 2)}, {53.3, QColor(Qt::white)}, {100, QColor(Qt::white)}}
        << false;
    QTest::newRow("gradient shader") << 4 << Entries{{0, QColor(Qt::black)}, {100, QColor(Qt::white)}}
                                     << false;
    // Only this built-in scale leaves values under its minimum uncoloured.
    QTest::newRow("water and soil") << 6
        << Entries{{6.7, QColor(238, 255, 238)}, {16.7, QColor(204, 255, 153)}, {33.3, QColor(153, 255, 0)},
                   {66.7, QColor(102, 204, 0)}, {100, QColor(51, 102, 0)}}
        << true;
}

void TestColorScaleRegistry::builtInEntries()
{
    QFETCH(int, number);
    QFETCH(Entries, entries);
    QFETCH(bool, noColorUnder);
    ColorScaleRegistry registry;
    registry.load(SystemFile, true);
    const ColorScale *scale = registry.at(number);
    QCOMPARE(entriesOf(*scale), entries);
    QVERIFY(scale->blendColor());
    QCOMPARE(scale->noColorUnderMinimum(), noColorUnder);
    QVERIFY(!scale->noColorOverMaximum());
}

void TestColorScaleRegistry::shiftJisCodec()
{
    QTextCodec *codec = QTextCodec::codecForName("Shift_JIS");
    QVERIFY(codec);
    const QString name = QStringLiteral("標準（青→赤）");
    // saveAndReload relies on this codec being available and on it round-tripping built-in names.
    QCOMPARE(codec->toUnicode(codec->fromUnicode(name)), name);
}

void TestColorScaleRegistry::numbering()
{
    QTemporaryDir dir;
    ColorScaleRegistry registry;
    registry.load(SystemFile, true);
    registry.load(dir.filePath(QStringLiteral("colorscale.xml")), false);
    auto scale = makeScale({{0, Blue}, {1, Red}});
    registry.add(QStringLiteral("mine"), scale.get());
    registry.add(QStringLiteral("GradientShader"), scale.get());
    // Seven built-ins plus two added scales.
    QCOMPARE(registry.count(), 9);
    QCOMPARE(registry.registeredCount(), 2);
    QCOMPARE(registry.nameAt(0), QStringLiteral("mine"));
    // Registered scales come first, and a name already used by a built-in scale may still be
    // added.
    QCOMPARE(registry.nameAt(1), QStringLiteral("GradientShader"));
    QCOMPARE(registry.nameAt(2), QStringLiteral("標準（青→赤）"));
    // Built-in numbers shift up by the registered count: GradientShader, number 4 alone, becomes
    // 6.
    QCOMPARE(registry.nameAt(6), QStringLiteral("GradientShader"));
    QCOMPARE(registry.registeredNames().size(), 9);
    // The registry keeps its own copy of the scale, not the caller's pointer.
    QVERIFY(registry.at(0) != scale.get());
    QCOMPARE(scale->name(), QString()); // the caller's scale keeps its own name

    QPixmap pixmap(100, 250);
    pixmap.fill(Qt::gray);
    registry.drawScale(0, &pixmap);
    QCOMPARE(pixmap.toImage().pixelColor(30, 60), QColor(Qt::white));
    // A number past the end is ignored.
    registry.drawScale(99, &pixmap); // nothing, no crash
}

void TestColorScaleRegistry::missingFilesLoadNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("colorscale.xml"));
    ColorScaleRegistry registry;
    registry.load(dir.filePath(QStringLiteral("absent.xml")), true);
    registry.load(path, false);
    // A missing built-in file and a missing user file both load nothing.
    QCOMPARE(registry.count(), 0);
    QCOMPARE(registry.filePath(), path);
    // The user path is remembered for later saves, but loading does not create the file.
    QVERIFY(!QFile::exists(path));
}

void TestColorScaleRegistry::saveAndReload()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("colorscale.xml"));
    ColorScaleRegistry registry;
    registry.load(path, false);

    auto banded = makeScale({{-1.5, QColor(10, 20, 30)}, {2.25, Red}}, false);
    banded->setNoColorUnderMinimum(true);
    banded->setTransparency(50);
    auto blended = makeScale({{0, Blue}, {100, Green}});
    // Each add rewrites the file at once, so it can be read straight after.
    registry.add(QStringLiteral("帯（テスト）"), banded.get());
    registry.add(QStringLiteral("blended"), blended.get());

    QDomDocument document;
    QVERIFY(document.setContent(readAll(path)));
    QCOMPARE(document.documentElement().tagName(), QStringLiteral("PredefinedColorScales"));
    QCOMPARE(document.documentElement().elementsByTagName(QStringLiteral("ColorScale")).size(), 2);
    // Every name here fits Shift_JIS, so the file declares that encoding and stores the name in
    // its bytes.
    QVERIFY(readAll(path).startsWith("<?xml version='1.0' encoding='Shift_JIS'"));
    QVERIFY(readAll(path).contains(QTextCodec::codecForName("Shift_JIS")->fromUnicode(QStringLiteral("帯（テスト）"))));

    ColorScaleRegistry reloaded;
    reloaded.load(path, false);
    QCOMPARE(reloaded.registeredNames(), registry.registeredNames());
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(entriesOf(*reloaded.at(i)), entriesOf(*registry.at(i)));
        QCOMPARE(reloaded.at(i)->blendColor(), registry.at(i)->blendColor());
        QCOMPARE(reloaded.at(i)->noColorUnderMinimum(), registry.at(i)->noColorUnderMinimum());
        QCOMPARE(reloaded.at(i)->noColorOverMaximum(), registry.at(i)->noColorOverMaximum());
    }
    // Transparency 50 returns as alpha 127, about half of 255.
    QCOMPARE(reloaded.at(0)->colorAt(0), QColor(10, 20, 30, 127));

    registry.remove(0);
    registry.remove(0);
    reloaded.load(path, false);
    QCOMPARE(reloaded.count(), 0);
    // Removing both scales still leaves a valid file with an empty root element.
    QVERIFY(document.setContent(readAll(path)));
    QCOMPARE(document.documentElement().tagName(), QStringLiteral("PredefinedColorScales"));
}

void TestColorScaleRegistry::namesOutsideShiftJisRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("colorscale.xml"));
    const QStringList names{QStringLiteral("Scale \U0001F600"), QStringLiteral("地表〜面"),
                            QStringLiteral("é & Straße"), QStringLiteral("−5 m")};
    ColorScaleRegistry registry;
    registry.load(path, false);
    auto scale = makeScale({{0, Blue}, {1, Red}});
    for (const QString &name : names)
        registry.add(name, scale.get());
    // At least one name cannot be encoded in Shift_JIS, and the file then declares UTF-8.
    QVERIFY(readAll(path).startsWith("<?xml version='1.0' encoding='UTF-8'"));

    ColorScaleRegistry reloaded;
    reloaded.load(path, false);
    QCOMPARE(reloaded.registeredNames(), names);
}

void TestColorScaleRegistry::failedSaveKeepsTheOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("colorscale.xml"));
    ColorScaleRegistry registry;
    registry.load(path, false);
    auto scale = makeScale({{0, Blue}, {1, Red}});
    registry.add(QStringLiteral("first"), scale.get());
    const QByteArray old = readAll(path);

    // Runs the second add under runRestricted, with settings derived from the old file's size; the
    // add is expected to throw.
    const auto saved = runRestricted({old.size() + 10, false}, [&] {
        return failureOf([&] { registry.add(QStringLiteral("second"), scale.get()); }).isEmpty();
    });
    QCOMPARE(saved, std::optional<bool>(false));
    // The failed save leaves the previous file byte for byte as it was.
    QCOMPARE(readAll(path), old);
}

void TestColorScaleRegistry::deeperElementsAreRead()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("colorscale.xml"));
    // ColorScale elements are found at any depth under any root; elements with other tags are
    // skipped even if they carry scaleName, and a scale with no Elevation is still registered.
    writeFile(path, "<?xml version='1.0' encoding='UTF-8'?><Anything>"
                    "<group><ColorScale scaleName='deep'><Elevation value='1' r='1' g='2' b='3' a='255'/>"
                    "</ColorScale></group><Other scaleName='no'/><ColorScale scaleName='top'/></Anything>");
    ColorScaleRegistry registry;
    registry.load(path, false);
    QCOMPARE(registry.registeredNames(), (QStringList{"deep", "top"}));
    // The colour is read from the r, g, b and a attributes of the Elevation element.
    QCOMPARE(registry.at(0)->colorAt(0), QColor(1, 2, 3));
}

void TestColorScaleRegistry::renamePredefinedIsNotSaved()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("colorscale.xml"));
    ColorScaleRegistry registry;
    registry.load(SystemFile, true);
    registry.load(path, false);
    // With nothing registered, number 4 is a built-in scale; renaming it changes it in memory
    // only.
    registry.rename(4, QStringLiteral("renamed"));
    QCOMPARE(registry.nameAt(4), QStringLiteral("renamed"));

    ColorScaleRegistry restarted;
    restarted.load(SystemFile, true);
    restarted.load(path, false);
    QCOMPARE(restarted.nameAt(4), QStringLiteral("GradientShader"));
    // A restarted registry shows the original name, and the user file holds no scales.
    QCOMPARE(restarted.registeredCount(), 0);
}

void TestColorScaleRegistry::removeOnlyRegistered()
{
    QTemporaryDir dir;
    ColorScaleRegistry registry;
    registry.load(SystemFile, true);
    registry.load(dir.filePath(QStringLiteral("colorscale.xml")), false);
    // Numbers 0 and 6 are built-in and -1 is out of range, so none of these calls removes
    // anything.
    registry.remove(0);
    registry.remove(6);
    registry.remove(-1);
    QCOMPARE(registry.count(), 7);
}

void TestColorScaleRegistry::listScaleRefused()
{
    QTemporaryDir dir;
    ColorScaleRegistry registry;
    registry.load(dir.filePath(QStringLiteral("colorscale.xml")), false);
    ListColorScale list;
    list.fillEntries({QStringLiteral("a")});
    // List scales and null are both refused with an SwException, and nothing is registered.
    QVERIFY(!failureOf([&] { registry.add(QStringLiteral("list"), &list); }).isEmpty());
    QVERIFY(!failureOf([&] { registry.add(QStringLiteral("none"), nullptr); }).isEmpty());
    QCOMPARE(registry.count(), 0);
}

void TestColorScaleRegistry::corruptUserFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("truncated") << QByteArray("<?xml version='1.0'?><PredefinedColorScales><ColorScale scaleName='a'>");
    QTest::newRow("empty") << QByteArray();
    // The explicit length of 10 keeps the embedded zero bytes in the array.
    QTest::newRow("binary") << QByteArray("\x00\x01\x02garbage", 10);
}

// A user's file that cannot be read: the program goes on with the built-in
// scales, and the file's content survives the next save.
void TestColorScaleRegistry::corruptUserFile()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("colorscale.xml"));
    writeFile(path, content);

    ColorScaleRegistry registry;
    registry.load(SystemFile, true);
    // Loading throws with this message; the built-in scales stay loaded and the file is left
    // untouched.
    QCOMPARE(failureOf([&] { registry.load(path, false); }),
             QStringLiteral("Failed to read color scale definition file."));
    QCOMPARE(registry.count(), 7);
    QCOMPARE(registry.registeredCount(), 0);
    QCOMPARE(readAll(path), content);

    auto scale = makeScale({{0, Blue}, {1, Red}});
    // The first save after a failed load copies the unreadable content to ".bad", then writes a
    // file holding only the new scale.
    registry.add(QStringLiteral("new"), scale.get());
    QCOMPARE(readAll(path + QStringLiteral(".bad")), content);
    ColorScaleRegistry reloaded;
    reloaded.load(path, false);
    QCOMPARE(reloaded.registeredNames(), QStringList{"new"});

    // Later saves do not copy again.
    registry.rename(0, QStringLiteral("again"));
    QVERIFY(!QFile::exists(path + QStringLiteral(".bad.1")));
}

void TestColorScaleRegistry::corruptFileKeptOnceEach()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("colorscale.xml"));
    // An older backup already holds the ".bad" name.
    writeFile(path + QStringLiteral(".bad"), "older backup");
    writeFile(path, "<broken");
    ColorScaleRegistry registry;
    QVERIFY(!failureOf([&] { registry.load(path, false); }).isEmpty());
    auto scale = makeScale({{0, Blue}});
    registry.add(QStringLiteral("x"), scale.get());
    QCOMPARE(readAll(path + QStringLiteral(".bad")), QByteArray("older backup"));
    // The existing backup is kept, and the new one takes the next free name, ".bad.1".
    QCOMPARE(readAll(path + QStringLiteral(".bad.1")), QByteArray("<broken"));
}

void TestColorScaleRegistry::failedSaveKeepsChange()
{
    QTemporaryDir dir;
    const QString blocker = dir.filePath(QStringLiteral("file"));
    // A plain file stands where the user file's folder should be, so every save fails.
    writeFile(blocker, "not a folder");
    ColorScaleRegistry registry;
    registry.load(blocker + QStringLiteral("/colorscale.xml"), false);
    auto scale = makeScale({{0, Blue}});
    QCOMPARE(failureOf([&] { registry.add(QStringLiteral("kept"), scale.get()); }),
             QStringLiteral("Failed to save color scale definition file."));
    // The add throws but still takes effect in memory, and so does the rename below.
    QCOMPARE(registry.nameAt(0), QStringLiteral("kept"));
    QCOMPARE(failureOf([&] { registry.rename(0, QStringLiteral("renamed")); }),
             QStringLiteral("Failed to save color scale definition file."));
    QCOMPARE(registry.nameAt(0), QStringLiteral("renamed"));
}

void TestColorScaleRegistry::presetGeneration_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<Entries>("expected");
    // generate(0, 10, 2, preset) gives entries at 0, 5 and 10, with colours taken from the preset.
    QTest::newRow("standard blue to red")
        << 0 << Entries{{0, Blue}, {5, Green}, {10, Red}};
    QTest::newRow("standard red to blue")
        << 1 << Entries{{0, Red}, {5, Green}, {10, Blue}};
    // Black to white is blended, so the middle entry is mid grey, 128 in each channel.
    QTest::newRow("gradient shader samples blended") << 4
        << Entries{{0, QColor(Qt::black)}, {5, QColor(128, 128, 128)}, {10, QColor(Qt::white)}};
    // Preset 7 is past the seven built-ins and gives the same colours as preset 0.
    QTest::newRow("beyond the last falls back to rainbow") << 7
        << Entries{{0, Blue}, {5, Green}, {10, Red}};
}

void TestColorScaleRegistry::presetGeneration()
{
    QFETCH(int, preset);
    QFETCH(Entries, expected);
    ColorScaleRegistry *registry = ColorScaleRegistry::instance();
    // The shared registry is cleared here and again at the end, so each row starts from the
    // built-ins only.
    registry->clear(true);
    registry->load(SystemFile, true);
    NumericalColorScale scale;
    scale.generate(0, 10, 2, preset);
    QCOMPARE(entriesOf(scale), expected);

    QPixmap pixmap(100, 250);
    // Indices at or past 7 draw with preset 0, matching the fallback checked above.
    static_cast<NumericalColorScale *>(registry->at(preset < 7 ? preset : 0))
        ->drawGeneratedLegend(&pixmap, 0, 10, 2, false);
    // At this point in the legend the test expects the colour of the last entry, the one at 10.
    QCOMPARE(pixmap.toImage().pixelColor(80, 20), expected.last().second);
    registry->clear(true);
}

KELVA_TEST(TestColorScaleRegistry)
#include "tst_colorscaleregistry.moc"
