// Opening projects: the password test on one large encrypted entry beside
// "unzip -t -P", and a project of many entries of which one is a drawing.
#include "benchsupport.h"
#include "dxffaces.h"
#include "kelvfileinterface.h"
#include "mainwindow.h"

#include <QApplication>
#include <QFile>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <zlib.h>

#include <cstdio>
#include <memory>

namespace {

// Encrypts the large and faces entries, is given to each window as its archive password and is
// passed to unzip.
const char Password[] = "secret";
// 200 MiB, that is 209,715,200 bytes, written as 200 blocks of 1 MiB.
const qint64 LargeEntrySize = qint64(200) << 20;
// The one drawing is entry 50,000, halfway through the archive.
const int ManyEntries = 100000;

// A minimal DXF: one LINE on layer A from (0,0,0) to (1,1,1), group codes 10/20/30 giving the
// start and 11/21/31 the end.
const QByteArray LineDxf = "  0\nSECTION\n  2\nENTITIES\n"
                           "  0\nLINE\n  8\nA\n 10\n0\n 20\n0\n 30\n0\n 11\n1\n 21\n1\n 31\n1\n"
                           "  0\nENDSEC\n  0\nEOF\n";

QTemporaryDir &folder()
{
    // Static, so every project built below stays on disk until the program exits.
    static QTemporaryDir dir;
    return dir;
}

// Text that compresses like a data table, written in blocks.
QString largeProject()
{
    // Built once on the first call; later calls return the same path, or an empty string if that
    // build failed.
    static const QString path = [] {
        const QString file = folder().filePath(QStringLiteral("large.kelv"));
        QuaZip zip(file);
        // With a data descriptor unzip checks the password against the time,
        // not the CRC QuaZip writes into the encryption header.
        zip.setDataDescriptorWritingEnabled(false);
        if (!zip.open(QuaZip::mdCreate))
            return QString();
        QByteArray block;
        // Lines of a scrambled value and its index, grown past 1 MiB and then cut to exactly 1
        // MiB, so whole blocks add up to LargeEntrySize.
        for (int i = 0; block.size() < (1 << 20); ++i)
            block += QByteArray::number(i * 7919 % 100003) + ',' + QByteArray::number(i) + '\n';
        block.truncate(1 << 20);
        // The CRC has to be passed when the encrypted entry is opened, so it is computed first
        // over the repeated block, with the same loop bounds as the write below; the two loops
        // must stay in step.
        uLong crc = crc32(0, nullptr, 0);
        for (qint64 done = 0; done < LargeEntrySize; done += block.size())
            crc = crc32(crc, reinterpret_cast<const Bytef *>(block.constData()), uInt(block.size()));
        QuaZipFile entry(&zip);
        if (!entry.open(QIODevice::WriteOnly, QuaZipNewInfo(QStringLiteral("table.ini")), Password,
                        quint32(crc)))
            return QString();
        for (qint64 done = 0; done < LargeEntrySize; done += block.size())
            entry.write(block);
        entry.close();
        zip.close();
        return file;
    }();
    return path;
}

QString manyEntriesProject()
{
    static const QString path = [] {
        const QString file = folder().filePath(QStringLiteral("many.kelv"));
        QuaZip zip(file);
        if (!zip.open(QuaZip::mdCreate))
            return QString();
        for (int i = 0; i < ManyEntries; ++i) {
            QuaZipFile entry(&zip);
            // Every other entry is a small .ini text under notes/.
            const bool drawing = i == ManyEntries / 2;
            const QString name = drawing ? QStringLiteral("site.dxf")
                                         : QStringLiteral("notes/n%1.ini").arg(i);
            if (!entry.open(QIODevice::WriteOnly, QuaZipNewInfo(name)))
                return QString();
            entry.write(drawing ? LineDxf : QByteArray("0,Key,1\n"));
            entry.close();
        }
        zip.close();
        return file;
    }();
    return path;
}

// The benchmark drawing as the only entry of a project, encrypted.
QString facesProject()
{
    static const QString path = [] {
        // The whole drawing is read into memory so its CRC is known before the encrypted entry is
        // opened.
        QFile drawing(DxfFaces::facesFile());
        if (!drawing.open(QIODevice::ReadOnly))
            return QString();
        const QByteArray bytes = drawing.readAll();
        const QString file = folder().filePath(QStringLiteral("faces.kelv"));
        QuaZip zip(file);
        if (!zip.open(QuaZip::mdCreate))
            return QString();
        QuaZipFile entry(&zip);
        const uLong crc = crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef *>(bytes.constData()),
                                uInt(bytes.size()));
        if (!entry.open(QIODevice::WriteOnly, QuaZipNewInfo(QStringLiteral("faces.dxf")), Password,
                        quint32(crc)))
            return QString();
        entry.write(bytes);
        entry.close();
        zip.close();
        return file;
    }();
    return path;
}

