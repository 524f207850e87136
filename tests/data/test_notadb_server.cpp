// The admin tool on a server database (NOTA_TEST_PG names the test server;
// without it the test fails): init fills only an empty database, check finds
// what is wrong, backup writes what pg_restore reads, copy moves a shop from
// its file with every field as stored and rolls back when the copy differs,
// and no command ever shows the password of a URI.
#include "NotadbRun.h"
#include "TempDatabase.h"
#include "DataTestMain.h"
#include "core/Errors.h"
#include "core/NumberText.h"
#include "core/PasswordHash.h"
#include "data/Connection.h"
#include "data/Schema.h"
#include "data/Table.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <QVersionNumber>

namespace {
QString arg(const char *text) { return QString::fromLatin1(text); }

QString serverBase() { return qEnvironmentVariable("NOTA_TEST_PG"); }

const QString kSecretUri = QStringLiteral("postgresql://u:Sekret99@127.0.0.1:1/x");

// A schema of its own on the test server, empty, dropped at the end; `uri()`
// names it as the alias would (the tables live on its search path).
class ServerSchema {
public:
    ServerSchema()
    {
        static int made = 0;
        m_name = QStringLiteral("nd%1_%2").arg(QCoreApplication::applicationPid()).arg(++made);
        base()->exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE; CREATE SCHEMA %1").arg(m_name));
        const QString server = serverBase();
        m_uri = server + (server.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?'))
              + QStringLiteral("options=-csearch_path%3D") + m_name;
    }
    ~ServerSchema()
    {
        connection::closeFile(m_uri);
        try {
            base()->exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(m_name));
        } catch (const EError &e) {
            qWarning("Cannot drop the test schema %s: %s", qPrintable(m_name), e.what());
        }
    }
    ServerSchema(const ServerSchema &) = delete;
    ServerSchema &operator=(const ServerSchema &) = delete;

    const QString &uri() const { return m_uri; }
    const QString &name() const { return m_name; }
    std::shared_ptr<connection::Connection> connection() const { return connection::ofFile(m_uri); }
    void exec(const QString &sql) const { connection()->exec(sql); }
    qint64 count(const QString &table) const
    {
        return connection()->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(schema::quote(table)), {}).toLongLong();
    }

private:
    static std::shared_ptr<connection::Connection> base() { return connection::ofFile(serverBase()); }
    QString m_name;
    QString m_uri;
};

// A value as the program reads it, for comparing a file's record with its
// copy: numbers kept as text are read as numbers, whole numbers as such.
QVariant asRead(const FieldDef &field, const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QVariant();
    switch (field.kind) {
    case FieldKind::Float:
        return value.typeId() == QMetaType::QString ? QVariant(double(numtext::strToFloat(value.toString())))
                                                    : QVariant(value.toDouble());
    case FieldKind::Integer:
    case FieldKind::AutoInc: return value.toLongLong();
    case FieldKind::Graphic: return value.toByteArray();
    default: return value.toString();
    }
}

// Every record of a table in insertion order with its hidden row number.
QList<QVariantList> recordsOf(const QString &location, const TableDef &table)
{
    QStringList columns{QStringLiteral("rowid")};
    for (const ColumnDef &c : table.columns)
        columns << schema::quote(c.field.name);
    QList<QVariantList> rows;
    connection::ofFile(location)->eachRow(
        QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(columns.join(QStringLiteral(", ")), schema::quote(table.name)), {},
        [&](const QVariantList &row) {
            QVariantList read{row.at(0).toLongLong()};
            for (int i = 0; i < table.columns.size(); ++i)
                read << asRead(table.columns[i].field, row.at(i + 1));
            rows << read;
        });
    return rows;
}

// pg_restore as the tool finds pg_dump: on the PATH, else the newest installed.
QString pgRestore()
{
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("pg_restore"));
    if (!onPath.isEmpty())
        return onPath;
    QString best;
    QVersionNumber newest;
    const QDir versions(QStringLiteral("/usr/lib/postgresql"));
    for (const QString &v : versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString program = versions.filePath(v + QStringLiteral("/bin/pg_restore"));
        if (QFileInfo(program).isExecutable() && QVersionNumber::fromString(v) > newest) {
            newest = QVersionNumber::fromString(v);
            best = program;
        }
    }
    return best;
}

// Numbers kept as text in a file are read as an Indonesian desktop writes them.
QProcessEnvironment indonesianDesktop()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("id_ID.UTF-8"));
    return env;
}

QStringList rows(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *t : texts)
        list << QString::fromUtf8(t);
    return list;
}
} // namespace

