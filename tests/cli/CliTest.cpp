// The command-line program run as a person or a script would run it.
#include "cli/KoerCli.h"
#include "db/SqlKlasse.h"
#include "db/TSqlModul.h"
#include "skoledata/Skoledatabase.h"
#include "support/MidlertidigMappe.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <tuple>
#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Runs the program with the standard error in the output.
Resultat koerCliMedFejl(const std::string& argumenter)
{
    return koerKommando(std::string(BRIKKEN_CLI) + " " + argumenter + " 2>&1");
}

// The stored lessons of a plan, one row per line, in a fixed order.
std::string gemteLektioner(const std::string& forbindelse, const std::string& plan)
{
    std::string fejl;
    TSqlModul::Instans().VaelgForbindelse(forbindelse, fejl);
    SqlKlasse sql(Datakilde::database);
    std::string ud;
    if (sql.Forespoerg("select * from Lektion where PlanID_Le = ? order by HoldID_Le, Kolonne_Le, Raekke_Le", {plan})) {
        for (;;) {
            std::string hold, fag, laerer, lokale;
            int32_t blok = 0, kolonne = 0, raekke = 0;
            if (!sql.HentTekst("HoldID_Le", hold) || !sql.HentTekst("FagID_Le", fag) ||
                !sql.HentTekst("LaererID_Le", laerer) || !sql.HentTekst("LokaleID_Le", lokale) ||
                !sql.HentTal("Blokstoerrelse_Le", blok) || !sql.HentTal("Kolonne_Le", kolonne) ||
                !sql.HentTal("Raekke_Le", raekke))
                break;
            ud += hold + " " + fag + " " + laerer + " " + lokale + " " + std::to_string(blok) + " " +
                  std::to_string(kolonne) + " " + std::to_string(raekke) + "\n";
            if (!sql.Naeste())
                break;
        }
    }
    TSqlModul::Instans().Luk();
    return ud;
}

int linjer(const std::string& tekst) { return static_cast<int>(std::count(tekst.begin(), tekst.end(), '\n')); }

class Cli : public DatabaseTest {
protected:
    Cli() : DatabaseTest(TestDatabase::Indhold::Tom) {}

    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        TSqlModul::Instans().Luk();
        db = "--db " + citer(db_->Forbindelse());
    }

    // Changes the stored data as a planner or another program might.
    void Udfoer(const std::string& saetning)
    {
        std::string fejl;
        TSqlModul::Instans().VaelgForbindelse(db_->Forbindelse(), fejl);
        EXPECT_TRUE(SqlKlasse(Datakilde::database).UdfoerSql(saetning)) << saetning;
        TSqlModul::Instans().Luk();
    }

    // How many rows a query gives.
    int Antal(const std::string& forespoergsel)
    {
        std::string fejl;
        TSqlModul::Instans().VaelgForbindelse(db_->Forbindelse(), fejl);
        int antal = 0;
        SqlKlasse sql(Datakilde::database);
        for (bool raekke = sql.Forespoerg(forespoergsel); raekke && sql.Naeste();)
            ++antal;
        TSqlModul::Instans().Luk();
        return antal;
    }

    std::string db;
};

// "PL=332 LL=328 ..." → {332, 328}
std::pair<int, int> PlOgLl(const std::string& ud)
{
    std::smatch tal;
    if (!std::regex_search(ud, tal, std::regex(R"((?:^|\n)PL=(\d+) LL=(\d+) )")))
        return {-1, -1};
    return {std::stoi(tal[1]), std::stoi(tal[2])};
}

// The hours the missing-hours lines of --unplaced add up to, and the lines outside the plan.
std::pair<int, int> ManglerOgUdenfor(const std::string& ud)
{
    int mangler = 0;
    int udenfor = 0;
    std::istringstream linjer(ud.substr(std::min(ud.size(), ud.find("Årsager\n"))));
    std::string linje;
    std::getline(linjer, linje);
    while (std::getline(linjer, linje)) {
        if (linje.starts_with("Uden for planen\t")) {
            ++udenfor;
            continue;
        }
        std::vector<std::string> felter;
        std::istringstream felt(linje);
        for (std::string f; std::getline(felt, f, '\t');)
            felter.push_back(f);
        if (felter.size() == 9)
            mangler += std::stoi(felter[7]);
    }
    return {mangler, udenfor};
}

} // namespace