// Opened as the user opens it, in a fresh window each time.
void openInWindow(benchmark::State &state, const QString &path)
{
    // An empty path means the input could not be written.
    if (path.isEmpty()) {
        state.SkipWithError("cannot write the input");
        return;
    }
    for (auto _ : state) {
        // Window construction and the password stay outside the timing; only openFile is measured.
        state.PauseTiming();
        auto window = std::make_unique<MainWindow>();
        window->setArchivePassword(Password);
        state.ResumeTiming();
        window->openFile(path);
        state.PauseTiming();
        // Exactly one model must result; the window is destroyed while paused, so its teardown is
        // not timed.
        if (window->models().size() != 1)
            state.SkipWithError("the drawing was not opened");
        window.reset();
        state.ResumeTiming();
    }
}

} // namespace

// The kept password is tested on the large entry; it holds no importable data.
static void passwordTest(benchmark::State &state)
{
    const QString path = largeProject();
    MainWindow window;
    window.setArchivePassword(Password);
    PeakMemory memory;
    for (auto _ : state) {
        // The peak is started inside the loop, which runs once.
        memory.start();
        KelvFileInterface importer(&window);
        importer.readFile(path);
    }
    state.counters["extra MiB"] = memory.addedMiB();

    // Without unzip on the search path only the in-program test is reported.
    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    if (unzip.isEmpty()) {
        std::printf("unzip is not installed: no comparison\n");
        return;
    }
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    // -tqq tests the archive without listing, -P gives the password; the timer spans process start
    // to finish.
    process.start(unzip, {QStringLiteral("-tqq"), QStringLiteral("-P"), QString::fromLatin1(Password), path});
    process.waitForFinished(-1);
    if (process.exitCode() != 0)
        std::printf("unzip -t failed (%d): %s %s\n", process.exitCode(),
                    process.readAllStandardOutput().constData(),
                    process.readAllStandardError().constData());
    // Recorded even when unzip failed.
    state.counters["unzip -t ms"] = double(timer.elapsed());
}
BENCHMARK(passwordTest)->Unit(benchmark::kMillisecond)->Iterations(1);

static void manyEntries(benchmark::State &state)
{
    const QString path = manyEntriesProject();
    MainWindow window;
    for (auto _ : state) {
        KelvFileInterface importer(&window);
        QElapsedTimer timer;
        timer.start();
        importer.readFile(path);
        // Only the read is timed here; with one iteration the counter holds that run.
        state.counters["read ms"] = double(timer.elapsed());
    }
    // How many models the window holds after reading the archive.
    state.counters["models"] = double(window.models().size());
}
BENCHMARK(manyEntries)->Unit(benchmark::kMillisecond)->Iterations(1);

// The drawing from disk and from an encrypted project: the second should take
// at most 1.2 times the first.
static void facesFromDisk(benchmark::State &state)
{
    openInWindow(state, DxfFaces::facesFile());
}
BENCHMARK(facesFromDisk)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

static void facesFromEncryptedProject(benchmark::State &state)
{
    // The same drawing bytes as facesFromDisk, read from the single encrypted entry.
    openInWindow(state, facesProject());
}
BENCHMARK(facesFromEncryptedProject)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}