class TestNotadbServer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void initFillsAnEmptyDatabase();
    void initRefuses_data();
    void initRefuses();
    void checkFindsProblems_data();
    void checkFindsProblems();
    void commandsNeedTheTables_data();
    void commandsNeedTheTables();
    void backupWritesWhatPgRestoreReads();
    void copyMovesTheShop_data();
    void copyMovesTheShop();
    void copyRefusesATargetWithRecords_data();
    void copyRefusesATargetWithRecords();
    void copyRefusesValuesThatDoNotConvert();
    void copyRollsBackWhenTheCopyDiffers_data();
    void copyRollsBackWhenTheCopyDiffers();
    void passwordIsNeverShown_data();
    void passwordIsNeverShown();
    void backupKeepsThePasswordOffTheCommandLine();

private:
    // A copy of the sample shop's file, made by the tool, in `folder`.
    QString sampleFileIn(const QString &folder) const;

    QTemporaryDir m_files;
    QString m_sampleFile;
};

void TestNotadbServer::initTestCase()
{
    QVERIFY2(!serverBase().isEmpty(),
             "NOTA_TEST_PG must name the test server database (tools/test.sh starts one; tools/pg-cluster.sh start DIR)");
    try {
        connection::ofFile(serverBase());
    } catch (const EError &e) {
        QFAIL(qPrintable(QStringLiteral("The test server does not answer: ") + e.message()));
    }
    // The fixtures with tables and an account are made on the server too.
    qputenv("NOTA_TEST_ENGINE", "postgresql");
    m_sampleFile = m_files.filePath(QStringLiteral("sample.sqlite"));
    const NotadbRun made = notadb({arg("init"), arg("--user"), arg("admin"), arg("--password"), arg("admin"), arg("--database"), m_sampleFile});
    QVERIFY2(made.code == 0, qPrintable(made.err));
    const NotadbRun filled = notadb({arg("sample"), arg("--database"), m_sampleFile});
    QVERIFY2(filled.code == 0, qPrintable(filled.err));
}

QString TestNotadbServer::sampleFileIn(const QString &folder) const
{
    const QString file = QDir(folder).filePath(QStringLiteral("kv.sqlite"));
    QFile::copy(m_sampleFile, file);
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    return file;
}

void TestNotadbServer::initFillsAnEmptyDatabase()
{
    ServerSchema target;
    NotadbRun r = notadb({arg("init"), arg("--user"), arg("kasir"), arg("--database"), target.uri()}, "s3cret\n");
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QVERIFY2(r.out.contains(QLatin1String("Tabel-tabel dibuat di ")) && r.out.contains(target.uri()), qPrintable(r.out));
    for (const TableDef &t : schema::tables())
        QVERIFY2(!target.connection()->storedColumns(t.name).isEmpty(), qPrintable(t.name));
    QCOMPARE(target.count(QStringLiteral("Adm")), 1);
    const QString hash = target.connection()->scalar(QStringLiteral("SELECT \"Pass\" FROM \"Adm\" WHERE \"NamaUser\" = ?"),
                                                      {QStringLiteral("kasir")}).toString();
    QVERIFY(password::verify(hash, QStringLiteral("s3cret")));
    r = notadb({arg("check"), arg("--database"), target.uri()});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QCOMPARE(r.out.trimmed(), QStringLiteral("OK: ") + target.uri());
}

void TestNotadbServer::initRefuses_data()
{
    QTest::addColumn<QString>("where");  // "missing", "unreachable", "provisioned", "some tables"
    QTest::addColumn<QString>("message");  // %1: the database as messages name it
    QTest::newRow("server does not answer") << "unreachable" << "server basis data %1 tidak dapat dihubungi: tidak menjawab";
    QTest::newRow("database missing") << "missing" << "basis data 'nota_no_such_db' tidak ada di server";
    QTest::newRow("database with the tables") << "provisioned" << "tidak kosong: sudah memuat tabel Barang, Pelanggan";
    QTest::newRow("database with one table") << "some tables" << "tidak kosong: sudah memuat tabel Part;";
}

void TestNotadbServer::initRefuses()
{
    QFETCH(QString, where);
    QFETCH(QString, message);
    std::optional<TempDatabase> provisioned;
    std::optional<ServerSchema> partly;
    QString uri;
    if (where == QLatin1String("provisioned")) {
        provisioned.emplace();
        uri = provisioned->path();
        connection::closeFile(uri);
    } else if (where == QLatin1String("some tables")) {
        partly.emplace();
        partly->exec(QStringLiteral("CREATE TABLE \"Part\" (\"Part\" text)"));
        uri = partly->uri();
    } else {
        QUrl url(serverBase());
        if (where == QLatin1String("unreachable"))
            url.setPort(1);
        else
            url.setPath(QStringLiteral("/nota_no_such_db"));
        uri = url.toString();
    }
    const NotadbRun r = notadb({arg("init"), arg("--user"), arg("kasir"), arg("--password"), arg("s3cret"), arg("--database"), uri});
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(QString(message).replace(QLatin1String("%1"), connection::printable(uri))), qPrintable(r.err));
    if (provisioned)
        QCOMPARE(provisioned->scalar(QStringLiteral("SELECT count(*) FROM \"Adm\"")).toInt(), 1);
    if (partly)
        QVERIFY(partly->connection()->storedColumns(QStringLiteral("Adm")).isEmpty());
}