// Planned and placed hours, the missing hours and the check count the same
// lessons whatever the stored plan holds.
TEST_F(Cli, FiguresAgreeInEveryState)
{
    ASSERT_EQ(koerCli(db + " init --demo").status, 0);
    ASSERT_EQ(koerCli(db + " run Plan2026 --generate --yes --writable --save").status, 0);

    // A day made shorter: the lessons at the hours removed are missing and listed.
    Udfoer("update Plan set Raekke_P = 6 where PlanID_P = 'Plan2026'");
    const int sidsteTime = Antal("select * from Lektion where PlanID_Le = 'Plan2026' and Raekke_Le >= 6");
    ASSERT_GT(sidsteTime, 0);
    const Resultat kortere = koerCli(db + " run Plan2026 --unplaced");
    const auto [mangler, udenfor] = ManglerOgUdenfor(kortere.ud);
    EXPECT_EQ(udenfor, sidsteTime) << kortere.ud;
    // A double lesson cut in two by the new end of the day is missing whole.
    EXPECT_GE(mangler, sidsteTime) << kortere.ud;
    EXPECT_EQ(PlOgLl(kortere.ud), std::make_pair(332, 332 - mangler)) << kortere.ud;
    Udfoer("update Plan set Raekke_P = 8 where PlanID_P = 'Plan2026'");

    // A home room counts the hours its class is taught there, on a fresh open as after generating.
    const Resultat stamlokale = koerCli(db + " run Plan2026 --show k:A1");
    EXPECT_NE(stamlokale.ud.find("PL=19 LL=19 L%=100.00"), std::string::npos) << stamlokale.ud;

    // A block longer than the day, and a subject of a million hours, stay out of every figure.
    Udfoer("update Lektion set Blokstoerrelse_Le = 2147483647 where PlanID_Le = 'Plan2026' and HoldID_Le = '1.a' "
           "and FagID_Le = 'Klassenstid'");
    Udfoer("update Fag set Timer_AFa = 1000000 where FagID_AFa = 'Musik'");
    const Resultat fejlagtige = koerCliMedFejl(db + " run Plan2026 --unplaced");
    const auto [pl, ll] = PlOgLl(fejlagtige.ud);
    EXPECT_LE(ll, pl) << fejlagtige.ud;
    EXPECT_EQ(ManglerOgUdenfor(fejlagtige.ud).first, pl - ll) << fejlagtige.ud;
    EXPECT_NE(fejlagtige.ud.find("1 lektion med en blokstørrelse, der ikke passer"), std::string::npos)
        << fejlagtige.ud;
    EXPECT_NE(fejlagtige.ud.find("Fag (Musik): ugetimer"), std::string::npos) << fejlagtige.ud;
    EXPECT_EQ(fejlagtige.ud.find("Fag ()"), std::string::npos) << fejlagtige.ud;
    Udfoer("update Fag set Timer_AFa = 2 where FagID_AFa = 'Musik'");

    // A class without any home-room row keeps its hours, is named by the check and gets a room.
    Udfoer("delete from LokaleHoldRelation where HoldID_LoHR = '1.a' and PlanID_LoHR = 'Plan2026'");
    EXPECT_EQ(PlOgLl(koerCli(db + " run Plan2026 --generate --yes --clear").ud).first, 332);
    EXPECT_NE(koerCli(db + " check Plan2026").ud.find("Advarsel: 1.a har intet stamlokale."), std::string::npos);
    ASSERT_EQ(koerCli(db + " run Plan2026 --generate --yes --clear --writable").status, 0);
    EXPECT_EQ(Antal("select * from LokaleHoldRelation where HoldID_LoHR = '1.a' and PlanID_LoHR = 'Plan2026' and "
                    "LokaleID_LoHR <> 'tom'"),
              1);

    // Hours without any teaching relation: the check and the generation say so.
    Udfoer("delete from HoldLaererRelation where PlanID_HLR = 'Plan2026'");
    const Resultat kontrol = koerCli(db + " check Plan2026");
    EXPECT_EQ(kontrol.status, 1) << kontrol.ud;
    EXPECT_TRUE(kontrol.ud.starts_with("Umuligt: 1.a har 25 timer om ugen, som ingen lektion kan lægges for"))
        << kontrol.ud;
    const Resultat generering = koerCliMedFejl(db + " run Plan2026 --generate --yes");
    EXPECT_EQ(generering.status, 1) << generering.ud;
    EXPECT_NE(generering.ud.find("ingen lektioner at lægge"), std::string::npos) << generering.ud;
}

TEST_F(Cli, CreatesTheDemoSchoolOnceAndListsItsPlans)
{
    EXPECT_EQ(koerCli(db + " init --demo").status, 0);
    EXPECT_EQ(koerCli(db + " init").status, 1) << "an existing schema is never touched";
    const Resultat planer = koerCli(db + " plans");
    EXPECT_EQ(planer.status, 0);
    EXPECT_EQ(planer.ud, "Plan2026\nPlan2027\n");
}

