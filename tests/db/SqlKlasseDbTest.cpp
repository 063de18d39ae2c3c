#include "db/SqlKlasse.h"
#include "db/TSqlModul.h"
#include "support/TestDatabase.h"
#include "support/TestModtager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SqlKlasseDb : public DatabaseTest {
protected:
    SqlKlasseDb() : DatabaseTest(TestDatabase::Indhold::Skema) {}

    void IndsaetLektion(const std::string& plan, const std::string& hold, int32_t kolonne, int32_t raekke)
    {
        sql.IndsaetStart("Lektion");
        for (const std::string& tekst : {plan, hold, std::string("Dansk"), std::string("O'Brien"), std::string("A1")})
            sql.TilfoejTekst(tekst);
        sql.TilfoejTal(2);
        sql.TilfoejTal(kolonne);
        sql.TilfoejTal(raekke);
        ASSERT_TRUE(sql.IndsaetSlut());
    }

    int32_t AntalLektioner()
    {
        int32_t antal = -1;
        EXPECT_TRUE(sql.Forespoerg("select count(*) as Antal from Lektion"));
        EXPECT_TRUE(sql.HentTal("Antal", antal));
        return antal;
    }

    SqlKlasse sql{Datakilde::database};
};

} // namespace

TEST_F(SqlKlasseDb, BoundValuesKeepApostrophesAndTheWalkEndsAfterTheLastRow)
{
    IndsaetLektion("Plan'26", "3.a's", 4, -7);
    IndsaetLektion("Plan'26", "3.a's", 0, 1);
    IndsaetLektion("Plan'26", "andet", 0, 2);

    ASSERT_TRUE(sql.Forespoerg("select * from Lektion where PlanID_Le = ? and HoldID_Le = ? order by Kolonne_Le desc",
                               {std::string("Plan'26"), std::string("3.a's")}));
    std::vector<std::string> laest;
    std::string hold, laerer;
    int32_t kolonne = 0, raekke = 0;
    // Column names in another case than the schema's.
    while (sql.HentTekst("holdid_le", hold) && sql.HentTekst("LAERERID_LE", laerer) &&
           sql.HentTal("Kolonne_le", kolonne) && sql.HentTal("Raekke_Le", raekke)) {
        laest.push_back(hold + "|" + laerer + "|" + std::to_string(kolonne) + "|" + std::to_string(raekke));
        if (!sql.Naeste())
            break;
    }
    EXPECT_EQ(laest, (std::vector<std::string>{"3.a's|O'Brien|4|-7", "3.a's|O'Brien|0|1"}));
    // Past the last row: moving fails, reading fails.
    EXPECT_FALSE(sql.Naeste());
    EXPECT_FALSE(sql.HentTekst("HoldID_Le", hold));
}

TEST_F(SqlKlasseDb, EmptyResultGivesNothingToRead)
{
    EXPECT_FALSE(sql.Forespoerg("select * from Lektion where PlanID_Le = ?", {std::string("ingen")}));
    std::string tekst = "uroert";
    EXPECT_FALSE(sql.HentTekst("HoldID_Le", tekst));
    EXPECT_EQ(tekst, "uroert");
    EXPECT_FALSE(sql.Naeste());
}

TEST_F(SqlKlasseDb, NullsReadAsEmptyTextAndZero)
{
    ASSERT_TRUE(
        sql.UdfoerSql("insert into Lektion (PlanID_Le, HoldID_Le) values (?, ?)", {std::string("P"), std::string("")}));
    ASSERT_TRUE(sql.Forespoerg("select * from Lektion"));
    std::string hold = "x", laerer = "x";
    int32_t kolonne = 5;
    EXPECT_TRUE(sql.HentTekst("HoldID_Le", hold));
    EXPECT_TRUE(sql.HentTekst("LaererID_Le", laerer));
    EXPECT_TRUE(sql.HentTal("Kolonne_Le", kolonne));
    EXPECT_EQ(hold, "");
    EXPECT_EQ(laerer, "");
    EXPECT_EQ(kolonne, 0);
    // The empty text was stored as a text, not as a null.
    EXPECT_TRUE(sql.Forespoerg("select PlanID_Le from Lektion where HoldID_Le = ?", {std::string("")}));
}

TEST_F(SqlKlasseDb, RolledBackTransactionKeepsTheOldRows)
{
    IndsaetLektion("P", "1.a", 0, 0);
    sql.StartTransaktion();
    EXPECT_TRUE(sql.UdfoerSql("delete from Lektion where PlanID_Le = ?", {std::string("P")}));
    MedTestModtager m;
    EXPECT_FALSE(sql.UdfoerSql("insert into Lektionsliste values (?)", {std::string("findes ikke")}));
    EXPECT_EQ(m.modtager.sporTekst, "fejl i indsaetning\n");
    sql.Rollback();
    EXPECT_EQ(AntalLektioner(), 1);

    // A committed transaction survives reconnecting.
    sql.StartTransaktion();
    IndsaetLektion("P", "1.b", 0, 1);
    sql.Commit();
    TSqlModul::Instans().Luk();
    EXPECT_EQ(AntalLektioner(), 2);
}

