#pragma once
// The one gateway between the program and its database files.

#include <QString>
#include <memory>
#include <vector>

#include "lib/data/Coleccion.h"
#include "platform/provider/Connection.h"
#include "platform/provider/Recordset.h"
#include "platform/values/Value.h"

class QPlainTextEdit;
class QWidget;

namespace kestro::data {
class ProviderError;
}

// The product whose name titles the connection failures: the program, or the
// component library built from these same sources.
#ifdef KESTRO_BRENNIC
#define KESTRO_ACDAT_PRODUCT "Brennic"
#else
#define KESTRO_ACDAT_PRODUCT "KESTRO05"
#endif

using kestro::data::ConnectionPtr;
using RecordsetPtr = std::shared_ptr<kestro::data::Recordset>;

class clsAcDat {
  public:
    // productName titles the failure boxes: "KESTRO05" in the program, "Brennic" in the library.
    explicit clsAcDat(QString productName = QStringLiteral(KESTRO_ACDAT_PRODUCT));
    virtual ~clsAcDat();

    // Stores, or replaces, the saved query pcNombre_Consulta with the text
    // psConsulta in the connected database; a table of that name is left alone
    // and makes it fail. Failures are reported titled "Brennic".
    bool Crea_Consulta(const ConnectionPtr& pcConexion, const QString& pcNombre_Consulta,
                       const QString& psConsulta);
    bool Elimina_Consulta(const ConnectionPtr& pcConexion, const QString& pcNombre_Consulta);

    // Reads the first row psConsulta selects into a new record collection, one
    // entry per column with its mandatory flag from OBLIGA (0 when no row) and
    // type code; a query without rows gives every column with an empty text.
    // On failure: reported with an empty title, none returned.
    // Values from outside go to the statement's "?" markers in pvParametros.
    T_RegistroPtr Lee_Registro(const ConnectionPtr& pcConexion, const QString& psTabla,
                               const QString& psConsulta,
                               const std::vector<kestro::Value>& pvParametros = {});
    // Writes the entries into the first row psConsulta selects, or a new row when
    // it selects none: an empty text is written as Null (False in a yes/no
    // column). A query over a join writes only the columns of psTabla. All or
    // nothing: on failure reported with an empty title, nothing written, false.
    // Values from outside go to the statement's "?" markers in pvParametros.
    bool Escribe_Registro(const ConnectionPtr& pcConexion, const QString& psTabla,
                          const QString& psConsulta, const T_RegistroPtr& psColeccion,
                          const std::vector<kestro::Value>& pvParametros = {});

    // Shows the collection in the controls of plForm whose "Tag" property names
    // a column (without regard to case): line edits by text, check boxes checked
    // when the value is true, combo boxes by list position, option buttons
    // selected when true. Controls are visited in the form's order (the widget
    // tree depth first, children in creation order). A failure stops at that
    // control; the program reports its description and gives false, the
    // library lets it reach the caller.
    bool Carga_Datos_Formulario(QWidget* plForm, const T_RegistroPtr& psColeccion);
    // Gathers the tagged controls back into their entries: the value, the flag
    // as true/false and the type code as decimal text. Traps nothing.
    bool Guarda_Datos_Formulario(QWidget* plForm, const T_RegistroPtr& psColeccion);

    // Opens psBase with the workgroup file of its own folder and the password,
    // if any. On failure: reported, pcConADO emptied, false.
    bool ConectaADO(ConnectionPtr& pcConADO, const QString& psBase,
                    const QString& psContrasena = QString());
    // Closes and empties the connection; reported and false when there is none.
    bool DesConectaADO(ConnectionPtr& pcConADO);
    // Opens psSql on the connection: a query gives rows, an action statement
    // runs and leaves none. On failure: reported, pcRs not open, false.
    bool RsADO(RecordsetPtr& pcRs, const ConnectionPtr& pcConADO, const QString& psSql);
    // The same with values bound to the statement's "?" markers.
    bool RsADO(RecordsetPtr& pcRs, const ConnectionPtr& pcConADO, const QString& psSql,
               const std::vector<kestro::Value>& parameters);

    const QString& productName() const { return productName_; }

    // A multi-line box's text as Guarda_Datos_Formulario stores it: its lines
    // apart as CR LF.
    static QString Texto_Multilinea(const QPlainTextEdit* pcMemo);

    // The connection string the class builds for a database path.
    static QString CadenaConexion(const QString& psBase, const QString& psContrasena);
    static QString Obtiene_Nombre_Fichero(const QString& path);
    static QString Obtiene_Carpeta(const QString& path);

    // The standard system message box: "number - description", critical, OK;
    // for failures a caller meets outside the class's own operations.
    // A class that runs unattended reports elsewhere (the entity-data library logs).
    virtual void ReportaError(long number, const QString& description, const QString& title) const;
    void ReportaError(const kestro::data::ProviderError& error) const;

  private:
    void CargaControl(QWidget* control, const T_Campo& campo);

    QString productName_;
    RecordsetPtr vlcTabla_;  // the record last read or written
};