TEST_F(Cli, GeneratesSavesAndShowsExactlyTheSavedLessons)
{
    ASSERT_EQ(koerCli(db + " init --demo").status, 0);
    EXPECT_EQ(koerCli(db + " run Plan2026 --generate --yes --save").status, 1) << "write protection is on by default";
    EXPECT_EQ(gemteLektioner(db_->Forbindelse(), "Plan2026"), "");

    const Resultat genereret = koerCli(db + " run Plan2026 --generate --yes --writable --save --times");
    ASSERT_EQ(genereret.status, 0) << genereret.ud;
    std::smatch tal;
    ASSERT_TRUE(std::regex_search(genereret.ud, tal, std::regex(R"(PL=(\d+) LL=(\d+) L%=(\d+\.\d\d) ML=(\d+))")))
        << genereret.ud;
    const std::string gemt = gemteLektioner(db_->Forbindelse(), "Plan2026");
    EXPECT_EQ(std::stoi(tal[2]), linjer(gemt)) << "the status line counts the saved lesson hours";
    EXPECT_GT(std::stoi(tal[1]), 0);
    for (const char* etiket : {"Kontrol af lister\t", "Total tid:\t", "Gemning af nye lektioner: \t", "Total: \t"})
        EXPECT_NE(genereret.ud.find(etiket), std::string::npos) << etiket;

    MidlertidigMappe mappe;
    const Resultat vist = koerCli(db + " run Plan2026 --show h:1.a --export " + citer(mappe.Sti().string()));
    ASSERT_EQ(vist.status, 0);
    int raekker1a = 0;
    for (size_t pos = 0; (pos = gemt.find("1.a ", pos)) != std::string::npos; pos += 4)
        raekker1a += pos == 0 || gemt[pos - 1] == '\n';
    EXPECT_NE(vist.ud.find(" LL=" + std::to_string(raekker1a) + " "), std::string::npos) << vist.ud;
    EXPECT_NE(vist.ud.find("PL=" + std::string(tal[1]) + " LL=" + std::string(tal[2]) + " "), std::string::npos)
        << "opening again sees every saved lesson and what the plan demands\n"
        << vist.ud;

    std::ifstream hold(mappe.Sti() / "HoldSkemaer.txt");
    const std::string side((std::istreambuf_iterator<char>(hold)), std::istreambuf_iterator<char>());
    EXPECT_NE(side.find("\n1.a\n----------\n"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(mappe.Sti() / "LaererSkemaer.txt"));
    EXPECT_TRUE(std::filesystem::exists(mappe.Sti() / "LokaleSkemaer.txt"));

    // Printing is handed to a second program; the page must still arrive.
    const auto pdf = mappe.Sti() / "1a.pdf";
    ASSERT_EQ(koerCli(db + " run Plan2026 --print h:1.a --pdf " + citer(pdf.string())).status, 0);
    std::ifstream pdfFil(pdf, std::ios::binary);
    std::string hoved(4, '\0');
    pdfFil.read(hoved.data(), 4);
    EXPECT_EQ(hoved, "%PDF");
}

TEST_F(Cli, CompletionSavesWhatItPlacedAndTheMissingHoursAddUp)
{
    ASSERT_EQ(koerCli(db + " init --demo").status, 0);
    const Resultat r = koerCli(db + " run Plan2026 --generate --hours 2 --yes --writable --complete --save --unplaced");
    ASSERT_EQ(r.status, 0) << r.ud;
    std::smatch tal;
    ASSERT_TRUE(std::regex_search(r.ud, tal, std::regex(R"(Fuldført: placeret (\d+)→(\d+) af (\d+), )"))) << r.ud;
    EXPECT_LT(std::stoi(tal[1]), std::stoi(tal[2]));
    const std::string lagt = tal[2];
    const std::string planlagt = tal[3];
    ASSERT_TRUE(std::regex_search(r.ud, tal, std::regex(R"(PL=(\d+) LL=(\d+) )"))) << r.ud;
    EXPECT_EQ(tal[1], planlagt);
    EXPECT_EQ(tal[2], lagt);
    EXPECT_EQ(linjer(gemteLektioner(db_->Forbindelse(), "Plan2026")), std::stoi(lagt));

    const size_t overskrift = r.ud.find("Hold\tFag\tLærer\tLokale\tBlok\tØnsket\tPlaceret\tMangler\tÅrsager\n");
    ASSERT_NE(overskrift, std::string::npos) << r.ud;
    std::istringstream raekker(r.ud.substr(overskrift));
    std::string linje;
    std::getline(raekker, linje);
    int mangler = 0;
    while (std::getline(raekker, linje)) {
        std::vector<std::string> felter;
        std::istringstream felt(linje);
        for (std::string f; std::getline(felt, f, '\t');)
            felter.push_back(f);
        ASSERT_EQ(felter.size(), 9u) << linje;
        mangler += std::stoi(felter[7]);
    }
    EXPECT_EQ(mangler, std::stoi(planlagt) - std::stoi(lagt));
}

TEST_F(Cli, TheSameDatabaseGivesTheSameRowsInEveryRun)
{
    // Two databases in the same state, each generated by a process of its own.
    TestDatabase andenDb(TestDatabase::Indhold::Tom);
    ASSERT_EQ(andenDb.Tilstand(), TestDatabase::Status::Klar) << andenDb.Grund();
    TSqlModul::Instans().Luk();
    std::vector<std::string> gemt;
    for (const std::string& forbindelse : {db_->Forbindelse(), andenDb.Forbindelse()}) {
        const std::string valg = "--db " + citer(forbindelse);
        ASSERT_EQ(koerCli(valg + " init --demo").status, 0);
        ASSERT_EQ(koerCli(valg + " run Plan2027 --generate --yes --save --writable").status, 0);
        gemt.push_back(gemteLektioner(forbindelse, "Plan2027"));
    }
    ASSERT_FALSE(gemt[0].empty());
    EXPECT_EQ(gemt[0], gemt[1]);
}

// The default week and automatic generation keep to a plan of four hours a day.
TEST_F(Cli, GenerationKeepsToThePlansOwnHours)
{
    ASSERT_EQ(koerCli(db + " init --demo").status, 0);
    {
        std::string fejl;
        TSqlModul::Instans().VaelgForbindelse(db_->Forbindelse(), fejl);
        ASSERT_TRUE(SqlKlasse(Datakilde::database)
                        .UdfoerSql("update Plan set Raekke_P = 4 where PlanID_P in (?, ?)",
                                   {std::string("Plan2026"), std::string("Plan2027")}));
        TSqlModul::Instans().Luk();
    }
    for (const std::string koersel : {"Plan2026 --generate", "Plan2027 --auto"}) {
        ASSERT_EQ(koerCli(db + " run " + koersel + " --yes --writable --save").status, 0) << koersel;
        const std::string plan = koersel.substr(0, 8);
        const std::string gemt = gemteLektioner(db_->Forbindelse(), plan);
        ASSERT_FALSE(gemt.empty()) << koersel;
        std::istringstream linjer(gemt);
        for (std::string linje; std::getline(linjer, linje);)
            EXPECT_LT(std::stoi(linje.substr(linje.rfind(' ') + 1)), 4) << koersel << ": " << linje;
    }
    // More days than the plan has are cut to its own, with the line that says so; the view shows its week.
    const Resultat seks = koerKommando(std::string(BRIKKEN_CLI) + " " + db +
                                       " run Plan2026 --clear --generate --days 6 --yes --log --show h:1.a 2>&1");
    EXPECT_EQ(seks.status, 0);
    EXPECT_NE(seks.ud.find("Planen har 5 dage og 4 timer om dagen; genereringen lægger kun lektioner inden for dem"),
              std::string::npos)
        << seks.ud;
    EXPECT_NE(seks.ud.find("| Fredag\n 1 |"), std::string::npos) << seks.ud;
    EXPECT_EQ(seks.ud.find("Lørdag"), std::string::npos);
    EXPECT_EQ(seks.ud.find("\n 5 |"), std::string::npos) << "four hours a day, four rows";
}

TEST_F(Cli, AClassThatLostItsHomeRoomKeepsItsHoursAndSaysWhy)
{
    ASSERT_EQ(koerCli(db + " init --demo").status, 0);
    const std::string alle = koerCli(db + " run Plan2026 --generate --yes").ud;
    {
        std::string fejl;
        TSqlModul::Instans().VaelgForbindelse(db_->Forbindelse(), fejl);
        ASSERT_TRUE(SqlKlasse(Datakilde::database)
                        .UdfoerSql("delete from Lokale where LokaleID_ALo in (select LokaleID_LoHR from "
                                   "LokaleHoldRelation where HoldID_LoHR = '1.a' and PlanID_LoHR = 'Plan2026')"));
        TSqlModul::Instans().Luk();
    }
    const Resultat uden = koerCli(db + " run Plan2026 --generate --yes --unplaced");
    ASSERT_EQ(uden.status, 0);
    EXPECT_EQ(uden.ud.substr(0, uden.ud.find(' ')), alle.substr(0, alle.find(' '))) << "PL counts the class's hours";
    EXPECT_EQ(uden.ud.find("L%=100"), std::string::npos) << uden.ud;
    EXPECT_NE(uden.ud.find("\n1.a\tDansk_ind\tAnne\tA1\t2\t9\t0\t9\t"), std::string::npos) << uden.ud;
    EXPECT_NE(uden.ud.find("intet lokale at bruge"), std::string::npos) << uden.ud;
}

TEST_F(Cli, FailuresAndUsageErrorsHaveTheirExitStatus)
{
    ASSERT_EQ(koerCli(db + " init --demo").status, 0);
    EXPECT_EQ(koerCli(db + " run Findes_ikke --generate").status, 1);
    EXPECT_EQ(koerCli(db + " run Plan2026 --generate").status, 1) << "the fixed assignment is cancelled without --yes";
    EXPECT_EQ(koerCli(db + " run Plan2026 --show h:ukendt").status, 1);
    EXPECT_EQ(koerCli(db + " run Plan2026 --days 9").status, 2);
    EXPECT_EQ(koerCli("--db odbc: plans").status, 2);
    const Resultat hjaelp = koerCli("--help");
    EXPECT_EQ(hjaelp.status, 0);
    EXPECT_TRUE(hjaelp.ud.starts_with("Brug:")) << hjaelp.ud;
}

// Stored rows the program cannot use are named, left out and saved back as
// they were; none of them keeps a plan from opening.
TEST_F(Cli, StoredDataCannotLockAPlanOut)
{
    ASSERT_EQ(koerCli(db + " init --demo").status, 0);
    ASSERT_EQ(koerCli(db + " run Plan2026 --generate --yes --writable --save").status, 0);
    // Only SQLite keeps a text in a column of whole numbers.
    const bool sqlite = db_->Motor() == "sqlite";
    Udfoer("create table Planindstilling (PlanID_PI varchar(255) not null, Navn_PI varchar(255) not null, Vaerdi_PI "
           "integer)");
    for (const std::string raekke : {"'spred', NULL", "'deldobbelte', 1", "'deldobbelte', 0"})
        Udfoer("insert into Planindstilling values ('Plan2026', " + raekke + ")");
    if (sqlite)
        Udfoer("insert into Planindstilling values ('Plan2026', 'ukendt', 'abc')");
    for (int i = 0; i < 2; ++i)
        Udfoer("insert into Fastlaasning values ('Plan2026', '1.a', 0, 0)");
    Udfoer("insert into Lektion values ('Plan2026', '1.a', 'Musik', '', 'A1', 1, 4, 7)");
    Udfoer("insert into Lektion values ('Plan2026', '1.a', 'Mu\tsik', 'Anne', 'A1', 1, 4, 6)");

    const Resultat r = koerCliMedFejl(db + " run Plan2026 --writable --save --no-spread");
    ASSERT_EQ(r.status, 0) << r.ud;
    EXPECT_NE(r.ud.find(sqlite ? "3 planindstillinger uden netop ét helt tal" : "2 planindstillinger uden netop"),
              std::string::npos)
        << r.ud;
    EXPECT_NE(r.ud.find("'spred' = NULL"), std::string::npos) << r.ud;
    EXPECT_NE(r.ud.find("1 fastlåsning for en time, der allerede er fastlåst"), std::string::npos) << r.ud;
    EXPECT_NE(r.ud.find("2 lektioner med et tomt id eller et id med styretegn"), std::string::npos) << r.ud;
    // Saved back as stored; --no-spread replaced only its own setting.
    EXPECT_EQ(Antal("select * from Planindstilling where Navn_PI = 'deldobbelte'"), 2);
    EXPECT_EQ(Antal("select * from Planindstilling where Navn_PI = 'ukendt'"), sqlite ? 1 : 0);
    EXPECT_EQ(Antal("select * from Planindstilling where Navn_PI = 'spred' and Vaerdi_PI = 0"), 1);
    EXPECT_EQ(Antal("select * from Fastlaasning where PlanID_Fa = 'Plan2026'"), 2);
    EXPECT_EQ(Antal("select * from Lektion where PlanID_Le = 'Plan2026' and (LaererID_Le = '' or FagID_Le like "
                    "'Mu%sik' and FagID_Le <> 'Musik')"),
              2);

    // A week column that is no number is named as the column it is.
    if (!sqlite)
        return;
    Udfoer("update Plan set Kolonne_P = 'fem' where PlanID_P = 'Plan2026'");
    const Resultat uge = koerCliMedFejl(db + " run Plan2026");
    EXPECT_EQ(uge.status, 1) << uge.ud;
    EXPECT_NE(uge.ud.find("Kolonne_P"), std::string::npos) << uge.ud;
}

TEST_F(Cli, ALockedDatabaseIsNotOneWithoutTables)
{
    if (db_->Motor() != "sqlite")
        GTEST_SKIP() << "only a file can be held locked by another program";
    ASSERT_EQ(koerCli(db + " init --demo").status, 0);
    const std::string sti = db_->Forbindelse().substr(db_->Forbindelse().find(':') + 1);
    // Another program holds the file while the command line reads it.
    const Resultat r = koerKommando("python3 -c \"import sqlite3,subprocess,sys; c=sqlite3.connect(sys.argv[1], "
                                    "isolation_level=None); c.execute('begin exclusive'); "
                                    "subprocess.run(sys.argv[2], shell=True)\" " +
                                    citer(sti) + " " + citer(std::string(BRIKKEN_CLI) + " " + db + " plans 2>&1"));
    EXPECT_EQ(r.ud.find("har ikke programmets tabeller"), std::string::npos) << r.ud;
    EXPECT_NE(r.ud.find("locked"), std::string::npos) << r.ud;
}

// A command line that says exactly what it does: options given twice or with
// nothing to do are refused, a stored plan is completed without generating,
// and a completion that stays short has its own exit status.
TEST_F(Cli, OptionsDoWhatTheySayAndAShortCompletionSaysSo)
{
    ASSERT_EQ(koerCli(db + " init --demo").status, 0);
    for (const std::string forkert :
         {" run Plan2026 --export-csv a.csv --export-csv b.csv", " --db x.sqlite run Plan2026", " run Plan2026 --yes",
          " run Plan2026 --writable", " run Plan2026 --generate --yes --yes", " run Plan2026 --export ''"}) {
        const Resultat r = koerCliMedFejl(db + forkert);
        EXPECT_EQ(r.status, 2) << forkert << "\n" << r.ud;
        EXPECT_NE(r.ud.find("Brug:"), std::string::npos) << forkert;
    }
    const Resultat tomDb = koerCliMedFejl("--db '' plans");
    EXPECT_EQ(tomDb.status, 2) << tomDb.ud;
    EXPECT_NE(tomDb.ud.find("--db kræver en værdi"), std::string::npos) << tomDb.ud;

    // The stored plan as generated and saved, then short of hours by a day made shorter.
    ASSERT_EQ(koerCli(db + " run Plan2026 --generate --yes --writable --save").status, 0);
    const Resultat hel = koerCli(db + " run Plan2026 --complete --unplaced");
    EXPECT_EQ(hel.status, 0) << hel.ud;
    EXPECT_NE(hel.ud.find("Fuldført: placeret 332→332 af 332"), std::string::npos) << hel.ud;
    EXPECT_EQ(hel.ud.find("stoppet efter"), std::string::npos) << "ended before its clock: " << hel.ud;
    {
        std::string fejl;
        TSqlModul::Instans().VaelgForbindelse(db_->Forbindelse(), fejl);
        ASSERT_TRUE(
            SqlKlasse(Datakilde::database).UdfoerSql("update Plan set Raekke_P = 2 where PlanID_P = 'Plan2026'"));
        TSqlModul::Instans().Luk();
    }
    const Resultat kort = koerCli(db + " run Plan2026 --complete --unplaced");
    EXPECT_EQ(kort.status, 3) << kort.ud;
    std::smatch tal;
    ASSERT_TRUE(std::regex_search(kort.ud, tal, std::regex(R"(Fuldført: placeret (\d+)→(\d+) af 332, )"))) << kort.ud;
    EXPECT_GT(std::stoi(tal[1]), 0);
    EXPECT_NE(kort.ud.find("PL=332 LL=" + std::string(tal[2]) + " "), std::string::npos) << kort.ud;
}

TEST_F(Cli, CheckPrintsTheFindingsAndFailsOnlyWhenThePlanCannotBeComplete)
{
    ASSERT_EQ(koerCli(db + " init --demo").status, 0);
    const Resultat demo = koerCli(db + " check Plan2026");
    EXPECT_EQ(demo.status, 0) << demo.ud;
    EXPECT_EQ(linjer(demo.ud), 6);
    EXPECT_TRUE(demo.ud.starts_with("Advarsel: 9.a har intet stamlokale.")) << demo.ud;

    const auto udfoer = [this](const std::string& saetning) {
        std::string fejl;
        TSqlModul::Instans().VaelgForbindelse(db_->Forbindelse(), fejl);
        EXPECT_TRUE(SqlKlasse(Datakilde::database).UdfoerSql(saetning)) << saetning;
        TSqlModul::Instans().Luk();
    };
    // With the rows left open for the fixed assignment filled in there is nothing to say
    // (deleting them would leave their hours without a lesson, which the check names).
    udfoer("update HoldLaererRelation set LaererID_HLR = (select min(LaererID_LFP) from LaererFagProfil where "
           "FagID_LFP = FagID_HLR and TimeFagFordelingID_LFP = 'Fordeling2026') where LaererID_HLR = 'tom' and "
           "PlanID_HLR = 'Plan2026'");
    udfoer("update LokaleHoldRelation set LokaleID_LoHR = 'B5' where LokaleID_LoHR = 'tom' and PlanID_LoHR = "
           "'Plan2026'");
    EXPECT_EQ(koerCli(db + " check Plan2026").ud, "Planen kan lægges: ingen fund.\n");
    // Gymnastics without its hall cannot be complete.
    udfoer("delete from LokalePlan where LokaleID_LP in (select LokaleID_ALo from Lokale where Lokaletype_ALo = "
           "'Gymnastiksal')");
    const Resultat uden = koerCli(db + " check Plan2026");
    EXPECT_EQ(uden.status, 1);
    EXPECT_TRUE(uden.ud.starts_with("Umuligt: Planen har ingen lokaler af typen Gymnastiksal")) << uden.ud;
    // A completion that stays short says the same of what it left.
    const Resultat kort = koerKommando(std::string(BRIKKEN_CLI) + " " + db +
                                       " run Plan2026 --generate --yes --complete --seconds 5 2>&1");
    const size_t fuldfoert = kort.ud.find("Fuldført: placeret");
    ASSERT_NE(fuldfoert, std::string::npos) << kort.ud;
    EXPECT_NE(kort.ud.find("\nUmuligt: Planen har ingen lokaler af typen Gymnastiksal", fuldfoert), std::string::npos)
        << kort.ud;
    EXPECT_EQ(kort.ud.find("Advarsel", fuldfoert), std::string::npos) << kort.ud;

    EXPECT_EQ(koerCli(db + " check Findes_ikke").status, 1);
    EXPECT_EQ(koerCli(db + " check Plan2026 --save").status, 2);
}

TEST(CliDatabase, ADatabaseNamedOnTheCommandLineMustBeThereButForInit)
{
    MidlertidigMappe mappe;
    for (const char* navn : {"12345", "sqlite:mappe/x.sqlite"}) {
        const Resultat plans = koerCliMedFejl(std::string("--db ") + navn + " plans");
        EXPECT_EQ(plans.status, 2) << plans.ud;
        EXPECT_EQ(plans.ud.rfind("Databasen findes ikke (SQLite: ", 0), 0U) << plans.ud;
    }
    std::ofstream("tom.sqlite"); // NOLINT(bugprone-unused-raii): only makes the empty file
    const Resultat tom = koerCliMedFejl("--db tom.sqlite copy-plan A B");
    EXPECT_EQ(tom.status, 2);
    EXPECT_EQ(tom.ud.rfind("Databasen har ikke programmets tabeller (SQLite: tom.sqlite)", 0), 0U) << tom.ud;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1) << "nothing was created";

    EXPECT_EQ(koerCliMedFejl("--db ny/skole.sqlite init --demo").status, 0);
    EXPECT_EQ(koerCliMedFejl("--db ny/skole.sqlite plans").ud, "Plan2026\nPlan2027\n");
    const Resultat ubrugt = koerCliMedFejl("--db ny/skole.sqlite copy-plan Plan2026 Plan2030 --export-pdf q.pdf");
    EXPECT_EQ(ubrugt.status, 2);
    EXPECT_NE(ubrugt.ud.find("Brug:"), std::string::npos) << ubrugt.ud;
    EXPECT_EQ(koerCliMedFejl("--db ny/skole.sqlite plans").ud, "Plan2026\nPlan2027\n") << "no plan was copied";
}

