// The admin tool's commands, run as a separate program: path, init (names and
// passwords), sample, check; and that a command refusing a file leaves it as
// it was. Backups and read-only looks: test_notadb_files.
#include "NotadbRun.h"
#include "TempDatabase.h"
#include "DataTestMain.h"
#include "core/PasswordHash.h"
#include "data/Connection.h"
#include "data/sqlite/SqliteConnection.h"
#include "data/PictureBlob.h"
#include "data/Provision.h"
#include "data/ServerUri.h"
#include "data/Table.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <sqlite3.h>

namespace {
QString arg(const char *text) { return QString::fromLatin1(text); }

// The first account as stored: name and password hash.
QPair<QString, QString> storedAccount(const QString &file)
{
    QPair<QString, QString> account;
    connection::ofFile(file)->eachRow(QStringLiteral("SELECT \"NamaUser\", \"Pass\" FROM \"Adm\""), {},
                                      [&](const QVariantList &row) { account = {row[0].toString(), row[1].toString()}; });
    connection::closeFile(file);
    return account;
}

// Statements removing a table's search index, as in a file made before it.
QStringList withoutSearchIndex(const char *table)
{
    const QString index = QString::fromLatin1(table) + QStringLiteral("_trigram");
    QStringList out;
    for (const char *kind : {"insert", "delete", "update"})
        out << QStringLiteral("DROP TRIGGER \"%1_%2\"").arg(index, QLatin1String(kind));
    return out << QStringLiteral("DROP TABLE \"%1\"").arg(index);
}

// The tool's number and date texts follow the desktop; these tests read them
// as an Indonesian desktop writes them.
QProcessEnvironment indonesianDesktop()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("id_ID.UTF-8"));
    return env;
}
} // namespace

class TestNotadb : public QObject {
    Q_OBJECT
private slots:
    void pathFollowsTheConfiguration_data();
    void pathFollowsTheConfiguration();
    void initCreatesAndRefusesExisting();
    void initTakesThePassword_data();
    void initTakesThePassword();
    void initAsksOnTheTerminal_data();
    void initAsksOnTheTerminal();
    void initTakesOnlyANameTheFieldHolds_data();
    void initTakesOnlyANameTheFieldHolds();
    void sampleFillsAnEmptyDatabase();
    void refusedFileIsLeftAsItWas_data();
    void refusedFileIsLeftAsItWas();
    void checkFindsProblems_data();
    void checkFindsProblems();
    void repairAddsMissingIndexes_data();
    void repairAddsMissingIndexes();
    void wrongCalls_data();
    void wrongCalls();
    void newFilesAreNeverWrittenThroughALink_data();
    void newFilesAreNeverWrittenThroughALink();
    void serverPasswordsAreMasked_data();
    void serverPasswordsAreMasked();
    void answersHelpAndVersion_data();
    void answersHelpAndVersion();
};

void TestNotadb::pathFollowsTheConfiguration_data()
{
    QTest::addColumn<QString>("override");
    QTest::addColumn<QString>("configured");
    QTest::addColumn<QString>("expected");  // %1: the temporary folder
    QTest::newRow("default under the data folder") << "" << "" << "%1/data/sistemnota/kv.sqlite";
    QTest::newRow("configuration file") << "" << "/srv/nota/toko.sqlite" << "/srv/nota/toko.sqlite";
    QTest::newRow("environment wins") << "/tmp/other.sqlite" << "/srv/nota/toko.sqlite" << "/tmp/other.sqlite";
}

void TestNotadb::pathFollowsTheConfiguration()
{
    QFETCH(QString, override);
    QFETCH(QString, configured);
    QFETCH(QString, expected);
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.remove(QStringLiteral("NOTA_KV_DATABASE"));
    if (!override.isEmpty())
        env.insert(QStringLiteral("NOTA_KV_DATABASE"), override);
    if (!configured.isEmpty()) {
        QDir().mkpath(home.filePath(QStringLiteral("config/sistemnota")));
        QFile ini(home.filePath(QStringLiteral("config/sistemnota/alias.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[aliases]\nKV=" + configured.toUtf8() + "\n");
    }
    const NotadbRun r = notadb({arg("path")}, {}, env);
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out.trimmed(), QString(expected).replace(QLatin1String("%1"), home.path()));
}

void TestNotadb::initCreatesAndRefusesExisting()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("sub/kv.sqlite"));
    // No password anywhere (standard input empty): refused, nothing created.
    QCOMPARE(notadb({arg("init"), arg("--user"), arg("admin"), arg("--database"), file}).code, 2);
    QVERIFY(!QFile::exists(file));
    NotadbRun r = notadb({arg("init"), arg("--user"), arg("kasir"), arg("--password"), arg("s3cret"), arg("--database"), file});
    QCOMPARE(r.code, 0);
    QVERIFY(QFile::exists(file));
    QCOMPARE(notadb({arg("check"), arg("--database"), file}).code, 0);
    const QByteArray before = contentsOf(file);
    r = notadb({arg("init"), arg("--user"), arg("x"), arg("--password"), arg("y"), arg("--database"), file});
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(QLatin1String("sudah ada")), qPrintable(r.err));
    QCOMPARE(contentsOf(file), before);
}

