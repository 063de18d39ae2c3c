#include "cli/KommandoLinje.h"

#include <gtest/gtest.h>

using kommandoLinje::Fortolk;
using kommandoLinje::Valg;

namespace {

std::optional<Valg> fortolk(const std::vector<std::string>& argumenter, std::string* fejlUd = nullptr)
{
    std::string fejl;
    auto valg = Fortolk(argumenter, fejl);
    if (fejlUd)
        *fejlUd = fejl;
    return valg;
}

} // namespace

TEST(KommandoLinje, ReadsTheThreeCommandsWithTheirConnection)
{
    auto init = fortolk({"--db", "demo.sqlite", "init", "--demo"});
    ASSERT_TRUE(init);
    EXPECT_EQ(init->kommando, Valg::Kommando::init);
    EXPECT_TRUE(init->demo);
    EXPECT_EQ(init->forbindelse, "demo.sqlite");

    auto plans = fortolk({"plans"});
    ASSERT_TRUE(plans);
    EXPECT_EQ(plans->kommando, Valg::Kommando::plans);
    EXPECT_TRUE(plans->forbindelse.empty());

    auto run = fortolk({"run", "Plan2026", "--db", "odbc:kora"});
    ASSERT_TRUE(run);
    EXPECT_EQ(run->kommando, Valg::Kommando::run);
    EXPECT_EQ(run->plan, "Plan2026");
    EXPECT_EQ(run->forbindelse, "odbc:kora");
}

TEST(KommandoLinje, GenerationSettingsDefaultAsTheDialogAndAreRangeChecked)
{
    auto valg = fortolk({"run", "P", "--generate"});
    ASSERT_TRUE(valg);
    EXPECT_EQ(valg->dage, 5);
    EXPECT_EQ(valg->timer, 8);
    EXPECT_EQ(valg->frekvens, 1);
    EXPECT_EQ(valg->styrke, 4);
    EXPECT_FALSE(valg->ja);
    EXPECT_FALSE(valg->skrivbar);

    valg = fortolk({"run", "P", "--auto", "--days", "3", "--hours", "2", "--frequency", "8", "--strength", "6"});
    ASSERT_TRUE(valg);
    EXPECT_EQ(valg->dage, 3);
    EXPECT_EQ(valg->timer, 2);
    EXPECT_EQ(valg->frekvens, 8);
    EXPECT_EQ(valg->styrke, 6);

    std::string fejl;
    EXPECT_FALSE(fortolk({"run", "P", "--generate", "--days", "8"}, &fejl));
    EXPECT_NE(fejl.find("1 til 7"), std::string::npos) << fejl;
    EXPECT_FALSE(fortolk({"run", "P", "--generate", "--hours", "17"}, &fejl));
    EXPECT_NE(fejl.find("1 til 16"), std::string::npos) << fejl;
    EXPECT_TRUE(fortolk({"run", "P", "--generate", "--days", "7", "--hours", "16"}));
    EXPECT_FALSE(fortolk({"run", "P", "--generate", "--hours", "0"}));
    valg = fortolk({"run", "P", "--generate", "--hours", "1"});
    ASSERT_TRUE(valg) << "a plan may have one hour a day";
    EXPECT_EQ(valg->timer, 1);
    EXPECT_FALSE(fortolk({"run", "P", "--frequency", "0"}));
    EXPECT_FALSE(fortolk({"run", "P", "--strength", "7"}));
    EXPECT_FALSE(fortolk({"run", "P", "--strength", "4x"}));
    EXPECT_FALSE(fortolk({"run", "P", "--days"}));
}

TEST(KommandoLinje, StepsAreCollectedWhateverTheirOrder)
{
    auto valg = fortolk(
        {"run",           "P",          "--show",       "l:AB",    "--export", "ud",           "--generate",
         "--save",        "--writable", "--yes",        "--clear", "--print",  "k:Fys 1",      "--pdf",
         "skema.pdf",     "--show",     "h:7.a's",      "--times", "--log",    "--export-csv", "s.csv",
         "--export-html", "web",        "--export-pdf", "bog.pdf"});
    ASSERT_TRUE(valg);
    EXPECT_TRUE(valg->ryd && valg->gem && valg->skrivbar && valg->ja && valg->tider && valg->log);
    EXPECT_EQ(valg->eksportMappe, "ud");
    EXPECT_EQ(valg->pdfBog, "bog.pdf");
    EXPECT_EQ(valg->htmlMappe, "web");
    EXPECT_EQ(valg->csvFil, "s.csv");
    ASSERT_TRUE(valg->udskriv);
    EXPECT_EQ(valg->udskriv->art, SkemaArt::lokale);
    EXPECT_EQ(valg->udskriv->id, "Fys 1");
    EXPECT_EQ(valg->pdf, "skema.pdf");
    ASSERT_EQ(valg->vis.size(), 2u);
    EXPECT_EQ(valg->vis[1].art, SkemaArt::hold);
    EXPECT_EQ(valg->vis[1].id, "7.a's");
}