TEST_F(Cli, AFullDiskIsAFailureAndLeavesThePreviousFilesWhole)
{
    ASSERT_EQ(koerCli(db + " init --demo").status, 0);
    ASSERT_EQ(koerCli(db + " run Plan2026 --generate --yes --writable --save").status, 0);
    MidlertidigMappe mappe;
    const std::vector<std::string> filer = {"HoldSkemaer.txt", "LaererSkemaer.txt", "LokaleSkemaer.txt"};
    for (const std::string& fil : filer)
        std::ofstream(mappe.Sti() / fil) << "forrige eksport\n";

    // Files may grow only a few blocks, as on a full disk; the signal for it would end the program.
    const Resultat fuld = koerKommando("sh -c \"trap '' XFSZ; ulimit -f 2; exec " + std::string(BRIKKEN_CLI) + " " +
                                       db + " run Plan2026 --export " + citer(mappe.Sti().string()) + "\" 2>&1");
    EXPECT_EQ(fuld.status, 1) << fuld.ud;
    EXPECT_NE(fuld.ud.find("kunne ikke eksporteres"), std::string::npos) << fuld.ud;
    EXPECT_EQ(fuld.ud.find("exporteret"), std::string::npos) << "no success after a failure: " << fuld.ud;
    for (const std::string& fil : filer) {
        std::ifstream ind(mappe.Sti() / fil);
        std::string linje;
        std::getline(ind, linje);
        EXPECT_EQ(linje, "forrige eksport") << fil;
    }

    const Resultat pdf = koerKommando(std::string(BRIKKEN_CLI) + " " + db +
                                      " run Plan2026 --print h:2.b --pdf /dev/full 2>&1");
    EXPECT_EQ(pdf.status, 1) << pdf.ud;
    EXPECT_NE(pdf.ud.find("PDF-filen /dev/full blev ikke skrevet"), std::string::npos) << pdf.ud;
}