// Without --password (which every user of the machine can read in the process
// list) the password comes as one line on standard input; it is never empty.
void TestNotadb::initTakesThePassword_data()
{
    QTest::addColumn<QStringList>("options");  // besides --user kasir --database FILE
    QTest::addColumn<QByteArray>("input");      // standard input, not a terminal
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("expected");      // the password that logs in, or the refusal
    QTest::newRow("--password") << QStringList{arg("--password"), arg("s3cret")} << QByteArray() << 0 << "s3cret";
    QTest::newRow("--password wins over input") << QStringList{arg("--password"), arg("s3cret")} << QByteArray("other\n") << 0
                                                << "s3cret";
    QTest::newRow("standard input") << QStringList() << QByteArray("s3cret\n") << 0 << "s3cret";
    QTest::newRow("no line end") << QStringList() << QByteArray("s3cret") << 0 << "s3cret";
    QTest::newRow("carriage return and line feed") << QStringList() << QByteArray("s3cret\r\n") << 0 << "s3cret";
    QTest::newRow("only the first line") << QStringList() << QByteArray("s3cret\nother\n") << 0 << "s3cret";
    QTest::newRow("blanks belong to it") << QStringList() << QByteArray(" s3 cret \n") << 0 << " s3 cret ";
    QTest::newRow("beyond ascii") << QStringList() << QByteArray("rahasia\xe2\x9c\x93\n") << 0 << QStringLiteral("rahasia\u2713");
    QTest::newRow("empty --password") << QStringList{arg("--password"), QString()} << QByteArray() << 2
                                      << "akun pertama memerlukan kata sandi yang tidak kosong";
    QTest::newRow("empty line") << QStringList() << QByteArray("\n") << 2
                                << "akun pertama memerlukan kata sandi yang tidak kosong";
    QTest::newRow("no input") << QStringList() << QByteArray() << 2 << "kata sandi tidak diberikan";
    // The login window takes 30 characters: a longer password could never be typed there.
    QTest::newRow("30 characters") << QStringList() << QByteArray(30, 'p') + "\n" << 0 << QString(30, QLatin1Char('p'));
    QTest::newRow("31 characters") << QStringList{arg("--password"), QString(31, QLatin1Char('p'))} << QByteArray() << 2
                                   << "kata sandi terdiri dari 31 karakter; jendela login menerima paling banyak 30 karakter";
}

void TestNotadb::initTakesThePassword()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, input);
    QFETCH(int, code);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("kv.sqlite"));
    const NotadbRun r = notadb(QStringList{arg("init"), arg("--user"), arg("kasir"), arg("--database"), file} + options, input);
    QCOMPARE(r.code, code);
    if (code != 0) {
        QVERIFY2(r.err.contains(expected), qPrintable(r.err));
        QVERIFY(!QFile::exists(file));
        return;
    }
    const auto [name, hash] = storedAccount(file);
    QCOMPARE(name, QStringLiteral("kasir"));
    QVERIFY(password::isHash(hash));
    QVERIFY(password::verify(hash, expected));
    QVERIFY(!password::verify(hash, QString()));
    QVERIFY(!r.out.contains(expected) && !r.err.contains(expected));
}

// On a terminal the password is asked twice and never shown.
void TestNotadb::initAsksOnTheTerminal_data()
{
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");  // empty: not asked
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("the same twice") << QByteArray("s3cret\n") << QByteArray("s3cret\n") << 0 << "dibuat dengan akun kasir";
    QTest::newRow("two different") << QByteArray("s3cret\n") << QByteArray("s3cre7\n") << 2 << "kedua kata sandi berbeda";
    QTest::newRow("empty") << QByteArray("\n") << QByteArray() << 2 << "memerlukan kata sandi yang tidak kosong";
}

void TestNotadb::initAsksOnTheTerminal()
{
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(int, code);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("kv.sqlite"));
    QList<QPair<QString, QByteArray>> typed{{QStringLiteral("Kata sandi untuk kasir: "), first}};
    if (!second.isEmpty())
        typed.append({QStringLiteral("Ulangi kata sandi: "), second});
    const NotadbRun r = notadbOnTerminal({arg("init"), arg("--user"), arg("kasir"), arg("--database"), file}, typed);
    QVERIFY2(r.code == code, qPrintable(r.out));
    QVERIFY2(r.out.contains(message), qPrintable(r.out));
    QVERIFY2(!r.out.contains(QLatin1String("s3cre")), qPrintable(r.out));  // nothing typed was echoed
    QCOMPARE(QFile::exists(file), code == 0);
    if (code == 0)
        QVERIFY(password::verify(storedAccount(file).second, QStringLiteral("s3cret")));
}

