#pragma once

#include <QStringList>

#include <memory>
#include <string>

class QSqlQuery;
struct Forbindelsesvalg;

// The data module: the one connection (alias "kora", database "koraDB") and
// the one query that every SqlKlasse in database mode shares. The connection
// is opened on first use.
class TSqlModul {
public:
    static TSqlModul& Instans();

    // "sqlite:PATH" (a bare path means the same), "postgresql://USER:PASSWORD@HOST:PORT/DATABASE"
    // or "odbc:DSN" (a data source name, optionally with attributes: "kora;Database=x"). Only
    // remembers the choice; false with a message when the text does not parse.
    bool VaelgForbindelse(const std::string& forbindelse, std::string& fejl);
    // The choice of the settings file, created with defaults when missing.
    void BrugIndstillinger();
    std::string Beskrivelse() const;
    const Forbindelsesvalg& Valg() const;

    // Closes the connection and refuses every later one with this reason until
    // another database is chosen.
    void Afvis(const std::string& grund);
    // Opens the connection (nothing happens when it is open); false with the engine's text.
    bool Forbind(std::string& fejl);
    // True when every table of the schema exists; throws DatabaseFejl when
    // the database cannot be reached.
    bool HarTabeller();
    bool HarTabel(const std::string& tabel);
    // The engine's type of text columns, as the schema uses it.
    std::string Teksttype();
    // Creates the schema, and with medDemo the demo school, in one transaction.
    // Throws DatabaseFejl when any of the tables exists already or a statement fails.
    void OpretDatabase(bool medDemo);
    void Luk();

    // Runs one call that waits on the server. A wait past the limit (see
    // Svarvagt) closes the connection and throws DatabaseFejl.
    template <typename Kald>
    auto Vent(Kald&& kald)
    {
        BegyndVent();
        auto svar = kald();
        SlutVent();
        return svar;
    }

    // For SqlKlasse: the shared query, connecting first; throws DatabaseFejl
    // when the database cannot be reached.
    QSqlQuery& Query();
    void StartTransaktion();
    void Commit();
    // Does nothing when no transaction is open; errors leaving the layer call it first.
    void Rollback();

    ~TSqlModul();
    TSqlModul(const TSqlModul&) = delete;
    TSqlModul& operator=(const TSqlModul&) = delete;

private:
    TSqlModul();
    QStringList Tabeller();
    void BegyndVent();
    void SlutVent();
    // True when the wait ran out; the connection is cut then, but not yet closed.
    bool Udloebet();
    struct Data;
    std::unique_ptr<Data> d_;
};