void TestNotadbServer::checkFindsProblems_data()
{
    QTest::addColumn<QStringList>("damage");    // SQL run on a fresh database with the sample shop
    QTest::addColumn<QStringList>("problems");  // each listed once; none: sound
    const QString invoice = QStringLiteral("INSERT INTO \"NotaUtama\" VALUES ('T00001', '%1', 'K', 'A', %2)");
    const QString line = QStringLiteral("INSERT INTO \"Nota\" (\"ID_Nota\", \"Jumlah\") VALUES ('T00001', %1)");
    QTest::newRow("sound") << QStringList() << QStringList();
    QTest::newRow("total is not the sum of its lines")
        << QStringList{invoice.arg(QLatin1String("2024-03-15")).arg(100), line.arg(40), line.arg(50)}
        << rows({"NotaUtama T00001: Jumlah_Total 100, padahal 2 barisnya di Nota berjumlah 90"});
    QTest::newRow("total without lines") << QStringList{invoice.arg(QLatin1String("2024-03-15")).arg(5)}
                                         << rows({"NotaUtama T00001: Jumlah_Total 5, padahal nota itu tidak punya baris di Nota"});
    QTest::newRow("total agrees with its lines")
        << QStringList{invoice.arg(QLatin1String("2024-03-15")).arg(0.3), line.arg(0.1), line.arg(0.2)} << QStringList();
    QTest::newRow("month 13") << QStringList{invoice.arg(QLatin1String("2024-13-45")).arg(0)}
                              << rows({"NotaUtama T00001: Tanggal berisi '2024-13-45', yang bukan tanggal"});
    QTest::newRow("price of infinity")
        << rows({"INSERT INTO \"Barang\" (\"Kode_Kervano\", \"Harga\") VALUES ('KV-9001', '-Infinity')"})
        << rows({"Barang KV-9001: Harga berisi minus tak hingga, yang bukan angka terhingga"});
    QTest::newRow("price not a number")
        << rows({"INSERT INTO \"Barang\" (\"Kode_Kervano\", \"Harga\") VALUES ('KV-9002', 'NaN')"})
        << rows({"Barang KV-9002: Harga berisi NaN, yang bukan angka terhingga"});
    QTest::newRow("line amount of infinity")
        << QStringList{invoice.arg(QLatin1String("2024-03-15")).arg(QLatin1String("NULL")), line.arg(QLatin1String("'Infinity'"))}
        << rows({"Nota baris 8 (ID_Nota T00001): Jumlah berisi tak hingga, yang bukan angka terhingga"});
    QTest::newRow("table missing") << rows({"DROP TABLE \"Nota\""}) << rows({"tabel Nota tidak ada"});
    QTest::newRow("unique index missing") << rows({"DROP INDEX \"Barang_Kode_Kervano\""})
                                          << rows({"tabel Barang tidak punya indeks unik pada Kode_Kervano"});
    QTest::newRow("unique index not unique")
        << rows({"DROP INDEX \"Part_Part\"", "CREATE INDEX \"Part_Part\" ON \"Part\" (\"Part\")"})
        << rows({"tabel Part tidak punya indeks unik pada Part"});
    QTest::newRow("plain index missing") << rows({"DROP INDEX \"Nota_ID_Nota\""}) << rows({"tabel Nota tidak punya indeks pada ID_Nota"});
    QTest::newRow("field missing") << rows({"ALTER TABLE \"Part\" RENAME COLUMN \"Part\" TO \"Jenis\""})
                                   << rows({"tabel Part tidak punya field Part", "tabel Part tidak punya indeks unik pada Part"});
    QTest::newRow("no hidden row number") << rows({"ALTER TABLE \"Group\" DROP COLUMN rowid"})
                                          << rows({"tabel Group tidak punya nomor baris tersembunyi (rowid)"});
    QTest::newRow("auto-number that does not number")
        << rows({"ALTER TABLE \"Pelanggan\" ALTER COLUMN \"ID_Pelanggan\" DROP IDENTITY"})
        << rows({"tabel Pelanggan: ID_Pelanggan tidak memberi nomor sendiri pada record baru"});
    QTest::newRow("no account") << rows({"DELETE FROM \"Adm\""}) << rows({"tabel Adm tidak memuat satu akun pun"});
    QTest::newRow("lines without their header")
        << QStringList{line.arg(5).replace(QLatin1String("T00001"), QLatin1String("T00009"))}
        << rows({"Nota: 1 baris di bawah nota 'T00009', yang tidak punya kepala di NotaUtama"});
    QTest::newRow("text longer than its field")
        << rows({"INSERT INTO \"Barang\" (\"Kode_Kervano\", \"Part\") VALUES ('KV-9003', 'KARET SUPPORT MESIN AVANZA DEPAN')"})
        << rows({"Barang KV-9003: Part berisi 'KARET SUPPORT MESIN AVANZA DEPAN', lebih panjang dari 30 karakter"});
    QTest::newRow("a trigger, a view and a table of someone else")
        << rows({"CREATE FUNCTION sneaky() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RETURN NULL; END $$",
                 "CREATE TRIGGER sneaky BEFORE INSERT ON \"Barang\" FOR EACH ROW EXECUTE FUNCTION sneaky()",
                 "CREATE VIEW harga AS SELECT \"Harga\" FROM \"Barang\"", "CREATE TABLE catatan (isi text)"})
        << rows({"trigger 'sneaky' pada tabel Barang bukan buatan program", "view 'harga' bukan buatan program",
                 "tabel 'catatan' bukan buatan program"});
    QTest::newRow("password stored as typed") << rows({"UPDATE \"Adm\" SET \"Pass\" = 'admin'"})
                                               << rows({"akun Adm 'admin' menyimpan kata sandinya apa adanya"});
}

