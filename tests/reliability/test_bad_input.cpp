// Extreme text wherever outside text enters: the general-position fields and the
// headless renderer's arguments. Each must be read or refused, never crash or hang.
#include "ui/dialogs/windowlocation.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>

class TestBadInput : public QObject {
    Q_OBJECT
private slots:
    void coordinateField_data();
    void coordinateField();
    void renderArguments_data();
    void renderArguments();
    void renderIntoAFileNotAFolder();
};

void TestBadInput::coordinateField_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<double>("value");  // when read
    QTest::newRow("tab-and-newline-around") << "\t0.5\n" << false << 0.5;
    // Digits of other scripts are refused with a message, not read as 0.
    QTest::newRow("arabic-indic-digit") << QString::fromUtf8("٣") << true << 0.0;
    QTest::newRow("fullwidth-digit") << QString::fromUtf8("１") << true << 0.0;
    QTest::newRow("infinity-sign") << QString::fromUtf8("∞") << true << 0.0;
    QTest::newRow("nul-inside") << QString::fromUtf8("0.5\0" "9", 5) << true << 0.0;
    QTest::newRow("hex") << "0x10" << true << 0.0;
    QTest::newRow("negative-zero") << "-0" << false << 0.0;
    QTest::newRow("largest-single") << "3.4028234e38" << false << 3.4028234e38;
    QTest::newRow("just-past-single") << "3.41e38" << true << 0.0;
    QTest::newRow("smallest-subnormal") << "1.5e-45" << false << double(std::numeric_limits<float>::denorm_min());
    QTest::newRow("megabyte-of-decimals") << "0." + QString(1 << 20, QLatin1Char('1')) << false << 1.0 / 9;
    QTest::newRow("megabyte-of-spaces") << QString(1 << 20, QLatin1Char(' ')) + "0.25" << false << 0.25;
    QTest::newRow("megabyte-of-digits") << QString(1 << 20, QLatin1Char('7')) << true << 0.0;
    QTest::newRow("zeros-then-a-digit") << QString(1 << 16, QLatin1Char('0')) + "1" << false << 1.0;
    QTest::newRow("exponent-sign-alone") << "5e+" << true << 0.0;
    QTest::newRow("huge-negative-exponent") << "5e-99999999999999999999" << false << 0.0;
    QTest::newRow("megabyte-denominator") << "1/" + QString(1 << 20, QLatin1Char('3')) << false << 0.0;
    QTest::newRow("megabyte-numerator") << QString(1 << 20, QLatin1Char('3')) + "/3" << true << 0.0;
    QTest::newRow("two-slashes") << "1/2/3" << true << 0.0;
    QTest::newRow("slash-alone") << "/" << true << 0.0;
    QTest::newRow("fraction-past-single") << "4e38/1" << true << 0.0;
    QTest::newRow("largest-whole-fraction") << "340282346638528859811704183484516925440/1" << false
                                            << 3.4028234e38;
}

void TestBadInput::coordinateField()
{
    QFETCH(QString, text);
    QFETCH(bool, refused);
    QFETCH(double, value);
    const Dialogs::Coordinate read = Dialogs::readCoordinate(text);
    QCOMPARE(!read.value.has_value(), refused);
    QCOMPARE(read.problem.isEmpty(), !refused);
    if (read.value) {
        QVERIFY(std::isfinite(*read.value));
        QVERIFY2(std::fabs(double(*read.value) - value) <= std::fabs(value) * 1e-6,
                 qPrintable(QString::number(double(*read.value), 'g', 9)));
    }
}

void TestBadInput::renderArguments_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("named");  // what the one error line must name
    QTest::newRow("size-overflows-int") << QStringList{"--size", "99999999999999999999x10"} << "--size";
    QTest::newRow("size-zero") << QStringList{"--size", "0x0"} << "--size";
    QTest::newRow("size-negative") << QStringList{"--size", "-10x10"} << "--size";
    QTest::newRow("general-beyond-single") << QStringList{"--general", "1e99,0,0"} << "--general";
    QTest::newRow("general-four-numbers") << QStringList{"--general", "1,2,3,4"} << "--general";
    QTest::newRow("general-empty") << QStringList{"--general", ""} << "--general";
    QTest::newRow("scale-huge") << QStringList{"--scale", "1e308"} << "--scale";
    QTest::newRow("scale-negative") << QStringList{"--scale", "-1"} << "--scale";
    QTest::newRow("scale-nan") << QStringList{"--scale", "nan"} << "--scale";
    QTest::newRow("thickness-overflows") << QStringList{"--line-thickness", "99999999999999999999"}
                                         << "--line-thickness";
    QTest::newRow("fullwidth-digit-command") << QStringList{QString::fromUtf8("m1２")} << "m1";
    QTest::newRow("very-long-command") << QStringList{"m" + QString(100000, QLatin1Char('1'))} << "m111";
    QTest::newRow("lone-dashes") << QStringList{"--"} << "--";
    QTest::newRow("group-empty") << QStringList{"--group", ""} << "--group";
    QTest::newRow("group-unique-axis-c") << QStringList{"--group", "P 1 1 2/b"} << "P 1 1 2/b";
    QTest::newRow("eighths-ending-twice") << QStringList{"m11/8/8"} << "m11/8/8";
    // The diagram file's rules: a second centering would replace the first unseen, and a
    // coordinate past 1000 could not be saved.
    QTest::newRow("second-centering") << QStringList{"L1", "L2"} << "command 2 (\"L2\") is a second centering";
    QTest::newRow("second-centering-after-group") << QStringList{"--group", "Cmce", "m10", "L4"}
                                                  << "is a second centering";
    QTest::newRow("general-past-the-file-limit") << QStringList{"--general", "0,1e38,0"}
                                                 << "coordinate 2 not a number between -1000 and 1000";
    // Mirrors normal to c a quarter apart make the translation (0, 0, 1/2): a multiple cell,
    // refused before any setting could be named for it.
    QTest::newRow("multiple-cell") << QStringList{"--identify", "--describe", "m30", "m31"} << "(0, 0, 1/2)";
    QTest::newRow("general-just-past-1000") << QStringList{"--general", "-1000.001,0,0"} << "coordinate 1";
}

void TestBadInput::renderArguments()
{
    QFETCH(QStringList, args);
    QFETCH(QString, named);
    QTemporaryDir dir;
    QProcess p;
    p.setWorkingDirectory(dir.path());
    p.start(QStringLiteral(ORBELLE_RENDER_PATH), args);
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 2);
    const QString error = QString::fromUtf8(p.readAllStandardError()).trimmed();
    QVERIFY2(!error.contains('\n'), qPrintable(error.left(400)));
    QVERIFY2(error.contains(named), qPrintable(error.left(400)));
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

void TestBadInput::renderIntoAFileNotAFolder()
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath("out"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QProcess p;
    p.start(QStringLiteral(ORBELLE_RENDER_PATH), {"--out", blocker.fileName(), "m10"});
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QVERIFY(p.exitCode() != 0);
    QVERIFY(!p.readAllStandardError().isEmpty());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"out"});
}

QTEST_MAIN(TestBadInput)
#include "test_bad_input.moc"