// A name is stored whole, as printed, or refused: a cut name never logs in.
// Width is counted in characters, so a character outside the basic plane
// (two UTF-16 units) counts once and is never split.
void TestNotadb::initTakesOnlyANameTheFieldHolds_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    const QString wide = QStringLiteral("\U0001F600");
    QTest::newRow("30 letters") << QString(30, QLatin1Char('N')) << true;
    QTest::newRow("31 letters") << QString(31, QLatin1Char('N')) << false;
    QTest::newRow("40 letters") << QStringLiteral("Administrator Toko Karet Sinar Jaya Abadi").left(40) << false;
    QTest::newRow("30 characters, 31 units") << QString(29, QLatin1Char('N')) + wide << true;
    QTest::newRow("31 characters ending in a wide one") << QString(30, QLatin1Char('N')) + wide << false;
    QTest::newRow("accented") << QStringLiteral("Łukasz Żółć") << true;
}

void TestNotadb::initTakesOnlyANameTheFieldHolds()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("kv.sqlite"));
    const NotadbRun r = notadb({arg("init"), arg("--user"), name, arg("--password"), arg("pw"), arg("--database"), file});
    if (!accepted) {
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains(QLatin1String("nama akun paling banyak 30 karakter")), qPrintable(r.err));
        QVERIFY(!QFile::exists(file));
        return;
    }
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QVERIFY(r.out.contains(name));
    QCOMPARE(storedAccount(file).first, name);
}

void TestNotadb::sampleFillsAnEmptyDatabase()
{
    TempDatabase db;
    connection::closeFile(db.path());
    const NotadbRun r = notadb({arg("sample"), arg("--database"), db.path()});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    // The tool closed its connection on the way out: the journal is folded into the file.
    QVERIFY(!QFile::exists(db.path() + QStringLiteral("-wal")));
    QVERIFY(db.scalar(QStringLiteral("SELECT COUNT(*) FROM \"Barang\"")).toInt() >= 24);
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM \"Pelanggan\"")).toInt(), 12);
    QVERIFY(db.scalar(QStringLiteral("SELECT COUNT(*) FROM \"Group\"")).toInt() >= 3);
    QVERIFY(db.scalar(QStringLiteral("SELECT COUNT(*) FROM \"Part\"")).toInt() >= 3);
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM \"Barang\" WHERE \"Part\" NOT IN (SELECT \"Part\" FROM \"Part\") "
                                      "OR \"Group_Barang\" NOT IN (SELECT \"Group\" FROM \"Group\")")).toInt(),
             0);
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM \"Barang\" WHERE \"Nama_Barang\" <> upper(\"Nama_Barang\")")).toInt(), 0);

    Table goods;
    goods.setTableName(QStringLiteral("Barang.DB"));
    goods.open();
    QCOMPARE(goods.fieldByName(QStringLiteral("Kode_Kervano"))->asString(), QStringLiteral("KV-0001"));
    for (; !goods.eof(); goods.next()) {
        const QByteArray stored = goods.fieldByName(QStringLiteral("Gambar"))->asBlob();
        QCOMPARE(stored, pictureblob::wrap(pictureblob::unwrap(stored)));  // stored with its header
        QImage image;
        QVERIFY(image.loadFromData(goods.fieldByName(QStringLiteral("Gambar"))->pictureBytes(), "BMP"));
        QVERIFY(image.width() > 50);
    }
    goods.close();
    connection::closeFile(db.path());
    // The sample's invoices agree with their lines, which check now verifies.
    const NotadbRun checked = notadb({arg("check"), arg("--database"), db.path()}, {}, indonesianDesktop());
    QVERIFY2(checked.code == 0, qPrintable(checked.err));
    const NotadbRun again = notadb({arg("sample"), arg("--database"), db.path()});
    QCOMPARE(again.code, 1);
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM \"Pelanggan\"")).toInt(), 12);
}

