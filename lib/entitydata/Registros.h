/*
 * Carries rows between clsDG05 and its callers as plain values with no link to the database. A
 * fresh record has empty texts, zero numbers and false flags, which is the state the Limpia
 * methods of clsDG05 restore. Clients share these layouts with the built library, so adding,
 * removing or reordering a field means rebuilding both sides.
 */
#pragma once
// The records and the enumeration the library publishes: each field has the
// name of the column it holds.

#include <QString>
#include <cstdint>

// Result of Existe_Entidad.
enum class Cod_Retorno : std::int32_t {
    // Existe is zero, so a caller that casts the result to a yes/no value gets false for an entity
    // that exists.
    Existe = 0,
    NoExiste = 1,
    Error = 2,
};

// A row of TBBSDAGE; also carries a register copy of TBBSREEF.
struct T_clsDG {
    QString DAGEFJ;
    QString DAGEFJE;
    QString DAGENIF;
    QString DAGEDISCRI;
    QString DAGEDISMC;
    // Also receives REEFNEXP when the record is read from the register copy.
    std::int32_t DAGENREF = 0;
    QString DAGERAZSOCIAL;
    QString DAGEDEPARTAMENTO;
    QString DAGEDOMSOCIAL;
    QString DAGEMUNSOCIAL;
    QString DAGECPOSSOCIAL;
    QString DAGEWEBSOCIAL;
    QString DAGEEMAILSOCIAL;
    QString DAGETFNOSOCIAL;
    QString DAGETFNOSOCIAL2;
    QString DAGEFAXSOCIAL;
    QString DAGEDOMFISCAL;
    QString DAGEMUNFISCAL;
    QString DAGECPOSFISCAL;
    QString DAGEEMAILFISCAL;
    QString DAGETFNOFISCAL;
    QString DAGETFNOFISCAL2;
    QString DAGEFAXFISCAL;
    // A null column reads as false. TBBSREEF has no counterpart, so reading the register copy
    // keeps the value already here.
    bool DAGEDATOSCOR = false;

    // Compares every field, so a field added above joins the comparison by itself.
    bool operator==(const T_clsDG&) const = default;
};

// A row of TBBSPECO; also carries a register copy of TBBSRFPC.
struct T_clsPC {
    // The letters after PECO are shared with TBBSRFPC: PECODNI here is RFPCDNI there.
    QString PECOFJ;
    QString PECONIF;
    QString PECODISCRI;
    QString PECODNI;
    QString PECOLETRA;
    QString PECONOMBRE;
    QString PECODOM;
    QString PECOMUN;
    QString PECOCPOS;
    QString PECOEMAIL;
    QString PECOTFNO;
    QString PECOTFNO2;
    QString PECOFAX;
};

struct T_clsREPR {
    QString REPRFJ;
    QString REPRNIF;
    QString REPRDISCRI;
    QString REPRDNI;
    QString REPRLETRA;
    QString REPRNOMBRE;
    QString REPRTIRE;
};

struct T_clsCNAE {
    QString CNAEFJ;
    QString CNAENIF;
    QString CNAEDISCRI;
    QString CNAECOD;
    QString CNAEDESC;
    bool CNAEREEF = false;
};

struct T_clsCUBA {
    QString CUBAFJ;
    QString CUBANIF;
    QString CUBADISCRI;
    std::int32_t CUBANCU = 0;
    QString CUBACEF;
    QString CUBACS;
    QString CUBADIGC;
    QString CUBANCB;
    bool CUBACGAS = false;
    bool CUBAACT = false;
};

struct T_clsDO {
    QString DOCUFJ;
    QString DOCUNIF;
    QString DOCUDISCRI;
    QString DOCUCODDOC;
    bool DOCUENTREGADO = false;
};

struct T_clsREEF {
    std::int16_t REEFNEXP = 0;
    QString REEFFJ;
    QString REEFFJE;
    QString REEFNIF;
    QString REEFDISCRI;
    QString REEFRAZSOCIAL;
    QString REEFDEPARTAMENTO;
    QString REEFDOMSOCIAL;
    QString REEFMUNSOCIAL;
    QString REEFCPOSSOCIAL;
    QString REEFWEBSOCIAL;
    QString REEFEMAILSOCIAL;
    QString REEFTFNOSOCIAL;
    QString REEFTFNOSOCIAL2;
    QString REEFFAXSOCIAL;
    QString REEFDOMFISCAL;
    QString REEFMUNFISCAL;
    QString REEFCPOSFISCAL;
    QString REEFWEBFISCAL;
    QString REEFEMAILFISCAL;
    QString REEFTFNOFISCAL;
    QString REEFTFNOFISCAL2;
    QString REEFFAXFISCAL;
};
