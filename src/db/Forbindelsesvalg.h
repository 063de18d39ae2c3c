#pragma once

#include <string>

// Which database the data module connects to, and the settings file that
// holds the choice.
//
// The settings file (XDG_CONFIG_HOME or ~/.config, then Brikken++/forbindelse.ini)
// holds one "key=value" per line; lines starting with '#' are comments.
//   type        sqlite | postgresql | odbc
//   sti         sqlite: the database file; empty means koraDB.sqlite in the
//               user's data folder (XDG_DATA_HOME or ~/.local/share, then Brikken++)
//   vaert, port, database, bruger, adgangskode   postgresql (bruger and
//               adgangskode also serve odbc)
//   dsn         odbc: the data source name, optionally followed by attributes
//               ("kora;Database=other"), or a connection text naming DRIVER=
// The file is created with defaults and owner-only permissions when missing,
// because it may carry a password.
struct Forbindelsesvalg {
    enum class Type { SQLite, PostgreSQL, ODBC };

    Type type = Type::SQLite;
    std::string sti;
    std::string vaert = "localhost";
    int port = 5432;
    std::string database = "koraDB";
    std::string bruger;
    std::string adgangskode;
    std::string dsn = "kora";

    // "sqlite:PATH" (or a bare path), "postgresql://USER:PASSWORD@HOST:PORT/DATABASE"
    // or "odbc:DSN". False with a Danish message (never echoing the password).
    static bool Fortolk(const std::string& tekst, Forbindelsesvalg& valg, std::string& fejl);

    // Reads the settings file, creating it with defaults when it is missing.
    static bool LaesIndstillinger(const std::string& fil, Forbindelsesvalg& valg, std::string& fejl);
    static std::string IndstillingsFil();
    static std::string StandardDatabaseFil();

    // Human-readable, without the password.
    std::string Beskrivelse() const;
};
