#pragma once

#include "store/SkemaArt.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

// The command-line program: the whole job without windows, for scripts and
// for planners at a terminal.
//   brikken-cli [--db CONNECTION] init [--demo]
//   brikken-cli [--db CONNECTION] plans
//   brikken-cli [--db CONNECTION] run PLAN [steps...]
//   brikken-cli [--db CONNECTION] check PLAN [--no-spread]
//   brikken-cli [--db CONNECTION] copy-plan FROM TO [--lessons]
//   brikken-cli [--db CONNECTION] import-fet FILE --plan ID
namespace kommandoLinje {

struct SkemaValg {
    SkemaArt art = SkemaArt::hold;
    std::string id;
};

// --move KIND:ID:DAY,HOUR:DAY,HOUR, days and hours from 1 as the views show them.
struct FlytValg {
    SkemaValg skema;
    int fraDag = 1;
    int fraTime = 1;
    int tilDag = 1;
    int tilTime = 1;
};

struct Valg {
    enum class Kommando { init, plans, run, check, copyPlan, importFet };
    Kommando kommando = Kommando::plans;
    std::string forbindelse; // empty: the data module's configured connection
    bool demo = false;
    std::string plan;
    std::string tilPlan; // copy-plan: the new plan
    bool medLektioner = false;
    std::string fil; // import-fet: the file read
    bool ryd = false;
    bool generer = false;
    bool autoGenerer = false;
    // The widest week; a run is cut to the plan's own days and hours, so
    // untouched these mean "the plan's own".
    int dage = 5;
    int timer = 8;
    int frekvens = 1;
    int styrke = 4;
    bool ja = false;
    bool skrivbar = false;
    bool gem = false;
    bool tving = false; // --force: overwrite another planner's save
    std::optional<std::string> eksportMappe;
    std::optional<std::string> pdfBog;
    std::optional<std::string> htmlMappe;
    std::optional<std::string> csvFil;
    std::optional<SkemaValg> udskriv;
    std::string pdf;
    std::vector<SkemaValg> vis;
    std::vector<FlytValg> flyt;
    bool log = false;
    bool tider = false;
    bool fuldfoer = false;
    int sekunder = 60; // a safety stop: the step budget ends the completion first
    bool manglende = false;
    // The plan's spreading rule for this run (and stored with --save); without either the plan's own.
    bool spred = false;
    bool spredIkke = false;
    bool regler = false; // --rules: the plan's own rules, kept or broken, after the other steps
};

// Printing and the PDF book draw with Qt's GUI side.
inline bool TegnerSider(const Valg& valg) { return valg.udskriv || valg.pdfBog; }

inline constexpr int afslutOK = 0;
inline constexpr int afslutTrinFejlede = 1;
inline constexpr int afslutBrugsfejl = 2;
// --complete ran, every step succeeded, and hours are still unplaced.
inline constexpr int afslutTimerMangler = 3;

std::string Brug();

// Reads the arguments (without the program name); on a usage error returns
// nothing and explains why in `fejl`.
std::optional<Valg> Fortolk(const std::vector<std::string>& argumenter, std::string& fejl);

// Overwrites the password of a "postgresql://USER:PASSWORD@..." argument in
// place, so that the process list stops showing it; true when there was one.
bool SkjulAdgangskode(char* argument);
inline const std::string adgangskodeAdvarsel =
    "advarsel: adgangskoden på kommandolinjen kan ses af andre brugere på maskinen; skriv den hellere i "
    "indstillingsfilen, i PGPASSWORD eller i ~/.pgpass";

// Runs the command; returns the exit status.
int Koer(const Valg& valg, std::ostream& ud, std::ostream& fejl);

// A timetable as a text grid, days across and hours down, with the cell
// texts of the timetable view.
std::string SkemaSomTekst(const std::vector<std::vector<std::string>>& celler);

} // namespace kommandoLinje