// The commands that open the file through the engine (which turns any file
// into a database) look at it read-only first: a file that is not a database
// of this program stays exactly as it was, with no journal files beside it.
void TestNotadb::refusedFileIsLeftAsItWas_data()
{
    QTest::addColumn<QStringList>("command");  // %1: the folder
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    const QList<QStringList> commands = {
        {arg("sample")},
        {arg("export"), arg("goods"), arg("%1/out.csv")},
        {arg("import"), arg("goods"), arg("%1/in.csv")},
    };
    const QList<QPair<QString, QString>> kinds = {
        {QStringLiteral("empty file"), QStringLiteral("kosong (0 byte), bukan basis data")},
        {QStringLiteral("text file"), QStringLiteral("bukan basis data")},
        {QStringLiteral("database of another program"), QStringLiteral("bukan basis data Sistem Nota")},
        {QStringLiteral("folder"), QStringLiteral("adalah folder, bukan berkas basis data")},
        {QStringLiteral("missing"), QStringLiteral("tidak ditemukan")},
        {QStringLiteral("database with a trigger of someone else"),
         QStringLiteral("trigger 'sneaky' pada tabel Barang bukan buatan program")},
    };
    for (const QStringList &command : commands)
        for (const auto &[kind, message] : kinds)
            QTest::addRow("%s on %s", qPrintable(command.first()), qPrintable(kind)) << command << kind << message;
}

void TestNotadb::refusedFileIsLeftAsItWas()
{
    QFETCH(QStringList, command);
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("kv.sqlite"));
    {
        QFile csv(dir.filePath(QStringLiteral("in.csv")));
        QVERIFY(csv.open(QIODevice::WriteOnly));
        csv.write("Kode_Kervano;Nama_Barang\nKV-0001;KARET\n");
    }
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(file));
    } else if (kind == QLatin1String("database of another program")) {
        sqlite3 *other = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(file).constData(), &other), SQLITE_OK);
        const int created = sqlite3_exec(other, "CREATE TABLE notes (body TEXT)", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        QCOMPARE(created, SQLITE_OK);
    } else if (kind == QLatin1String("database with a trigger of someone else")) {
        provision::createDatabase(file, arg("admin"), arg("rahasia"));
        connection::ofFile(file)->exec(arg("CREATE TRIGGER sneaky AFTER INSERT ON \"Barang\" BEGIN DELETE FROM \"Barang\"; END"));
        connection::closeFile(file);
    } else if (kind != QLatin1String("missing")) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        if (kind == QLatin1String("text file"))
            f.write("Daftar harga karet\n");
    }
    const QStringList filesBefore = filesIn(dir.path());
    const QByteArray before = contentsOf(file);
    for (QString &a : command)
        a.replace(QLatin1String("%1"), dir.path());
    const NotadbRun r = notadb(command + QStringList{arg("--database"), file});
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QCOMPARE(filesIn(dir.path()), filesBefore);
    QCOMPARE(contentsOf(file), before);
}

