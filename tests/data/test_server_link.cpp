// The link to a database server: a server that went away is reported at the
// next action, the action after connects again by itself, and nothing that
// was acknowledged is lost; a change under way when the link broke is not
// half stored. Runs only on the test server.
#include "TempDatabase.h"
#include "DataTestMain.h"
#include "DataSupport.h"
#include "core/Errors.h"
#include "data/Connection.h"
#include "data/DatabaseTransaction.h"
#include "data/Table.h"

namespace {
void addGoods(Table &goods, const QString &code)
{
    goods.append();
    goods.fieldByName(QStringLiteral("Kode_Kervano"))->setAsString(code);
    goods.fieldByName(QStringLiteral("Harga"))->setAsFloat(1500);
    goods.post();
}

// Ends the server session the program's connection to `db` is using, as a
// server restart or a cut cable does.
void cutLink(const TempDatabase &db)
{
    const QVariant session = connection::ofFile(db.path())->scalar(QStringLiteral("SELECT pg_backend_pid()"), {});
    QVERIFY(session.isValid());
    const QString base = qEnvironmentVariable("NOTA_TEST_PG");
    QVERIFY(connection::ofFile(base)->scalar(QStringLiteral("SELECT pg_terminate_backend(?)"), {session}).toBool());
}
} // namespace

class TestServerLink : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (!TempDatabase::onServer())
            QFAIL("this test runs on the test server: NOTA_TEST_ENGINE=postgresql and NOTA_TEST_PG");
    }

    void lostLinkIsReportedThenMadeAgain()
    {
        TempDatabase db;
        Table goods;
        goods.setTableName(QStringLiteral("Barang"));
        goods.open();
        addGoods(goods, QStringLiteral("KV-1"));
        cutLink(db);

        const QString error = errorOf([&] { goods.refresh(); });
        QVERIFY2(error.contains(QLatin1String("terputus")) && error.contains(QLatin1String("tindakan berikutnya")), qPrintable(error));
        goods.refresh();  // connected again, statements prepared again
        QCOMPARE(columnOf(goods, QStringLiteral("Kode_Kervano")), QStringList{QStringLiteral("KV-1")});
        addGoods(goods, QStringLiteral("KV-2"));
        QCOMPARE(db.joined(QStringLiteral("SELECT \"Kode_Kervano\" FROM \"Barang\" ORDER BY 1")), QStringLiteral("KV-1,KV-2"));
    }

    void changeUnderWayIsNotHalfStored()
    {
        TempDatabase db;
        Table goods;
        goods.setTableName(QStringLiteral("Barang"));
        goods.open();
        {
            DatabaseTransaction together;
            addGoods(goods, QStringLiteral("KV-1"));
            cutLink(db);
            const QString error = errorOf([&] { addGoods(goods, QStringLiteral("KV-2")); });
            QVERIFY2(error.contains(QLatin1String("terputus")), qPrintable(error));
            goods.cancel();
            QVERIFY(!errorOf([&] { together.commit(); }).isEmpty());
        }
        // Neither record of the broken transaction; the next one is stored.
        goods.refresh();
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM \"Barang\"")).toInt(), 0);
        addGoods(goods, QStringLiteral("KV-3"));
        QCOMPARE(db.joined(QStringLiteral("SELECT \"Kode_Kervano\" FROM \"Barang\"")), QStringLiteral("KV-3"));
    }

    // A server that does not answer is named in the message, its password never.
    // The write was committed, then reading the record back failed (here
    // because the session lost sight of the table right after the insert):
    // the post is reported as stored, as it is, and the rows are read
    // again once the session is sound.
    void committedPostIsReportedEvenWhenReadingItBackFails()
    {
        TempDatabase db;
        Table goods;
        goods.setTableName(QStringLiteral("Barang"));
        goods.open();
        addGoods(goods, QStringLiteral("KV-1"));
        const QString path = db.scalar(QStringLiteral("SELECT current_setting('search_path')")).toString();
        db.exec(QStringLiteral("CREATE FUNCTION hide_tables() RETURNS trigger LANGUAGE plpgsql AS "
                               "$$ BEGIN PERFORM set_config('search_path', 'pg_catalog', false); RETURN NEW; END $$"));
        db.exec(QStringLiteral("CREATE TRIGGER hide_tables AFTER INSERT ON \"Barang\" FOR EACH ROW EXECUTE FUNCTION hide_tables()"));

        QCOMPARE(errorOf([&] { addGoods(goods, QStringLiteral("KV-2")); }), QString());
        QCOMPARE(goods.state(), DataSetState::Browse);
        db.exec(QStringLiteral("SELECT set_config('search_path', ?, false)"), {path});
        QCOMPARE(db.joined(QStringLiteral("SELECT \"Kode_Kervano\" FROM \"Barang\" ORDER BY 1")), QStringLiteral("KV-1,KV-2"));
        goods.refresh();
        QCOMPARE(columnOf(goods, QStringLiteral("Kode_Kervano")), (QStringList{QStringLiteral("KV-1"), QStringLiteral("KV-2")}));
    }

    void unreachableServerNamedWithoutPassword_data()
    {
        QTest::addColumn<QString>("uri");
        QTest::newRow("user and password") << "postgresql://kasir:Sekret99@127.0.0.1:1/toko";
        QTest::newRow("password parameter") << "postgresql://kasir@127.0.0.1:1/toko?password=Sekret99";
    }

    void unreachableServerNamedWithoutPassword()
    {
        QFETCH(QString, uri);
        AliasOverride alias(QStringLiteral("KV"), uri);
        Table goods;
        goods.setTableName(QStringLiteral("Barang"));
        const QString error = errorOf([&] { goods.open(); });
        QVERIFY2(error.startsWith(QLatin1String("Database 'postgresql://kasir")), qPrintable(error));
        QVERIFY2(error.contains(QLatin1String("127.0.0.1")), qPrintable(error));
        QVERIFY2(!error.contains(QLatin1String("Sekret99")), qPrintable(error));
        QVERIFY(!goods.active());
    }
};

NOTA_DATA_TEST_MAIN(TestServerLink)
#include "test_server_link.moc"