namespace {

// A throwaway database on the named engine, whatever engine this run is for.
std::unique_ptr<TestDatabase> databasePaa(const std::string& motor)
{
    const char* forrige = std::getenv("BRIKKEN_TEST_MOTOR");
    const std::string gemt = forrige ? forrige : "";
    setenv("BRIKKEN_TEST_MOTOR", motor.c_str(), 1);
    auto db = std::make_unique<TestDatabase>(TestDatabase::Indhold::Tom);
    setenv("BRIKKEN_TEST_MOTOR", gemt.c_str(), 1);
    TSqlModul::Instans().Luk();
    return db;
}

} // namespace

TEST(CliPaaAlleMotorer, EveryEngineSavesTheSameRows)
{
    std::vector<std::unique_ptr<TestDatabase>> databaser;
    for (const std::string motor : {"sqlite", "postgresql", "odbc"}) {
        databaser.push_back(databasePaa(motor));
        if (databaser.back()->Tilstand() == TestDatabase::Status::Springes)
            GTEST_SKIP() << databaser.back()->Grund();
        ASSERT_EQ(databaser.back()->Tilstand(), TestDatabase::Status::Klar) << databaser.back()->Grund();
    }
    std::vector<std::string> gemt;
    for (const auto& db : databaser) {
        const std::string valg = "--db " + citer(db->Forbindelse());
        ASSERT_EQ(koerCli(valg + " init --demo").status, 0) << db->Motor();
        ASSERT_EQ(koerCli(valg + " run Plan2026 --generate --yes --writable --save").status, 0) << db->Motor();
        gemt.push_back(gemteLektioner(db->Forbindelse(), "Plan2026"));
    }
    ASSERT_FALSE(gemt[0].empty());
    EXPECT_EQ(gemt[1], gemt[0]) << "PostgreSQL and SQLite";
    EXPECT_EQ(gemt[2], gemt[0]) << "ODBC and SQLite";
}