void TestNotadb::checkFindsProblems_data()
{
    QTest::addColumn<QStringList>("damage");    // SQL run on a fresh database, or one keyword
    QTest::addColumn<QStringList>("problems");  // each listed once; none: sound
    const auto rows = [](std::initializer_list<const char *> texts) {
        QStringList list;
        for (const char *t : texts)
            list << QString::fromUtf8(t);
        return list;
    };
    const QString invoice = QStringLiteral("INSERT INTO \"NotaUtama\" VALUES ('000001', '2024-03-15', 'K', 'A', %1)");
    const QString line = QStringLiteral("INSERT INTO \"Nota\" (\"ID_Nota\", \"Jumlah\") VALUES ('000001', %1)");
    QTest::newRow("sound") << QStringList() << QStringList();
    QTest::newRow("table missing") << rows({"DROP TABLE \"Nota\""}) << rows({"tabel Nota tidak ada"});
    QTest::newRow("unique index missing") << rows({"DROP INDEX \"Barang_Kode_Kervano\""})
                                          << rows({"tabel Barang tidak punya indeks unik pada Kode_Kervano"});
    QTest::newRow("no account") << rows({"DELETE FROM \"Adm\""}) << rows({"tabel Adm tidak memuat satu akun pun"});
    QTest::newRow("field missing") << rows({"ALTER TABLE \"Part\" RENAME COLUMN \"Part\" TO \"Jenis\""})
                                   << rows({"tabel Part tidak punya field Part", "tabel Part tidak punya indeks unik pada Part"});
    QTest::newRow("not a database") << rows({"garbage"}) << rows({"bukan basis data"});
    QTest::newRow("missing file") << rows({"remove"}) << rows({"tidak ditemukan"});
    QTest::newRow("folder") << rows({"folder"}) << rows({"adalah folder, bukan berkas basis data"});
    QTest::newRow("empty file") << rows({"empty"}) << rows({"kosong (0 byte), bukan basis data"});

    // Values the program cannot use, which SQLite's own check passes.
    QTest::newRow("price not a number") << rows({"INSERT INTO \"Barang\" (\"Kode_Kervano\", \"Harga\") VALUES ('KV-0001', 'abc')"})
                                        << rows({"Barang KV-0001: Harga berisi 'abc', yang bukan angka"});
    QTest::newRow("price of infinity") << rows({"INSERT INTO \"Barang\" (\"Kode_Kervano\", \"Harga\") VALUES ('KV-0002', -9e999)"})
                                       << rows({"Barang KV-0002: Harga berisi minus tak hingga, yang bukan angka terhingga"});
    QTest::newRow("price as binary data")
        << rows({"INSERT INTO \"Barang\" (\"Kode_Kervano\", \"Harga\") VALUES ('KV-0003', X'0001')"})
        << rows({"Barang KV-0003: Harga berisi data biner (2 byte), yang bukan angka"});
    QTest::newRow("two bad prices") << rows({"INSERT INTO \"Barang\" (\"Kode_Kervano\", \"Harga\") VALUES ('KV-0001', '1O000')",
                                            "INSERT INTO \"Barang\" (\"Kode_Kervano\", \"Harga\") VALUES ('KV-0002', '5.00,00')"})
                                    << rows({"Barang KV-0001: Harga berisi '1O000', yang bukan angka",
                                             "Barang KV-0002: Harga berisi '5.00,00', yang bukan angka"});
    QTest::newRow("price with a decimal comma converts")
        << rows({"INSERT INTO \"Barang\" (\"Kode_Kervano\", \"Harga\") VALUES ('KV-0004', '12,5')"}) << QStringList();
    QTest::newRow("month 13") << QStringList{invoice.arg(0).replace(QLatin1String("2024-03-15"), QLatin1String("2024-13-45"))}
                              << rows({"NotaUtama 000001: Tanggal berisi '2024-13-45', yang bukan tanggal"});
    QTest::newRow("date as typed") << QStringList{invoice.arg(0).replace(QLatin1String("2024-03-15"), QLatin1String("15/03/2024"))}
                                   << rows({"NotaUtama 000001: Tanggal berisi '15/03/2024', yang bukan tanggal"});
    QTest::newRow("line amount not a number")
        << QStringList{invoice.arg(QLatin1String("NULL")), line.arg(QLatin1String("'x'"))}
        << rows({"Nota baris 1 (ID_Nota 000001): Jumlah berisi 'x', yang bukan angka"});
    QTest::newRow("total is not the sum of its lines")
        << QStringList{invoice.arg(100), line.arg(40), line.arg(50)}
        << rows({"NotaUtama 000001: Jumlah_Total 100, padahal 2 barisnya di Nota berjumlah 90"});
    QTest::newRow("total without lines") << QStringList{invoice.arg(5)}
                                         << rows({"NotaUtama 000001: Jumlah_Total 5, padahal nota itu tidak punya baris di Nota"});
    QTest::newRow("lines without a total") << QStringList{invoice.arg(QLatin1String("NULL")), line.arg(39375)}
                                           << rows({"NotaUtama 000001: Jumlah_Total kosong, padahal 1 barisnya di Nota berjumlah 39375"});
    QTest::newRow("total agrees with its lines")
        << QStringList{invoice.arg(40609.5), line.arg(39375), line.arg(1234.5)} << QStringList();
    QTest::newRow("total agrees but for the last bit") << QStringList{invoice.arg(0.3), line.arg(0.1), line.arg(0.2)}
                                                       << QStringList();
    QTest::newRow("total agrees with an amount stored as text")
        << QStringList{invoice.arg(12.5), line.arg(QLatin1String("'12,5'"))} << QStringList();

    // What several desks, other programs or hand edits leave behind.
    const QString orphan = QStringLiteral("INSERT INTO \"Nota\" (\"ID_Nota\", \"Jumlah\") VALUES ('000009', %1)");
    QTest::newRow("lines without their header")
        << QStringList{orphan.arg(5), orphan.arg(6)}
        << rows({"Nota: 2 baris di bawah nota '000009', yang tidak punya kepala di NotaUtama"});
    QTest::newRow("text longer than its field")
        << rows({"INSERT INTO \"Barang\" (\"Kode_Kervano\", \"Nama_Barang\") VALUES ('KV-0005', 'KARET SUPPORT MESIN AVANZA DEPAN')",
                 "INSERT INTO \"Pelanggan\" (\"Nama\", \"Kota\") VALUES ('TOKO', 'KOTA YANG NAMANYA PANJANG')"})
        << rows({"Barang KV-0005: Nama_Barang berisi 'KARET SUPPORT MESIN AVANZA DEPAN', lebih panjang dari 30 karakter",
                 "Pelanggan 1: Kota berisi 'KOTA YANG NAMANYA PANJANG', lebih panjang dari 20 karakter"});
    QTest::newRow("text of exactly its width") << rows({"INSERT INTO \"Barang\" (\"Kode_Kervano\", \"Nama_Barang\") "
                                                        "VALUES ('KV-0006', 'KARET SUPPORT MESIN AVANZA 300')"})
                                               << QStringList();
    QTest::newRow("a trigger, a view and a table of someone else")
        << rows({"CREATE TRIGGER sneaky AFTER INSERT ON \"Barang\" BEGIN INSERT INTO \"Adm\" VALUES ('x', 'y', 0); END",
                 "CREATE VIEW harga AS SELECT \"Harga\" FROM \"Barang\"", "CREATE TABLE catatan (isi TEXT)"})
        << rows({"trigger 'sneaky' pada tabel Barang bukan buatan program", "view 'harga' bukan buatan program",
                 "tabel 'catatan' bukan buatan program"});
    QTest::newRow("password stored as typed") << rows({"UPDATE \"Adm\" SET \"Pass\" = 'admin'"})
                                               << rows({"akun Adm 'admin' menyimpan kata sandinya apa adanya"});

    // A file made before an index existed.
    QTest::newRow("no search index") << withoutSearchIndex("Barang") << rows({"tabel Barang tidak punya indeks pencarian"});
    QTest::newRow("part of the search index")
        << rows({"DROP TRIGGER \"Pelanggan_trigram_delete\""}) << rows({"tabel Pelanggan tidak punya indeks pencarian"});
    QTest::newRow("no read index") << rows({"DROP INDEX \"Nota_ID_Nota_Jumlah\""})
                                   << rows({"tabel Nota tidak punya indeks baca Nota_ID_Nota_Jumlah"});
}