TEST_F(SqlKlasseDb, MissingTableThrowsTheEnginesTextAndRollsBack)
{
    IndsaetLektion("P", "1.a", 0, 0);
    sql.StartTransaktion();
    ASSERT_TRUE(sql.UdfoerSql("delete from Lektion"));
    MedTestModtager m;
    try {
        sql.Forespoerg("select * from Findesikke");
        ADD_FAILURE() << "no DatabaseFejl";
    } catch (const DatabaseFejl& fejl) {
        const std::string tekst = fejl.what();
        EXPECT_NE(tekst.find("indesikke"), std::string::npos) << tekst; // the engine names the table
    }
    EXPECT_EQ(m.modtager.sporTekst, "fejl i statement\n");
    // The delete was undone, and a new transaction can start.
    EXPECT_EQ(AntalLektioner(), 1);
    EXPECT_NO_THROW(sql.StartTransaktion());
    sql.Rollback();
}

TEST_F(SqlKlasseDb, UnknownColumnThrowsAndRollsBack)
{
    IndsaetLektion("P", "1.a", 0, 0);
    sql.StartTransaktion();
    ASSERT_TRUE(sql.UdfoerSql("delete from Lektion"));
    ASSERT_TRUE(sql.Forespoerg("select PlanID_P as PlanID from Plan union all select 'x' as PlanID"));
    std::string tekst;
    EXPECT_THROW(sql.HentTekst("PlanNavn", tekst), DatabaseFejl);
    EXPECT_EQ(AntalLektioner(), 1);
}

TEST_F(SqlKlasseDb, TextsOrderByteByByte)
{
    for (const char* id : {"b", "B", "Å", "a", "Z", "æ", "_"})
        ASSERT_TRUE(sql.UdfoerSql("insert into Plan values (?, 'F', 5, 8)", {std::string(id)}));
    ASSERT_TRUE(sql.Forespoerg("select PlanID_P as PlanID from Plan order by PlanID_P"));
    std::vector<std::string> orden;
    std::string id;
    while (sql.HentTekst("PlanID", id) && sql.Naeste())
        orden.push_back(id);
    EXPECT_EQ(orden, (std::vector<std::string>{"B", "Z", "_", "a", "b", "Å", "æ"}));
}

TEST(SqlKlasseForbindelse, UnreachableDatabaseThrowsWithTheEnginesText)
{
    std::string fejl;
    ASSERT_TRUE(TSqlModul::Instans().VaelgForbindelse("postgresql://ingen:hemmelig@127.0.0.1:1/koraDB", fejl));
    SqlKlasse sql(Datakilde::database);
    try {
        sql.Forespoerg("select * from Plan");
        ADD_FAILURE() << "no DatabaseFejl";
    } catch (const DatabaseFejl& e) {
        const std::string tekst = e.what();
        EXPECT_FALSE(tekst.empty());
        EXPECT_EQ(tekst.find("hemmelig"), std::string::npos);
    }
    EXPECT_FALSE(TSqlModul::Instans().Forbind(fejl));
    EXPECT_NE(fejl.find("127.0.0.1"), std::string::npos) << fejl;
    TSqlModul::Instans().Luk();
}

TEST_F(SqlKlasseDb, ARefusedInsertIsReportedAndRolledBackAndEmptyTextsStayTexts)
{
    const auto indsaetPlan = [this](const std::string& id) {
        sql.IndsaetStart("Plan");
        sql.TilfoejTekst(id);
        sql.TilfoejTekst("");
        sql.TilfoejTal(5);
        sql.TilfoejTal(8);
        return sql.IndsaetSlut();
    };
    ASSERT_TRUE(indsaetPlan("P"));
    sql.StartTransaktion();
    ASSERT_TRUE(sql.UdfoerSql("delete from Plan where PlanID_P = ?", {std::string("P")}));
    ASSERT_TRUE(indsaetPlan("Q"));
    MedTestModtager m;
    EXPECT_FALSE(indsaetPlan("Q")); // the primary key
    EXPECT_EQ(m.modtager.sporTekst, "fejl i indsaetning\n");
    sql.Rollback();

    // Only P, with its empty text stored as a text, not as a null.
    ASSERT_TRUE(
        sql.Forespoerg("select PlanID_P as PlanID from Plan where TimeFagFordelingID_P = ?", {std::string("")}));
    std::string id;
    EXPECT_TRUE(sql.HentTekst("PlanID", id));
    EXPECT_EQ(id, "P");
    sql.Naeste();
    EXPECT_FALSE(sql.HentTekst("PlanID", id)); // no second row
    // The statement serves the next save.
    EXPECT_TRUE(indsaetPlan("Q"));
}
