/*
 * Constructing the fixture fills three databases with a few fixed rows, then copies each .rpt
 * definition found in the source tree, so a test starts with data and reports in place. The rows
 * and selection() are written as a pair: the filter matches some rows and leaves others out by
 * design. Changing a key on one side means changing the other, along with any totals expected from
 * them.
 */
#pragma once
// A program folder with the three databases the insertion programme's summaries
// read and the report definitions copied into RPT/.

#include <QDir>
#include <QFile>
#include <QString>

#include "tests/support/TempProgramFolder.h"

namespace kestro::test {

struct ReportFixture {
    TempProgramFolder folder;
    QString general, reference, insertion;

    // Two projects of the entity are selected, a third is not.
    static QString selection() {
        // The parentheses around the OR matter: AND binds tighter, so without them the first
        // alternative would skip the NIF test and admit A11111111's row, which is also IL, 101, 1.
        return "(({TBBSACCI.SUBTIPO}='IL' AND {TBBSACCI.NUMEXP}=101 AND {TBBSACCI.IDACCION}=1)"
               " OR ({TBBSACCI.SUBTIPO}='IL' AND {TBBSACCI.NUMEXP}=102 AND "
               "{TBBSACCI.IDACCION}=2)) AND {TBBSACCI.NIF}='B12345678' AND {TBBSACCI.DISCRI}='0'";
    }

    ReportFixture() {
        // Selected rows give BSGAST 10000 + 10000 = 20000 and BSJUS 1499.5 - 500.5 = 999; letting
        // in the EM row would make BSGAST 20999.
        general = folder.createDatabase(
            "KESTRO05DG.mdb",
            {"CREATE TABLE TBBSACCI (NIF VARCHAR(9), DISCRI VARCHAR(1), SUBTIPO VARCHAR(2), "
             "IDACCION INTEGER, DEPAR VARCHAR(50), NOMBRE VARCHAR(200), NUMEXP INTEGER, "
             "FECGEN VARCHAR(19), BSGAST DOUBLE, BSJUS DOUBLE)",
             "INSERT INTO TBBSACCI VALUES ('B12345678','0','IL',1,'Empleo',"
             "'Taller de empleo O''Donnell',101,'2005-03-15 10:20:00',10000,1499.5)",
             "INSERT INTO TBBSACCI VALUES ('B12345678','0','IL',2,'Empleo',"
             "'Inserción de jóvenes',102,'2005-03-15 10:20:00',10000,-500.5)",
             "INSERT INTO TBBSACCI VALUES ('B12345678','0','EM',3,'Empleo',"
             "'Proyecto no elegido',103,NULL,999,0)",
             "INSERT INTO TBBSACCI VALUES ('A11111111','0','IL',1,'Empleo',"
             "'Proyecto de otra entidad',101,NULL,777,0)"});
        reference = folder.createDatabase(
            "KESTRO05AUX.mdb",
            {"CREATE TABLE Tipos_Ayudas (TA_CODAYUDA VARCHAR(2), TA_DESAYUDA VARCHAR(100), "
             "TA_DESAYUDA_EUS VARCHAR(100))",
             "INSERT INTO Tipos_Ayudas VALUES ('IL','Itinerarios de inserción',"
             "'Gizarteratze ibilbideak')",
             "INSERT INTO Tipos_Ayudas VALUES ('EM','Empleo','Enplegua')"});
        const QString key =
            "BSLA_NIF VARCHAR(9), BSLA_DISCRIMI VARCHAR(1), BSLA_SUBTIPO VARCHAR(2), "
            "BSLA_IDPRO INTEGER";
        // Both tables repeat the IDACCION values 1 and 2 in BSLA_IDPRO, one row per selected
        // project, so BSLA_TOTAL_F adds up to 13000.
        insertion = folder.createDatabase(
            "KESTRO05LA.mdb",
            {"CREATE TABLE TBBSILPR_J (" + key +
                 ", BSLA_IMPPRE DOUBLE, BSLA_INGENT DOUBLE, BSLA_INGPRO_J DOUBLE, BSLA_IJUS "
                 "DOUBLE)",
             "CREATE TABLE TBBSILPR_G (" + key + ", BSLA_TOTAL_F DOUBLE)",
             "INSERT INTO TBBSILPR_J VALUES ('B12345678','0','IL',1,10000,2500.5,1000,0)",
             "INSERT INTO TBBSILPR_J VALUES ('B12345678','0','IL',2,10000,2000.5,500,0)",
             "INSERT INTO TBBSILPR_G VALUES ('B12345678','0','IL',1,5000)",
             "INSERT INTO TBBSILPR_G VALUES ('B12345678','0','IL',2,8000)"});
        const QDir source(QStringLiteral(KESTRO_SOURCE_DIR "/data/reports"));
        // QFile::copy creates no directories, so RPT/ must exist by now.
        for (const QString& name : source.entryList({"*.rpt"}, QDir::Files))
            QFile::copy(source.filePath(name), folder.file("RPT/" + name));
    }

    // The name needs its .rpt extension, as copies keep their source names.
    QString report(const QString& name) const { return folder.file("RPT/" + name); }
};

}  // namespace kestro::test