TEST(KommandoLinje, UsageErrorsAreExplained)
{
    std::string fejl;
    EXPECT_FALSE(fortolk({}, &fejl));
    EXPECT_FALSE(fejl.empty());
    EXPECT_FALSE(fortolk({"run"}));
    EXPECT_FALSE(fortolk({"run", "A", "B"}));
    EXPECT_FALSE(fortolk({"drop"}));
    EXPECT_FALSE(fortolk({"plans", "--verbose"}));
    EXPECT_FALSE(fortolk({"run", "P", "--generate", "--auto"}));
    EXPECT_FALSE(fortolk({"run", "P", "--print", "h:1a"}));
    EXPECT_FALSE(fortolk({"run", "P", "--pdf", "x.pdf"}));
    EXPECT_FALSE(fortolk({"run", "P", "--show", "x:1a"}));
    EXPECT_FALSE(fortolk({"run", "P", "--show", "h:"}));
}

TEST(KommandoLinje, OptionsACommandWouldIgnoreAreRefused)
{
    const std::vector<std::pair<std::vector<std::string>, std::string>> afvist{
        {{"copy-plan", "Plan2026", "Ny", "--export-pdf", "q.pdf", "--save"}, "--export-pdf bruges ikke af copy-plan"},
        {{"import-fet", "s.fet", "--plan", "P", "--export-html", "web"}, "--export-html bruges ikke af import-fet"},
        {{"plans", "--demo"}, "--demo bruges ikke af plans"},
        {{"init", "--lessons"}, "--lessons bruges ikke af init"},
        {{"run", "P", "--plan", "Q"}, "--plan bruges ikke af run"},
        {{"copy-plan", "A", "B", "--times"}, "--times bruges ikke af copy-plan"},
        {{"run", "P", "--force"}, "--force bruges kun med --save"},
        {{"run", "P", "--seconds", "5"}, "--seconds bruges kun med --complete"},
        {{"run", "P", "--spread"}, "--spread bruges kun med --complete eller --unplaced eller --move eller --save"},
        {{"run", "P", "--no-spread", "--spread", "--save"}, "--spread og --no-spread udelukker hinanden"},
        {{"run", "P", "--hours", "7", "--save"}, "--hours bruges kun med --generate eller --auto"},
    };
    for (const auto& [argumenter, grund] : afvist) {
        std::string fejl;
        EXPECT_FALSE(fortolk(argumenter, &fejl)) << grund;
        EXPECT_EQ(fejl, grund);
    }
    for (const std::vector<std::string>& argumenter :
         {std::vector<std::string>{"run", "P", "--save", "--force", "--log"},
          {"run", "P", "--unplaced", "--spread"},
          {"init", "--demo", "--db", "x.sqlite"},
          {"plans", "--log"},
          {"copy-plan", "A", "B", "--lessons"}})
        EXPECT_TRUE(fortolk(argumenter)) << argumenter[0] << " " << argumenter.back();
}

TEST(KommandoLinje, AnOptionIsNeverTakenForAPlanAFileOrAValue)
{
    std::string fejl;
    EXPECT_FALSE(fortolk({"copy-plan", "Plan2026", "--export-csv"}, &fejl));
    EXPECT_FALSE(fortolk({"copy-plan", "Plan2026", "-x"}, &fejl));
    EXPECT_EQ(fejl, "ukendt valg -x");
    EXPECT_FALSE(fortolk({"run", "P", "--export-csv", "--save"}, &fejl));
    EXPECT_EQ(fejl, "--export-csv kræver en værdi");
    EXPECT_FALSE(fortolk({"import-fet", "--plan", "--lessons", "s.fet"}, &fejl));
    EXPECT_EQ(fejl, "--plan kræver en værdi");
    EXPECT_FALSE(fortolk({"run", "-P"}, &fejl));
    EXPECT_EQ(fejl, "ukendt valg -P");
}