void TestNotadb::repairAddsMissingIndexes_data()
{
    QTest::addColumn<QStringList>("damage");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("told");  // in the output when repaired, else in the errors
    const QStringList indexesGone = withoutSearchIndex("Barang") + withoutSearchIndex("Pelanggan")
        + QStringList{QStringLiteral("DROP INDEX \"NotaUtama_Nomor\"")};
    QTest::newRow("only indexes missing")
        << indexesGone << 0
        << QStringList{QStringLiteral("Ditambahkan indeks pencarian tabel Barang"),
                       QStringLiteral("Ditambahkan indeks pencarian tabel Pelanggan"),
                       QStringLiteral("Ditambahkan indeks baca NotaUtama_Nomor tabel NotaUtama"), QStringLiteral("OK: ")};
    QTest::newRow("something else wrong too: nothing added")
        << indexesGone + QStringList{QStringLiteral("UPDATE \"Adm\" SET \"Pass\" = 'admin'")} << 1
        << QStringList{QStringLiteral("akun Adm 'admin' menyimpan kata sandinya apa adanya"),
                       QStringLiteral("tabel Barang tidak punya indeks pencarian"),
                       QStringLiteral("tabel NotaUtama tidak punya indeks baca NotaUtama_Nomor")};
}

void TestNotadb::repairAddsMissingIndexes()
{
    QFETCH(QStringList, damage);
    QFETCH(int, code);
    QFETCH(QStringList, told);
    TempDatabase db;
    db.exec(QStringLiteral("INSERT INTO \"Barang\" (\"Kode_Kervano\", \"Nama_Barang\") VALUES ('KV-01', 'KARET STABIL')"));
    for (const QString &statement : std::as_const(damage))
        db.exec(statement);
    connection::closeFile(db.path());

    const NotadbRun repaired = notadb({arg("check"), arg("--repair"), arg("--database"), db.path()});
    QCOMPARE(repaired.code, code);
    for (const QString &text : std::as_const(told))
        QVERIFY2((code == 0 ? repaired.out : repaired.err).count(text) == 1, qPrintable(repaired.out + repaired.err));
    // The repair is reported once, by the tool: the engine adds no word of its own.
    if (code == 0)
        QVERIFY2(repaired.err.isEmpty(), qPrintable(repaired.err));
    // A plain check (read only) finds the indexes now, or still misses them.
    const NotadbRun checked = notadb({arg("check"), arg("--database"), db.path()});
    QCOMPARE(checked.code, code);
    QCOMPARE(checked.err.contains(QLatin1String("tidak punya indeks")), code != 0);
    if (code == 0) {
        // Filled from the rows stored before.
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM \"Barang_trigram\" WHERE \"Barang_trigram\" MATCH '\"STABIL\"'")).toInt(), 1);
    }
}

void TestNotadb::checkFindsProblems()
{
    QFETCH(QStringList, damage);
    QFETCH(QStringList, problems);
    TempDatabase db;
    const QString keyword = damage.size() == 1 ? damage.first() : QString();
    if (QStringList{arg("garbage"), arg("remove"), arg("folder"), arg("empty")}.contains(keyword)) {
        connection::closeFile(db.path());
        QFile::remove(db.path());
        QFile f(db.path());
        if (keyword == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(db.path()));
        else if (keyword != QLatin1String("remove"))
            QVERIFY(f.open(QIODevice::WriteOnly));
        if (keyword == QLatin1String("garbage"))
            f.write(QByteArray(8192, 'x'));
    } else {
        for (const QString &statement : std::as_const(damage))
            db.exec(statement);
    }
    connection::closeFile(db.path());
    const NotadbRun r = notadb({arg("check"), arg("--database"), db.path()}, {}, indonesianDesktop());
    if (problems.isEmpty()) {
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QVERIFY(r.out.startsWith(QLatin1String("OK")));
        return;
    }
    QCOMPARE(r.code, 1);
    for (const QString &p : std::as_const(problems))
        QVERIFY2(r.err.count(p) == 1, qPrintable(r.err));
    // Nothing else is listed.
    if (r.err.contains(QLatin1String("bermasalah:")))
        QCOMPARE(r.err.count(QLatin1String("\n  ")), problems.size());
}

