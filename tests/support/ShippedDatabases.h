#pragma once
// The shipped databases, built from the same SQL files as the program's Bases/.

#include <QString>

namespace kestro::test {

class TempProgramFolder;

// Builds every shipped database (and System.mdw) into the folder's Bases/.
void buildShippedDatabases(TempProgramFolder& folder);

// Builds the shipped databases and, from them, the empty send databases into
// the folder's Envio/ (the program's UBICA).
void buildSendDatabases(TempProgramFolder& folder);

// Builds every shipped database with the rows of the sample training folder
// (data/sample) added, as the build lays them out in build/ejemplo/Bases.
void buildSampleDatabases(TempProgramFolder& folder);

// The file name a configuration key (BASDG, BASLA, BASTR, BASAUX) gives.
QString shippedFileName(const QString& key);

// The folder of the SQL files.
QString schemaFolder();

}  // namespace kestro::test