void TestNotadbServer::checkFindsProblems()
{
    QFETCH(QStringList, damage);
    QFETCH(QStringList, problems);
    TempDatabase db;
    connection::closeFile(db.path());
    const NotadbRun filled = notadb({arg("sample"), arg("--database"), db.path()});
    QVERIFY2(filled.code == 0, qPrintable(filled.err));
    for (const QString &statement : std::as_const(damage))
        connection::ofFile(db.path())->exec(statement);
    connection::closeFile(db.path());
    const NotadbRun r = notadb({arg("check"), arg("--database"), db.path()});
    if (problems.isEmpty()) {
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QVERIFY(r.out.startsWith(QLatin1String("OK")));
        return;
    }
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.startsWith(QStringLiteral("notadb: %1 bermasalah:").arg(db.path())), qPrintable(r.err));
    for (const QString &p : std::as_const(problems))
        QVERIFY2(r.err.count(p) == 1, qPrintable(r.err));
    QCOMPARE(r.err.count(QLatin1String("\n  ")), problems.size());  // nothing else listed
}

// The commands that work through the engine look for the seven tables first.
void TestNotadbServer::commandsNeedTheTables_data()
{
    QTest::addColumn<QStringList>("command");  // %1: a folder
    QTest::newRow("sample") << QStringList{arg("sample")};
    QTest::newRow("export") << QStringList{arg("export"), arg("goods"), arg("%1/out.csv")};
    QTest::newRow("import") << QStringList{arg("import"), arg("goods"), arg("%1/in.csv")};
}

void TestNotadbServer::commandsNeedTheTables()
{
    QFETCH(QStringList, command);
    QTemporaryDir dir;
    QFile csv(dir.filePath(QStringLiteral("in.csv")));
    QVERIFY(csv.open(QIODevice::WriteOnly));
    csv.write("Kode_Kervano;Nama_Barang\nKV-0001;KARET\n");
    csv.close();
    ServerSchema empty;
    for (QString &a : command)
        a.replace(QLatin1String("%1"), dir.path());
    const NotadbRun r = notadb(command + QStringList{arg("--database"), empty.uri()});
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(QStringLiteral("%1 bukan basis data Sistem Nota").arg(empty.uri())), qPrintable(r.err));
    QVERIFY2(r.err.contains(QLatin1String("tabel Barang tidak ada")), qPrintable(r.err));
    QVERIFY(empty.connection()->storedColumns(QStringLiteral("Barang")).isEmpty());
    QCOMPARE(filesIn(dir.path()), QStringList{arg("in.csv")});
}