void TestNotadb::wrongCalls_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("no command") << QStringList() << "Perintah:";
    QTest::newRow("unknown command") << QStringList{arg("frobnicate")} << "perintah 'frobnicate' tidak dikenal";
    QTest::newRow("backup without a destination") << QStringList{arg("backup")} << "pemakaian: notadb backup DEST";
    QTest::newRow("check with an argument") << QStringList{arg("check"), arg("x")} << "pemakaian: notadb check";
    QTest::newRow("init without a name") << QStringList{arg("init"), arg("--password"), arg("pw")} << "memerlukan nama user";
    QTest::newRow("wait not a number") << QStringList{arg("check"), arg("--wait"), arg("soon")} << "--wait menerima jumlah detik";
    QTest::newRow("copy without a target") << QStringList{arg("copy"), arg("--from"), arg("kv.sqlite")}
                                           << "pemakaian: notadb copy --from FILE --to postgresql://";
    QTest::newRow("copy into a file") << QStringList{arg("copy"), arg("--from"), arg("kv.sqlite"), arg("--to"), arg("new.sqlite")}
                                      << "--to menerima URI postgresql://";
    QTest::newRow("copy from a server")
        << QStringList{arg("copy"), arg("--from"), arg("postgresql://u@127.0.0.1:1/a"), arg("--to"), arg("postgresql://u@127.0.0.1:1/b")}
        << "--from menyebut berkas, bukan server";
    QTest::newRow("unknown option") << QStringList{arg("check"), arg("--force")} << "Pilihan 'force' tidak dikenal";
    QTest::newRow("export of an unknown kind") << QStringList{arg("export"), arg("invoices"), arg("x.csv")}
                                               << "export goods atau customers, bukan 'invoices'";
    QTest::newRow("import of an unknown kind") << QStringList{arg("import"), arg("invoices"), arg("x.csv")}
                                               << "import goods atau customers, bukan 'invoices'";
    QTest::newRow("customers with pictures")
        << QStringList{arg("export"), arg("customers"), arg("x.csv"), arg("--pictures"), arg("pics")}
        << "pelanggan tidak punya gambar";
}

void TestNotadb::wrongCalls()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const NotadbRun r = notadb(args + QStringList{arg("--database"), dir.filePath(QStringLiteral("kv.sqlite"))});
    QCOMPARE(r.code, 2);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QVERIFY(filesIn(dir.path()).isEmpty());
}

// A link to nothing is no free name: writing through it would create a file
// wherever it points.
void TestNotadb::newFilesAreNeverWrittenThroughALink_data()
{
    QTest::addColumn<QStringList>("command");  // %1: the link
    QTest::newRow("init") << QStringList{arg("--database"), arg("%1"), arg("init"), arg("--user"), arg("admin")};
    QTest::newRow("export") << QStringList{arg("export"), arg("goods"), arg("%1")};
    QTest::newRow("export pictures") << QStringList{arg("export"), arg("goods"), arg("%2/out.csv"), arg("--pictures"), arg("%1")};
    QTest::newRow("backup") << QStringList{arg("backup"), arg("%1")};
}

void TestNotadb::newFilesAreNeverWrittenThroughALink()
{
    QFETCH(QStringList, command);
    TempDatabase db;
    connection::closeFile(db.path());
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("elsewhere"));
    const QString link = dir.filePath(QStringLiteral("link"));
    QVERIFY(QFile::link(target, link));
    for (QString &a : command)
        a.replace(QLatin1String("%1"), link).replace(QLatin1String("%2"), dir.path());
    if (!command.contains(arg("init")))
        command << arg("--database") << db.path();
    const NotadbRun r = notadb(command, "rahasia\n");
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(QLatin1String("sudah ada")), qPrintable(r.err));
    QVERIFY(!QFileInfo::exists(target));
    QVERIFY(QFileInfo(link).isSymLink());
}