TEST(KommandoLinje, TextGridCountsCharactersNotBytes)
{
    std::vector<std::vector<std::string>> celler(8, std::vector<std::string>(5));
    celler[0][0] = "Dansk ÆØ 1.å";
    celler[7][4] = "Fy";
    const std::string tekst = kommandoLinje::SkemaSomTekst(celler);
    std::vector<std::string> linjer;
    size_t start = 0;
    for (size_t slut; (slut = tekst.find('\n', start)) != std::string::npos; start = slut + 1)
        linjer.push_back(tekst.substr(start, slut - start));
    ASSERT_EQ(linjer.size(), 9u);
    EXPECT_NE(linjer[0].find("| Mandag"), std::string::npos);
    EXPECT_EQ(linjer[1].rfind(" 1 | Dansk ÆØ 1.å |", 0), 0u) << linjer[1];
    EXPECT_EQ(linjer[8].rfind(" 8 |", 0), 0u);
    const auto tegn = [](const std::string& s) {
        size_t n = 0;
        for (unsigned char c : s)
            n += (c & 0xC0) != 0x80;
        return n;
    };
    const auto kolonne = [&](const std::string& linje, const std::string& tekst) {
        return tegn(linje.substr(0, linje.find(tekst)));
    };
    EXPECT_EQ(kolonne(linjer[8], "Fy"), kolonne(linjer[0], "Fredag")) << "columns line up, counted in characters";
    EXPECT_EQ(kolonne(linjer[1], "Dansk"), kolonne(linjer[0], "Mandag"));
    EXPECT_EQ(linjer[2].back(), '|') << "no trailing blanks after the last day";
}

TEST(KommandoLinje, CheckTakesOnePlanAndOnlyTheSpreadingSwitch)
{
    auto kontrol = fortolk({"check", "Plan2026", "--no-spread", "--db", "x.sqlite"});
    ASSERT_TRUE(kontrol);
    EXPECT_EQ(kontrol->kommando, Valg::Kommando::check);
    EXPECT_EQ(kontrol->plan, "Plan2026");
    EXPECT_TRUE(kontrol->spredIkke);

    std::string fejl;
    EXPECT_FALSE(fortolk({"check"}, &fejl));
    EXPECT_EQ(fejl, "check kræver netop én plan");
    EXPECT_FALSE(fortolk({"check", "A", "B"}, &fejl));
    EXPECT_EQ(fejl, "check kræver netop én plan");
    EXPECT_FALSE(fortolk({"check", "P", "--generate"}, &fejl));
    EXPECT_EQ(fejl, "--generate bruges ikke af check");
    // run takes the switch its usage shows too.
    EXPECT_TRUE(fortolk({"run", "P", "--complete", "--no-spread"}));
}

TEST(KommandoLinje, ReadsTheCommandsForTheSchoolData)
{
    auto kopi = fortolk({"copy-plan", "Plan2026", "Plan2027", "--lessons"});
    ASSERT_TRUE(kopi);
    EXPECT_EQ(kopi->kommando, Valg::Kommando::copyPlan);
    EXPECT_EQ(kopi->plan, "Plan2026");
    EXPECT_EQ(kopi->tilPlan, "Plan2027");
    EXPECT_TRUE(kopi->medLektioner);

    auto import = fortolk({"import-fet", "skole.fet", "--plan", "P"});
    ASSERT_TRUE(import);
    EXPECT_EQ(import->kommando, Valg::Kommando::importFet);
    EXPECT_EQ(import->fil, "skole.fet");
    EXPECT_EQ(import->plan, "P");

    std::string fejl;
    EXPECT_FALSE(fortolk({"copy-plan", "Plan2026"}, &fejl));
    EXPECT_EQ(fejl, "copy-plan kræver to planer: FRA og TIL");
    EXPECT_FALSE(fortolk({"import-fet", "skole.fet"}, &fejl));
    EXPECT_EQ(fejl, "import-fet kræver én fil og --plan ID");
}

TEST(KommandoLinje, APasswordOnTheCommandLineIsBlankedInPlace)
{
    const auto skjult = [](std::string tekst) {
        const bool fundet = kommandoLinje::SkjulAdgangskode(tekst.data());
        return std::make_pair(fundet, tekst);
    };
    EXPECT_EQ(skjult("postgresql://planer:h%40mmelig@db.skole.dk:5433/kora"),
              std::make_pair(true, std::string("postgresql://planer:**********@db.skole.dk:5433/kora")));
    EXPECT_EQ(skjult("postgres://planer:x@db"), std::make_pair(true, std::string("postgres://planer:*@db")));
    for (const char* uden : {"postgresql://planer@db/kora", "postgresql://db:5432/kora", "/tmp/a:b@c.sqlite",
                             "odbc:kora", "postgresql://planer:@db/kora"})
        EXPECT_EQ(skjult(uden), std::make_pair(false, std::string(uden)));
}