void TestNotadbServer::backupWritesWhatPgRestoreReads()
{
    const QString restore = pgRestore();
    QVERIFY2(!restore.isEmpty(), "pg_restore is neither on the PATH nor under /usr/lib/postgresql/*/bin");
    TempDatabase db;
    connection::closeFile(db.path());
    QVERIFY(notadb({arg("sample"), arg("--database"), db.path()}).code == 0);
    const QString customer = db.scalar(QStringLiteral("SELECT \"Nama\" FROM \"Pelanggan\" ORDER BY \"ID_Pelanggan\" DESC")).toString();
    QVERIFY(!customer.isEmpty());
    connection::closeFile(db.path());
    QTemporaryDir dir;
    const QString dest = dir.filePath(QStringLiteral("toko.dump"));

    NotadbRun r = notadb({arg("backup"), dest, arg("--database"), db.path()});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QCOMPARE(r.out.trimmed(), QStringLiteral("%1 dicadangkan dengan pg_dump ke %2").arg(db.path(), dest));
    QCOMPARE(filesIn(dir.path()), QStringList{arg("toko.dump")});  // no hidden file left
    QProcess list;
    list.start(restore, {arg("--list"), dest});
    QVERIFY(list.waitForFinished(60000));
    QCOMPARE(list.exitCode(), 0);
    const QString listed = QString::fromUtf8(list.readAllStandardOutput());
    for (const TableDef &t : schema::tables())
        QVERIFY2(listed.contains(QStringLiteral("TABLE DATA %1 %2").arg(db.path().section(QLatin1String("%3D"), -1), t.name)),
                 qPrintable(listed));
    QProcess script;  // the dump as SQL: the data is in it
    script.start(restore, {arg("--data-only"), arg("--file=-"), dest});
    QVERIFY(script.waitForFinished(60000));
    QCOMPARE(script.exitCode(), 0);
    QVERIFY(QString::fromUtf8(script.readAllStandardOutput()).contains(customer));

    // An existing file is never replaced; a failing pg_dump leaves nothing.
    const QByteArray before = contentsOf(dest);
    r = notadb({arg("backup"), dest, arg("--database"), db.path()});
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(QLatin1String("sudah ada")), qPrintable(r.err));
    QCOMPARE(contentsOf(dest), before);
    QUrl missing(serverBase());
    missing.setPath(QStringLiteral("/nota_no_such_db"));
    r = notadb({arg("backup"), dir.filePath(QStringLiteral("other.dump")), arg("--database"), missing.toString()});
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(QLatin1String("tidak ada di server")), qPrintable(r.err));
    QCOMPARE(filesIn(dir.path()), QStringList{arg("toko.dump")});
}

// What changes in the file before it is copied, whether the server database
// has its tables (without records) already, and the number the next
// customer then gets on the server.
void TestNotadbServer::copyMovesTheShop_data()
{
    QTest::addColumn<QStringList>("fileChanges");
    QTest::addColumn<bool>("tablesFirst");
    QTest::addColumn<qint64>("nextCustomer");
    QTest::newRow("the sample shop") << QStringList() << false << qint64(13);
    QTest::newRow("into tables made beforehand") << QStringList() << true << qint64(13);
    // The file remembers number 12 was given: it is not given again.
    QTest::newRow("the last customer deleted") << rows({"DELETE FROM \"Pelanggan\" WHERE \"ID_Pelanggan\" = 12"}) << false
                                               << qint64(13);
    QTest::newRow("a price kept as text, a line added to the first invoice last")
        << rows({"UPDATE \"Barang\" SET \"Harga\" = '12,5' WHERE \"Kode_Kervano\" = 'KV-0001'",
                 "INSERT INTO \"Nota\" (\"ID_Nota\", \"Kode_KV\", \"Jumlah\") VALUES ('000001', 'KV-0001', 0)"})
        << false << qint64(13);
    QTest::newRow("customers numbered from far on")
        << rows({"INSERT INTO \"Pelanggan\" (\"ID_Pelanggan\", \"Nama\") VALUES (900, 'JAUH')"}) << true << qint64(901);
}