TEST_F(Cli, ImportsAndCopiesPlansAndEveryImportedHourBecomesALessonDemand)
{
    ASSERT_EQ(koerCli(db + " init").status, 0);
    // A hand-made school and, when installed, an example that comes with the
    // free program whose format this is; the hours are counted from the files.
    std::vector<std::pair<std::string, int>> filer{{BRIKKEN_TESTDATA "/lille-skole.fet", 11}};
    const std::string eksempel = "/usr/share/doc/fet-data/examples/FET-5-official/Brazil/2/EEBLJ-Noturno.fet";
    if (std::filesystem::exists(eksempel))
        filer.emplace_back(eksempel, 75);
    for (const auto& [fil, timer] : filer) {
        const std::string plan = "Import" + std::to_string(timer);
        const Resultat importeret = koerCli(db + " import-fet " + citer(fil) + " --plan " + plan);
        ASSERT_EQ(importeret.status, 0) << importeret.ud;
        EXPECT_NE(importeret.ud.find("Rapport: "), std::string::npos) << importeret.ud;
        const Resultat koert = koerCli(db + " run " + plan + " --generate --yes");
        EXPECT_NE(koert.ud.find("PL=" + std::to_string(timer) + " "), std::string::npos) << koert.ud;
        EXPECT_EQ(koerCli(db + " import-fet " + citer(fil) + " --plan " + plan).status, 1);
    }
    // A file with nothing to carry over is a failure that says why and adds no plan.
    MidlertidigMappe mappe;
    std::ofstream(mappe.Sti() / "tom.fet")
        << "<fet><Days_List><Day><Name>M</Name></Day></Days_List><Hours_List><Hour><Name>1</Name></Hour>"
           "</Hours_List><Activities_List><Activity><Teacher>T</Teacher><Subject>S</Subject>"
           "<Students>A</Students><Duration>0</Duration><Id>1</Id></Activity></Activities_List></fet>";
    const Resultat tom = koerCli(db + " import-fet " + citer((mappe.Sti() / "tom.fet").string()) + " --plan Tom");
    EXPECT_EQ(tom.status, 1);
    EXPECT_NE(tom.ud.find("Rapport: Aktivitet 1 (S) varer \"0\"; en lektion varer 1-1 timer i træk; ikke overført"),
              std::string::npos)
        << tom.ud;
    EXPECT_EQ(koerCli(db + " plans").ud.find("Tom"), std::string::npos);

    EXPECT_EQ(koerCli(db + " copy-plan Import11 Kopi --lessons").status, 0);
    EXPECT_EQ(koerCli(db + " copy-plan Import11 Kopi").status, 1) << "the plan exists now";
    const Resultat blank = koerKommando(std::string(BRIKKEN_CLI) + " " + db + " copy-plan Import11 ' ' 2>&1");
    EXPECT_EQ(blank.status, 1);
    EXPECT_NE(blank.ud.find("plan må ikke være tom"), std::string::npos) << blank.ud;
    EXPECT_NE(koerCli(db + " plans").ud.find("Kopi\n"), std::string::npos);
    EXPECT_NE(koerCli(db + " run Kopi --generate --yes").ud.find("PL=11 "), std::string::npos);
}

