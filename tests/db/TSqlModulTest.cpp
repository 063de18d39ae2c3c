#include "db/SqlKlasse.h"
#include "db/Startforbindelse.h"
#include "db/TSqlModul.h"
#include "support/MidlertidigMappe.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace {

// Points the user's folders at a scratch folder for a test.
class MidlertidigtHjem {
public:
    MidlertidigtHjem()
    {
        ::setenv("XDG_CONFIG_HOME", (mappe.Sti() / "config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (mappe.Sti() / "data").c_str(), 1);
    }
    ~MidlertidigtHjem()
    {
        TSqlModul::Instans().Luk();
        ::unsetenv("XDG_CONFIG_HOME");
        ::unsetenv("XDG_DATA_HOME");
    }
    std::filesystem::path Indstillinger() const { return mappe.Sti() / "config/Brikken++/forbindelse.ini"; }
    MidlertidigMappe mappe;
};

int32_t AntalPlaner()
{
    SqlKlasse sql(Datakilde::database);
    int32_t antal = -1;
    EXPECT_TRUE(sql.Forespoerg("select count(*) as n from Plan"));
    EXPECT_TRUE(sql.HentTal("n", antal));
    return antal;
}

class TomDatabase : public DatabaseTest {
protected:
    TomDatabase() : DatabaseTest(TestDatabase::Indhold::Tom) {}
};

class SkemaDatabase : public DatabaseTest {
protected:
    SkemaDatabase() : DatabaseTest(TestDatabase::Indhold::Skema) {}
};

} // namespace

TEST(TSqlModulValg, ParsesTheThreeKindsOfDataSource)
{
    TSqlModul& modul = TSqlModul::Instans();
    std::string fejl;
    ASSERT_TRUE(modul.VaelgForbindelse("sqlite:/tmp/a b/koraDB.sqlite", fejl));
    EXPECT_EQ(modul.Beskrivelse(), "SQLite: /tmp/a b/koraDB.sqlite");
    ASSERT_TRUE(modul.VaelgForbindelse("/tmp/koraDB.sqlite", fejl));
    EXPECT_EQ(modul.Beskrivelse(), "SQLite: /tmp/koraDB.sqlite");
    ASSERT_TRUE(modul.VaelgForbindelse("postgresql://planer:h%40mmelig@db.skole.dk:5433/kora", fejl));
    EXPECT_EQ(modul.Beskrivelse(), "PostgreSQL: planer@db.skole.dk:5433/kora");
    ASSERT_TRUE(modul.VaelgForbindelse("odbc:kora", fejl));
    EXPECT_EQ(modul.Beskrivelse(), "ODBC: kora");
    ASSERT_TRUE(modul.VaelgForbindelse("odbc:kora;UID=planer;PWD=hemmelig", fejl));
    EXPECT_EQ(modul.Beskrivelse(), "ODBC: kora;UID=planer;PWD=***");
    // A value in braces may hold ';' and a doubled '}'; all of it is the password.
    ASSERT_TRUE(modul.VaelgForbindelse("odbc:kora;PWD={hem;mel}}ig};UID=planer;Password = {a;b}", fejl));
    EXPECT_EQ(modul.Beskrivelse(), "ODBC: kora;PWD=***;UID=planer;Password =***");
}

TEST(TSqlModulValg, RefusesMalformedTextsWithoutEchoingThePassword)
{
    std::string fejl;
    for (const char* tekst :
         {"", "sqlite:", "odbc:", "postgresql://planer:hemmelig@/kora", "postgresql://planer:hemmelig@vaert:nul/kora",
          "postgresql://planer:hemmelig@vaert/a/b"}) {
        fejl.clear();
        EXPECT_FALSE(TSqlModul::Instans().VaelgForbindelse(tekst, fejl)) << tekst;
        EXPECT_FALSE(fejl.empty()) << tekst;
        EXPECT_EQ(fejl.find("hemmelig"), std::string::npos) << fejl;
    }
}

TEST(TSqlModulIndstillinger, DefaultsAreCreatedOwnerOnlyAndPointAtTheDataFolder)
{
    MidlertidigtHjem hjem;
    TSqlModul& modul = TSqlModul::Instans();
    modul.BrugIndstillinger();
    struct stat info {};
    ASSERT_EQ(::stat(hjem.Indstillinger().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(hjem.Indstillinger().parent_path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u) << "the folder of the settings is the owner's alone";
    const auto databasefil = hjem.mappe.Sti() / "data/Brikken++/koraDB.sqlite";
    EXPECT_EQ(modul.Beskrivelse(), "SQLite: " + databasefil.string());

    // The first connection creates the folder and an empty database.
    std::string fejl;
    ASSERT_TRUE(modul.Forbind(fejl)) << fejl;
    EXPECT_FALSE(modul.HarTabeller());
    modul.OpretDatabase(true);
    EXPECT_TRUE(modul.HarTabeller());
    EXPECT_TRUE(std::filesystem::exists(databasefil));
}

TEST(TSqlModulIndstillinger, ThePasswordNeverReachesDescriptionsErrorsOrOutput)
{
    MidlertidigtHjem hjem;
    std::filesystem::create_directories(hjem.Indstillinger().parent_path());
    std::ofstream(hjem.Indstillinger()) << "# skolens server\ntype = postgresql\nvaert=127.0.0.1\nport=1\n"
                                           "database=kora\nbruger=planer\nadgangskode=Hemmelig42\n";
    TSqlModul& modul = TSqlModul::Instans();
    testing::internal::CaptureStdout();
    modul.BrugIndstillinger();
    const std::string beskrivelse = modul.Beskrivelse();
    std::string fejl;
    const bool forbundet = modul.Forbind(fejl);
    const std::string udskrift = testing::internal::GetCapturedStdout();
    EXPECT_EQ(beskrivelse, "PostgreSQL: planer@127.0.0.1:1/kora");
    EXPECT_FALSE(forbundet);
    for (const std::string& tekst : {beskrivelse, fejl, udskrift})
        EXPECT_EQ(tekst.find("Hemmelig42"), std::string::npos) << tekst;
}

TEST(TSqlModulIndstillinger, ABadSettingIsReportedWhenConnecting)
{
    MidlertidigtHjem hjem;
    std::filesystem::create_directories(hjem.Indstillinger().parent_path());
    std::ofstream(hjem.Indstillinger()) << "type=oracle\n";
    TSqlModul::Instans().BrugIndstillinger();
    std::string fejl;
    EXPECT_FALSE(TSqlModul::Instans().Forbind(fejl));
    EXPECT_NE(fejl.find("oracle"), std::string::npos) << fejl;
}

TEST_F(TomDatabase, CreatesTheSchemaWithOrWithoutTheDemoSchool)
{
    TSqlModul& modul = TSqlModul::Instans();
    EXPECT_FALSE(modul.HarTabeller());
    modul.OpretDatabase(false);
    EXPECT_TRUE(modul.HarTabeller());
    EXPECT_EQ(AntalPlaner(), 0);
}

TEST_F(SkemaDatabase, RefusesToTouchAnExistingSchema)
{
    SqlKlasse sql(Datakilde::database);
    ASSERT_TRUE(sql.UdfoerSql("insert into Plan values ('Egen', 'F', 5, 8)"));
    EXPECT_THROW(TSqlModul::Instans().OpretDatabase(true), DatabaseFejl);
    EXPECT_EQ(AntalPlaner(), 1);
}

TEST_F(TomDatabase, RefusesADatabaseWithOneOfTheTablesAndCreatesNothing)
{
    SqlKlasse sql(Datakilde::database);
    ASSERT_TRUE(sql.UdfoerSql("create table Lektion (x integer)"));
    EXPECT_THROW(TSqlModul::Instans().OpretDatabase(false), DatabaseFejl);
    EXPECT_THROW(sql.Forespoerg("select * from Plan"), DatabaseFejl);
}

TEST_F(SkemaDatabase, InsertsWithoutAColumnListFitTheWrittenTables)
{
    SqlKlasse sql(Datakilde::database);
    sql.StartTransaktion();
    sql.IndsaetStart("Lektion");
    for (const char* tekst : {"P", "1.a", "Dansk", "Anne", "A1"})
        sql.TilfoejTekst(tekst);
    for (const int32_t tal : {2, 4, 7})
        sql.TilfoejTal(tal);
    EXPECT_TRUE(sql.IndsaetSlut());
    sql.IndsaetStart("Tidsprioritet");
    sql.TilfoejTekst("P");
    sql.TilfoejTekst("Åse");
    for (const int32_t tal : {-3, 4, 7})
        sql.TilfoejTal(tal);
    EXPECT_TRUE(sql.IndsaetSlut());
    sql.Commit();

    ASSERT_TRUE(sql.Forespoerg("select * from TidsPrioritet where PlanID_Ti = ?", {std::string("P")}));
    std::string laerer;
    int32_t prioritet = 0, kolonne = 0, raekke = 0;
    EXPECT_TRUE(sql.HentTekst("LaererID_Ti", laerer) && sql.HentTal("Prioritet_Ti", prioritet) &&
                sql.HentTal("Kolonne_Ti", kolonne) && sql.HentTal("Raekke_Ti", raekke));
    EXPECT_EQ(laerer, "Åse");
    EXPECT_EQ(prioritet, -3);
    EXPECT_EQ(kolonne, 4);
    EXPECT_EQ(raekke, 7);
}

// Only the default file is made with the demo school; a database named in
// the settings is never made up, and a file that is no database says so in
// Danish, naming the file and where the connection is chosen.
TEST(TSqlModulStart, OnlyTheDefaultFileIsCreatedAndOthersAreNamedWhenUnusable)
{
    MidlertidigtHjem hjem;
    std::string fejl;
    ASSERT_TRUE(ForbindVedStart(fejl)) << fejl;
    EXPECT_GT(AntalPlaner(), 0);
    EXPECT_TRUE(ForbindVedStart(fejl)) << "the second start finds the demo school";
    TSqlModul::Instans().Luk();

    const auto saetSti = [&hjem](const std::filesystem::path& sti) {
        std::ofstream(hjem.Indstillinger()) << "type=sqlite\nsti=" << sti.string() << "\n";
    };
    const std::string indstillinger = hjem.Indstillinger().string();
    const auto mangler = hjem.mappe.Sti() / "skole/koraDB.sqlite";
    saetSti(mangler);
    fejl.clear();
    EXPECT_FALSE(ForbindVedStart(fejl));
    EXPECT_EQ(fejl, "Databasefilen " + mangler.string() + " findes ikke.\nForbindelsen vælges i " + indstillinger +
                        " (type og sti).");
    EXPECT_FALSE(TSqlModul::Instans().Forbind(fejl)) << "nor does a later attempt make it";
    EXPECT_FALSE(std::filesystem::exists(mangler.parent_path()));

    const auto tekstfil = hjem.mappe.Sti() / "noter.txt";
    std::ofstream(tekstfil) << "Ingen database, bare en lang tekst om skemaer og planer.\n" << std::string(2000, 'x');
    saetSti(tekstfil);
    fejl.clear();
    EXPECT_FALSE(ForbindVedStart(fejl));
    EXPECT_EQ(fejl.substr(0, fejl.find('\n')), "Filen " + tekstfil.string() + " er ikke en database.");
    std::string senere;
    EXPECT_FALSE(TSqlModul::Instans().Forbind(senere));
    EXPECT_EQ(senere, fejl) << "later attempts give the same reason, not the engine's text";

    const auto tom = hjem.mappe.Sti() / "tom.sqlite";
    std::ofstream{tom}; // NOLINT(bugprone-unused-raii): only makes the empty file
    saetSti(tom);
    fejl.clear();
    EXPECT_FALSE(ForbindVedStart(fejl));
    EXPECT_NE(fejl.find("har ikke programmets tabeller"), std::string::npos) << fejl;
    TSqlModul::Instans().VaelgForbindelse("sqlite:" + tom.string(), fejl);
    EXPECT_FALSE(TSqlModul::Instans().HarTabeller()) << "no demo school in a database of the planner's own";
}

TEST_F(TomDatabase, ADeadServerConnectionEndsInAnErrorInsteadOfAWaitForEver)
{
    if (db_->Motor() != "postgresql")
        GTEST_SKIP() << "the limits are set on a PostgreSQL connection";
    SqlKlasse sql(Datakilde::database);
    const auto vis = [&](const std::string& indstilling) {
        std::string vaerdi;
        EXPECT_TRUE(sql.Forespoerg("show " + indstilling) && sql.HentTekst(indstilling, vaerdi)) << indstilling;
        return vaerdi;
    };
    EXPECT_EQ(vis("statement_timeout"), "30s");
    EXPECT_EQ(vis("tcp_keepalives_idle"), "10");
    EXPECT_EQ(vis("tcp_keepalives_count"), "3");
}