void TestNotadbServer::copyMovesTheShop()
{
    QFETCH(QStringList, fileChanges);
    QFETCH(bool, tablesFirst);
    QFETCH(qint64, nextCustomer);
    QTemporaryDir dir;
    const QString file = sampleFileIn(dir.path());
    for (const QString &change : std::as_const(fileChanges))
        connection::ofFile(file)->exec(change);
    connection::closeFile(file);
    ServerSchema target;
    if (tablesFirst) {
        for (const QString &statement : target.connection()->dialect().createStatements(*target.connection()))
            target.exec(statement);
        connection::closeFile(target.uri());
    }

    const auto inFile = [&file](const char *table) {
        return connection::ofFile(file)->scalar(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(QLatin1String(table)), {}).toLongLong();
    };
    const QString summary = QStringLiteral("Disalin ke %8: %1 barang, %2 pelanggan, %3 grup, %4 jenis part, %5 nota dengan %6 "
                                           "baris, dan %7 akun; jumlah record dan total nota sudah diperiksa\n")
                                .arg(inFile("Barang")).arg(inFile("Pelanggan")).arg(inFile("Group")).arg(inFile("Part"))
                                .arg(inFile("NotaUtama")).arg(inFile("Nota")).arg(inFile("Adm")).arg(target.uri());
    connection::closeFile(file);
    // Beside the file: the lock this test's own connections took (data/DatabaseInUse.h).
    const QStringList beside = filesIn(dir.path());

    const NotadbRun r = notadb({arg("copy"), arg("--from"), file, arg("--to"), target.uri()}, {}, indonesianDesktop());
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QCOMPARE(r.out, summary);
    QCOMPARE(filesIn(dir.path()), beside);  // the file only read

    // Every record with every field as stored: pictures byte for byte,
    // customers' numbers, password hashes, the lines in their order.
    for (const TableDef &t : schema::tables()) {
        const QList<QVariantList> inFile = recordsOf(file, t);
        const QList<QVariantList> onServer = recordsOf(target.uri(), t);
        QVERIFY2(!inFile.isEmpty(), qPrintable(t.name));
        QCOMPARE(onServer.size(), inFile.size());
        for (int i = 0; i < inFile.size(); ++i)
            QVERIFY2(onServer[i] == inFile[i], qPrintable(QStringLiteral("%1 record %2").arg(t.name).arg(i)));
    }
    connection::closeFile(file);

    const NotadbRun checked = notadb({arg("check"), arg("--database"), target.uri()});
    QVERIFY2(checked.code == 0, qPrintable(checked.err));

    // New records are numbered past the copied ones.
    const qint64 lastLine = target.connection()->scalar(QStringLiteral("SELECT max(rowid) FROM \"Nota\""), {}).toLongLong();
    QVERIFY(target.connection()->insert(QStringLiteral("INSERT INTO \"Nota\" (\"ID_Nota\") VALUES ('000002')"), {}, nullptr)
            > lastLine);
    AliasOverride alias(QStringLiteral("KV"), target.uri());
    Table customers;
    customers.setTableName(QStringLiteral("Pelanggan.DB"));
    customers.open();
    customers.append();
    customers.fieldByName(QStringLiteral("Nama"))->setAsString(QStringLiteral("BARU"));
    customers.post();
    QCOMPARE(customers.fieldByName(QStringLiteral("ID_Pelanggan"))->asInteger(), nextCustomer);
    customers.close();
}

void TestNotadbServer::copyRefusesATargetWithRecords_data()
{
    QTest::addColumn<QString>("target");  // "provisioned", "copied", "some tables"
    QTest::addColumn<QString>("message");
    QTest::newRow("made by init (an account)") << "provisioned" << "sudah memuat record (Adm 1)";
    QTest::newRow("a shop already copied") << "copied" << "sudah memuat record (Barang 36, Pelanggan 12";
    QTest::newRow("only some of the tables") << "some tables" << "hanya memuat sebagian tabel Sistem Nota (Part)";
}

void TestNotadbServer::copyRefusesATargetWithRecords()
{
    QFETCH(QString, target);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString file = sampleFileIn(dir.path());
    std::optional<TempDatabase> provisioned;
    std::optional<ServerSchema> schema;
    QString uri;
    if (target == QLatin1String("provisioned")) {
        provisioned.emplace();
        uri = provisioned->path();
    } else {
        schema.emplace();
        uri = schema->uri();
        if (target == QLatin1String("copied"))
            QVERIFY(notadb({arg("copy"), arg("--from"), file, arg("--to"), uri}).code == 0);
        else
            schema->exec(QStringLiteral("CREATE TABLE \"Part\" (\"Part\" text)"));
    }
    const auto counts = [&] {
        QStringList out;
        for (const TableDef &t : schema::tables())
            if (!connection::ofFile(uri)->storedColumns(t.name).isEmpty())
                out << QStringLiteral("%1 %2").arg(t.name).arg(
                    connection::ofFile(uri)->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(schema::quote(t.name)), {}).toLongLong());
        return out;
    };
    const QStringList before = counts();
    connection::closeFile(uri);
    const NotadbRun r = notadb({arg("copy"), arg("--from"), file, arg("--to"), uri});
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QVERIFY(r.out.isEmpty());
    QCOMPARE(counts(), before);
}