TEST(CliAdgangskode, APasswordGivenOnTheCommandLineLeavesTheProcessListAtOnce)
{
    // A server that accepts the connection and never answers keeps the program waiting.
    const int lytter = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in adresse{};
    adresse.sin_family = AF_INET;
    adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t laengde = sizeof adresse;
    ASSERT_EQ(::bind(lytter, reinterpret_cast<sockaddr*>(&adresse), laengde), 0);
    ASSERT_EQ(::listen(lytter, 1), 0);
    ASSERT_EQ(::getsockname(lytter, reinterpret_cast<sockaddr*>(&adresse), &laengde), 0);
    const std::string db = "postgresql://planer:Hemmelig42@127.0.0.1:" + std::to_string(ntohs(adresse.sin_port)) +
                           "/kora";

    int fejl[2];
    ASSERT_EQ(::pipe(fejl), 0);
    const pid_t barn = ::fork();
    ASSERT_NE(barn, -1);
    if (barn == 0) {
        ::dup2(fejl[1], STDERR_FILENO);
        ::execl(BRIKKEN_CLI, BRIKKEN_CLI, "--db", db.c_str(), "plans", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fejl[1]);
    std::string advarsel;
    pollfd vent{fejl[0], POLLIN, 0};
    char tegn = 0;
    while (advarsel.find('\n') == std::string::npos && ::poll(&vent, 1, 10000) == 1 && ::read(fejl[0], &tegn, 1) == 1)
        advarsel += tegn;
    std::ifstream kommandolinje("/proc/" + std::to_string(barn) + "/cmdline");
    const std::string synlig((std::istreambuf_iterator<char>(kommandolinje)), std::istreambuf_iterator<char>());
    ::kill(barn, SIGKILL);
    ::waitpid(barn, nullptr, 0);
    ::close(fejl[0]);
    ::close(lytter);

    EXPECT_NE(advarsel.find("adgangskoden på kommandolinjen kan ses af andre"), std::string::npos) << advarsel;
    EXPECT_EQ(synlig.find("Hemmelig42"), std::string::npos);
    EXPECT_NE(synlig.find("planer:**********@127.0.0.1"), std::string::npos) << synlig;
}

namespace {

// The text in one cell of a timetable printed by --show (days and hours from 1).
std::string celle(const std::string& ud, const std::string& skema, int dag, int time)
{
    std::istringstream linjer(ud.substr(ud.find("Skema - " + skema + "\n")));
    std::string linje;
    const std::string start = " " + std::to_string(time) + " |";
    while (std::getline(linjer, linje) && !linje.starts_with(start)) {
    }
    std::istringstream felter(linje);
    std::string felt;
    for (int i = 0; i <= dag; ++i)
        std::getline(felter, felt, '|');
    const size_t foerste = felt.find_first_not_of(' ');
    return foerste == std::string::npos ? "" : felt.substr(foerste, felt.find_last_not_of(' ') - foerste + 1);
}

} // namespace

TEST_F(Cli, AMoveChangesClassTeacherAndRoomTogetherOrNothingAtAll)
{
    ASSERT_EQ(koerCli(db + " init --demo").status, 0);
    const std::string koersel = std::string(BRIKKEN_CLI) + " " + db + " run Plan2026 --generate --yes ";
    const std::string vis = " --show h:1.a --show l:Anne --show l:Ida --show k:A1 2>&1";

    // The second hour of the double Danish lesson of Monday 1-2 dropped on hour 8: the block moves to
    // 7-8 in all three grids.
    const Resultat flyttet = koerKommando(koersel + "--move h:1.a:1,2:1,8" + vis);
    ASSERT_EQ(flyttet.status, 0) << flyttet.ud;
    for (int time : {7, 8}) {
        EXPECT_EQ(celle(flyttet.ud, "1.a", 1, time), "Dansk_ind Anne A1");
        EXPECT_EQ(celle(flyttet.ud, "Anne", 1, time), "1.a Dansk_ind A1");
        EXPECT_EQ(celle(flyttet.ud, "A1", 1, time).find("1.a Dansk_ind"), 0U) << flyttet.ud;
        EXPECT_EQ(celle(flyttet.ud, "1.a", 1, time - 6), "");
    }

    // Thursday's Kristendom onto Monday's Klassenstid: both share room A1, so they swap.
    const Resultat byttet = koerKommando(koersel + "--move h:1.a:4,1:1,5" + vis);
    ASSERT_EQ(byttet.status, 0) << byttet.ud;
    EXPECT_EQ(celle(byttet.ud, "1.a", 1, 5), "Kristendom Ida A1");
    EXPECT_EQ(celle(byttet.ud, "1.a", 4, 1), "Klassenstid Anne A1");
    EXPECT_EQ(celle(byttet.ud, "Anne", 4, 1), "1.a Klassenstid A1");
    EXPECT_EQ(celle(byttet.ud, "Anne", 1, 5), "");
    EXPECT_EQ(celle(byttet.ud, "Ida", 1, 5), "1.a Kristendom A1");

    // A refused move ends the run before saving: the earlier move is not saved either.
    ASSERT_EQ(koerCli(db + " run Plan2026 --generate --yes --writable --save").status, 0);
    const std::string gemt = gemteLektioner(db_->Forbindelse(), "Plan2026");
    const Resultat afvist = koerKommando(koersel + "--writable --move h:1.a:4,1:1,5 --move h:1.a:1,6:2,5 --save 2>&1");
    EXPECT_EQ(afvist.status, 1);
    EXPECT_NE(afvist.ud.find("afvist: læreren Gorm er optaget af 7.a Tysk"), std::string::npos) << afvist.ud;
    EXPECT_EQ(gemteLektioner(db_->Forbindelse(), "Plan2026"), gemt);
    EXPECT_EQ(koerCli(db + " run Plan2026 --move h:1.a:8,1:1,1").status, 2) << "days count from 1 to 7";
    EXPECT_EQ(koerCli(db + " run Plan2026 --move h:1.a:6,1:1,1").status, 1) << "Plan2026 has no Saturday";
}

TEST_F(Cli, RulesListsEachOfThePlansOwnRulesKeptOrBrokenAfterTheOtherSteps)
{
    ASSERT_EQ(koerCli(db + " init --demo").status, 0);
    {
        std::string fejl;
        TSqlModul::Instans().VaelgForbindelse(db_->Forbindelse(), fejl);
        using namespace std::string_literals;
        Skoledata regler;
        for (const auto& [nr, dage, vaegt] : {std::tuple{1, 7, 100}, std::tuple{2, 1, 50}})
            regler.Tilfoej("Planregel", {"Plan2026"s, nr, "lærer dage"s, "tom"s, "tom"s, "tom"s, "tom"s, "tom"s, "tom"s,
                                         dage, vaegt});
        std::vector<std::string> afvist;
        ASSERT_TRUE(Skoledatabase().Tilfoej(regler, afvist)) << afvist.front();
        TSqlModul::Instans().Luk();
    }
    const Resultat r = koerCli(db + " run Plan2026 --generate --yes --rules");
    ASSERT_EQ(r.status, 0) << r.ud;
    EXPECT_NE(r.ud.find("Regel\tArt\tVægt\tTilstand\tBrud\tBeskrivelse\n"
                        "1\tlærer dage\tkrav\tholdt\t0\tAlle lærere: højst 7 dage\n"
                        "2\tlærer dage\t50 %\tbrudt\t"),
              std::string::npos)
        << r.ud;
    EXPECT_TRUE(std::regex_search(r.ud, std::regex("\tbrudt\t\\d+\t\\S+ må højst have 1 dag, men har [2-5]")));
    EXPECT_TRUE(r.ud.ends_with("Regler: 2, holdt 1, brudt 1\n")) << r.ud;
}