// Every form of URI the server's client library takes, passwords with the
// characters that end a URI's parts, and the shortest passwords, which must
// not take letters out of the words around them.
void TestNotadb::serverPasswordsAreMasked_data()
{
    QTest::addColumn<QString>("uri");
    QTest::addColumn<QString>("shown");      // as messages name it
    QTest::addColumn<QString>("forDump");    // as it goes on another program's command line
    QTest::addColumn<QString>("message");    // a message of the client library
    QTest::addColumn<QString>("masked");

    QTest::newRow("one host") << "postgresql://kasir:rahasia@server/toko" << "postgresql://kasir:xxxxx@server/toko"
                              << "postgresql://kasir@server/toko" << "password rahasia refused" << "password xxxxx refused";
    QTest::newRow("several hosts") << "postgresql://kasir:pw@h1:5432,h2:5433/toko?target_session_attrs=read-write"
                                   << "postgresql://kasir:xxxxx@h1:5432,h2:5433/toko?target_session_attrs=read-write"
                                   << "postgresql://kasir@h1:5432,h2:5433/toko?target_session_attrs=read-write"
                                   << "connection to server at \"h1\" failed: pw" << "connection to server at \"h1\" failed: xxxxx";
    QTest::newRow("a one-letter password") << "postgresql://kasir:p@server/toko" << "postgresql://kasir:xxxxx@server/toko"
                                           << "postgresql://kasir@server/toko"
                                           << "postgresql://kasir:p@server/toko: password authentication failed for p"
                                           << "postgresql://kasir:xxxxx@server/toko: password authentication failed for xxxxx";
    QTest::newRow("an @ in the password") << "postgresql://kasir:ra@hasia@server/toko" << "postgresql://kasir:xxxxx@server/toko"
                                          << "postgresql://kasir@server/toko"
                                          << "could not translate host name \"hasia@server\" to address"
                                          << "could not translate host name \"xxxxx@server\" to address";
    QTest::newRow("an encoded password") << "postgresql://kasir:ra%40ha%2Fsia@server/toko"
                                         << "postgresql://kasir:xxxxx@server/toko" << "postgresql://kasir@server/toko"
                                         << "ra@ha/sia and ra%40ha%2Fsia" << "xxxxx and xxxxx";
    QTest::newRow("password setting") << "postgresql://kasir@server/toko?sslmode=disable&password=rahasia"
                                      << "postgresql://kasir@server/toko?sslmode=disable&password=xxxxx"
                                      << "postgresql://kasir@server/toko?sslmode=disable" << "rahasia" << "xxxxx";
    QTest::newRow("password setting first") << "postgresql://kasir@server/toko?password=rahasia&sslmode=disable"
                                            << "postgresql://kasir@server/toko?password=xxxxx&sslmode=disable"
                                            << "postgresql://kasir@server/toko?sslmode=disable" << "no" << "no";
    QTest::newRow("no password") << "postgresql://kasir@server/toko" << "postgresql://kasir@server/toko"
                                 << "postgresql://kasir@server/toko" << "postgresql" << "postgresql";
}

void TestNotadb::serverPasswordsAreMasked()
{
    QFETCH(QString, uri);
    QFETCH(QString, shown);
    QFETCH(QString, forDump);
    QFETCH(QString, message);
    QFETCH(QString, masked);
    QCOMPARE(connection::printable(uri), shown);
    QCOMPARE(serveruri::masked(uri, QString()), forDump);
    QCOMPARE(serveruri::maskedMessage(uri, message), masked);
    // The tool names the database masked too.
    const NotadbRun r = notadb({arg("path"), arg("--database"), uri});
    QCOMPARE(r.out.trimmed(), shown);
}

void TestNotadb::answersHelpAndVersion_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("answer");
    QTest::newRow("--help") << QStringList{arg("--help")} << "Status keluar: 0 selesai, 1 gagal atau ada masalah, 2 panggilan salah.";
    QTest::newRow("-h with a command") << QStringList{arg("check"), arg("-h")} << "Perintah:";
    // The parser's own words too: the usage line, the headings, its options.
    QTest::newRow("--help: usage line") << QStringList{arg("--help")} << "notadb [pilihan] perintah\n";
    QTest::newRow("--help: options heading") << QStringList{arg("--help")} << "\nPilihan:\n";
    QTest::newRow("--help: its own option") << QStringList{arg("--help")} << "Tampilkan versi lalu keluar.";
    QTest::newRow("--version") << QStringList{arg("--version")} << "notadb 2.";
}

void TestNotadb::answersHelpAndVersion()
{
    QFETCH(QStringList, args);
    QFETCH(QString, answer);
    QTemporaryDir dir;
    const NotadbRun r = notadb(args + QStringList{arg("--database"), dir.filePath(QStringLiteral("kv.sqlite"))});
    QCOMPARE(r.code, 0);
    QVERIFY2(r.out.contains(answer), qPrintable(r.out));
    QVERIFY(filesIn(dir.path()).isEmpty());
}

NOTA_DATA_TEST_MAIN(TestNotadb)
#include "test_notadb.moc"