void TestNotadbServer::copyRefusesValuesThatDoNotConvert()
{
    QTemporaryDir dir;
    const QString file = sampleFileIn(dir.path());
    connection::ofFile(file)->exec(QStringLiteral("UPDATE \"Barang\" SET \"Harga\" = 'abc' WHERE \"Kode_Kervano\" = 'KV-0003'"));
    connection::closeFile(file);
    ServerSchema target;
    const NotadbRun r = notadb({arg("copy"), arg("--from"), file, arg("--to"), target.uri()});
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(QLatin1String("memuat nilai yang tidak dapat dikonversi; tidak ada yang disalin")), qPrintable(r.err));
    QVERIFY2(r.err.contains(QLatin1String("Barang KV-0003: Harga berisi 'abc', yang bukan angka")), qPrintable(r.err));
    QVERIFY(target.connection()->storedColumns(QStringLiteral("Barang")).isEmpty());  // not even the tables
}

// A target that changes what it is given (a trigger the tool knows nothing
// of) is caught by the comparison before the commit: nothing stays.
void TestNotadbServer::copyRollsBackWhenTheCopyDiffers_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("change");   // the trigger function's body
    QTest::addColumn<QString>("message");  // %1: customers in the file, %2: one less
    QTest::newRow("a line amount changed")
        << "Nota" << "IF NEW.\"ID_Nota\" = 'T00001' THEN NEW.\"Jumlah\" := NEW.\"Jumlah\" + 1; END IF; RETURN NEW;"
        << "nota T00001: 2 barisnya berjumlah 100 di berkas, tetapi 2 barisnya berjumlah 102 di server";
    QTest::newRow("an invoice total changed")
        << "NotaUtama" << "IF NEW.\"No_Nota\" = 'T00001' THEN NEW.\"Jumlah_Total\" := 0; END IF; RETURN NEW;"
        << "nota T00001: Jumlah_Total 100 di berkas, tetapi 0 di server";
    QTest::newRow("a customer left out") << "Pelanggan" << "IF NEW.\"ID_Pelanggan\" = 500 THEN RETURN NULL; END IF; RETURN NEW;"
                                         << "Pelanggan memuat %1 record di berkas, tetapi %2 di server";
}

void TestNotadbServer::copyRollsBackWhenTheCopyDiffers()
{
    QFETCH(QString, table);
    QFETCH(QString, change);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString file = sampleFileIn(dir.path());
    {
        const auto source = connection::ofFile(file);
        source->exec(QStringLiteral("INSERT INTO \"NotaUtama\" VALUES ('T00001', '2024-03-15', 'K', 'A', 100)"));
        source->exec(QStringLiteral("INSERT INTO \"Nota\" (\"ID_Nota\", \"Jumlah\") VALUES ('T00001', 40), ('T00001', 60)"));
        source->exec(QStringLiteral("INSERT INTO \"Pelanggan\" (\"ID_Pelanggan\", \"Nama\") VALUES (500, 'DITANAM')"));
        const qint64 customers = source->scalar(QStringLiteral("SELECT count(*) FROM \"Pelanggan\""), {}).toLongLong();
        if (message.contains(QLatin1String("%1")))
            message = message.arg(customers).arg(customers - 1);
    }
    connection::closeFile(file);
    TempDatabase target;
    target.exec(QStringLiteral("DELETE FROM \"Adm\""));
    connection::ofFile(target.path())->exec(QStringLiteral("CREATE FUNCTION changed() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN %1 END $$; "
                                                           "CREATE TRIGGER changed BEFORE INSERT ON %2 FOR EACH ROW EXECUTE FUNCTION changed()")
                                                .arg(change, schema::quote(table)));
    connection::closeFile(target.path());
    const NotadbRun r = notadb({arg("copy"), arg("--from"), file, arg("--to"), target.path()});
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(QLatin1String("salinan dibatalkan, tidak ada yang disalin")), qPrintable(r.err));
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    for (const TableDef &t : schema::tables())
        QCOMPARE(target.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(schema::quote(t.name))).toInt(), 0);
}

// A URI's password is masked wherever a command names the database, also
// when the server cannot be reached.
void TestNotadbServer::passwordIsNeverShown_data()
{
    QTest::addColumn<QStringList>("command");  // %1: a folder, %2: the URI
    QTest::addColumn<int>("code");
    const QString uri = QStringLiteral("--database=%2");
    QTest::newRow("path") << QStringList{arg("path"), uri} << 0;
    QTest::newRow("init") << QStringList{arg("init"), arg("--user"), arg("kasir"), arg("--password"), arg("pw"), uri} << 1;
    QTest::newRow("check") << QStringList{arg("check"), uri} << 1;
    QTest::newRow("backup") << QStringList{arg("backup"), arg("%1/b.dump"), uri} << 1;
    QTest::newRow("sample") << QStringList{arg("sample"), uri} << 1;
    QTest::newRow("export") << QStringList{arg("export"), arg("goods"), arg("%1/out.csv"), uri} << 1;
    QTest::newRow("copy") << QStringList{arg("copy"), arg("--from"), arg("%1/kv.sqlite"), arg("--to"), arg("%2")} << 1;
}

void TestNotadbServer::passwordIsNeverShown()
{
    QFETCH(QStringList, command);
    QFETCH(int, code);
    QTemporaryDir dir;
    sampleFileIn(dir.path());
    for (const QString &location : {kSecretUri, QStringLiteral("postgresql://u@127.0.0.1:1/x?password=Sekret99")}) {
        QStringList args = command;
        for (QString &a : args)
            a.replace(QLatin1String("%1"), dir.path()).replace(QLatin1String("%2"), location);
        const NotadbRun r = notadb(args);
        QCOMPARE(r.code, code);
        QVERIFY2(!r.out.contains(QLatin1String("Sekret99")) && !r.err.contains(QLatin1String("Sekret99")), qPrintable(r.out + r.err));
        QVERIFY2((r.out + r.err).contains(QLatin1String("xxxxx")), qPrintable(r.out + r.err));  // named, masked
    }
    // Several hosts, and a password with an "@" the URI does not encode.
    const QList<QPair<QString, QStringList>> others = {
        {QStringLiteral("postgresql://u:Sekret99@127.0.0.1:1,127.0.0.1:2/x"), {arg("Sekret99")}},
        {QStringLiteral("postgresql://u:Sek@ret99@127.0.0.1:1/x"), {arg("Sek@ret99"), arg("ret99")}},
    };
    for (const auto &[location, secrets] : others) {
        QStringList args = command;
        for (QString &a : args)
            a.replace(QLatin1String("%1"), dir.path()).replace(QLatin1String("%2"), location);
        const NotadbRun r = notadb(args);
        for (const QString &secret : secrets)
            QVERIFY2(!(r.out + r.err).contains(secret), qPrintable(r.out + r.err));
        QVERIFY2(!(r.out + r.err).contains(QLatin1String("xxxxxostgresql")), qPrintable(r.out + r.err));
    }
}

// pg_dump gets the password in its environment, never on its command line
// (which every user of the machine can read), for every form of URI.
void TestNotadbServer::backupKeepsThePasswordOffTheCommandLine()
{
    TempDatabase db;
    connection::closeFile(db.path());
    QTemporaryDir dir;
    // A pg_dump that writes down how it was called.
    const QString fake = dir.filePath(QStringLiteral("pg_dump"));
    {
        QFile script(fake);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$NOTA_FAKE_DUMP/args\"\n"
                     "printf '%s' \"$PGPASSWORD\" > \"$NOTA_FAKE_DUMP/password\"\n"
                     "for a in \"$@\"; do case \"$a\" in --file=*) : > \"${a#--file=}\";; esac; done\n");
    }
    QFile::setPermissions(fake, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PATH"), dir.path() + QLatin1Char(':') + env.value(QStringLiteral("PATH")));
    env.insert(QStringLiteral("NOTA_FAKE_DUMP"), dir.path());
    // The test server under two names, with a password it does not ask for.
    const QUrl server(db.path());
    const QString host = QStringLiteral("%1:%2").arg(server.host()).arg(server.port(5432));
    const QString several = QString(db.path())
                                .replace(server.userName() + QLatin1Char('@'), server.userName() + QStringLiteral(":Sekret99@"))
                                .replace(host + QLatin1Char('/'), host + QLatin1Char(',') + host + QLatin1Char('/'));
    QVERIFY2(several.contains(QLatin1String(":Sekret99@")) && several.contains(host + QLatin1Char(',')), qPrintable(several));
    for (const QString &location : {several, several + QStringLiteral("&password=Sekret99")}) {
        QFile::remove(dir.filePath(QStringLiteral("b.dump")));
        const NotadbRun r = notadb({arg("backup"), dir.filePath(QStringLiteral("b.dump")), arg("--database"), location}, {}, env);
        QVERIFY2(r.code == 0, qPrintable(r.err));
        const QString args = QString::fromUtf8(contentsOf(dir.filePath(QStringLiteral("args"))));
        QVERIFY2(args.contains(host + QLatin1Char(',') + host) && !args.contains(QLatin1String("Sekret99")), qPrintable(args));
        QCOMPARE(contentsOf(dir.filePath(QStringLiteral("password"))), QByteArray("Sekret99"));
        QVERIFY2(!(r.out + r.err).contains(QLatin1String("Sekret99")), qPrintable(r.out + r.err));
    }
}

NOTA_DATA_TEST_MAIN(TestNotadbServer)
#include "test_notadb_server.moc"
