/*
 * Writes one computed value to its database row and then to the matching entry of a record in
 * memory. The field code is looked up in kCampos, which says the table, the kind of value and how
 * the row is keyed. Condiciones builds the WHERE clause from the program's current-record globals
 * and, for two kinds of key, from a hidden box on an open screen. The SQL text and its values are
 * built side by side and matched by position, so their order must agree. An unknown code or a
 * connection that does not open ends the work before either copy is touched.
 */
#include "app/shell/ModFunci/Campos.h"

#include <QLineEdit>
#include <QWidget>

#include "app/shell/ModFunci/ConexionRutina.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModFunci/Numeros.h"
#include "app/shell/ModFunci/Pantallas.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "platform/ui/ModalSeam.h"
#include "platform/ui/ProgramTitle.h"

using kestro::Value;

namespace {

constexpr int kSinIdentificador = 8304;

// Selects which argument of Actualiza_Campo is used. Importe is apart from the other kinds because
// its column and its record entry receive different forms of the value.
enum class Clase { Booleano, Entero, Importe, Texto };
// Which key the row is found by.
enum class Clave { Accion, Subaccion, Seminario, Factura, Proyecto, Participante };

// The code doubles as the column name in the UPDATE and as the entry name in the record, so it
// must match both.
struct Campo {
    const char* codigo;
    const char* tabla;
    const char* prefijo;  // of the key columns of the training tables
    Clase clase;
    Clave clave;
};

// Table and column names go into the SQL as text from here, while the values are bound. The prefix
// is empty where Condiciones spells out the key columns in full. Codes are kept in upper case
// because Actualiza_Coleccion compares them with upper-cased entry names.
constexpr Campo kCampos[] = {
    {"0901PARE", "TBBS0901", "0901", Clase::Entero, Clave::Accion},
    {"0904PARE", "TBBS0904", "0904", Clase::Entero, Clave::Accion},
    {"1301PARE", "TBBS1301", "1301", Clase::Entero, Clave::Subaccion},
    {"1302PARE", "TBBS1302", "1302", Clase::Entero, Clave::Subaccion},
    {"1301OK", "TBBS1301", "1301", Clase::Booleano, Clave::Subaccion},
    {"1302OK", "TBBS1302", "1302", Clase::Booleano, Clave::Subaccion},
    {"1201OK", "TBBS1201", "1201", Clase::Booleano, Clave::Seminario},
    {"1201PONE", "TBBS1201", "1201", Clase::Entero, Clave::Seminario},
    {"1201ASIS", "TBBS1201", "1201", Clase::Entero, Clave::Seminario},
    {"1201NOAS", "TBBS1201", "1201", Clase::Texto, Clave::Seminario},
    {"GA81OK", "TBBS81GA", "GA81", Clase::Booleano, Clave::Factura},
    {"BSLA_OKIN", "TBBSILPR_J", "", Clase::Booleano, Clave::Proyecto},
    {"BSLA_INGENT", "TBBSILPR_J", "", Clase::Importe, Clave::Proyecto},
    {"BSLA_IJUS", "TBBSILPR_J", "", Clase::Importe, Clave::Proyecto},
    {"BSLA_OKDG", "TBBSILPR_J", "", Clase::Booleano, Clave::Proyecto},
    {"BSLATEMP", "TBBSILPR_J", "", Clase::Entero, Clave::Proyecto},
    {"BSLANEMP", "TBBSILPR_J", "", Clase::Entero, Clave::Proyecto},
    {"BSLANHOM", "TBBSILPR_J", "", Clase::Entero, Clave::Proyecto},
    {"BSLANMUJ", "TBBSILPR_J", "", Clase::Entero, Clave::Proyecto},
    {"BSPAHORE", "TBBSPARTR", "", Clase::Entero, Clave::Participante},
    {"BSPA92DPHP", "TBBSPARTR", "", Clase::Entero, Clave::Participante},
};

// The match is exact, case included. The pointer refers to the constant table, so it stays valid
// and is not to be freed.
const Campo* Busca_Campo(const QString& psCodigo) {
    for (const auto& c : kCampos)
        if (psCodigo == QLatin1String(c.codigo)) return &c;
    return nullptr;
}

// The identifier an open screen holds in a hidden key box, as a number;
// false when the screen is not loaded or the box holds no whole number.
bool Identificador_Pantalla(const char* psFormulario, const char* psCaja, long* plId) {
    Registro_Formularios* registro = Registro_Actual();
    QWidget* formulario = registro ? registro->Cargado(QLatin1String(psFormulario)) : nullptr;
    auto* caja = formulario ? formulario->findChild<QLineEdit*>(QLatin1String(psCaja)) : nullptr;
    if (!caja) return false;
    const QString texto = caja->text().trimmed();
    // The digit test refuses signs that toLong would accept, such as "-5". An empty box passes
    // this loop but fails the conversion below, so it gives false as well.
    for (QChar c : texto)
        if (!c.isDigit()) return false;
    bool ok = false;
    *plId = texto.toLong(&ok);
    return ok;
}

// Conditions and values grow together, one "?" for each value. Anything bound ahead of the WHERE
// clause must be in valores before the first call to Anade.
struct Sentencia {
    QString condiciones;
    rutinas::Parametros valores;
    void Anade(const QString& tabla, const QString& columna, const Value& valor) {
        // The first condition opens with WHERE and later ones with AND: columns A and B of table T
        // give " WHERE [T].[A]=? AND [T].[B]=?".
        condiciones += (condiciones.isEmpty() ? " WHERE " : " AND ") +
                       QStringLiteral("[%1].[%2]=?").arg(tabla, columna);
        valores.push_back(valor);
    }
};

// The key conditions of the code's row; false when a hidden key box holds no number.
bool Condiciones(const Campo& c, Sentencia& s) {
    const QString t = QLatin1String(c.tabla);
    const QString p = QLatin1String(c.prefijo);
    // These two keys have column names of their own and return at once; the other kinds go on to
    // the four shared prefixed columns and the second switch.
    switch (c.clave) {
        case Clave::Proyecto:
            s.Anade(t, "BSLA_NIF", Value(vgsEntNIF));
            s.Anade(t, "BSLA_DISCRIMI", Value(vgsEntDiscri));
            s.Anade(t, "BSLA_SUBTIPO", Value(vgsAccSubtipo));
            s.Anade(t, "BSLA_IDPRO", Value(vgiAccId));
            return true;
        case Clave::Participante:
            s.Anade(t, "BSPANIFP", Value(vgsEntNIF));
            s.Anade(t, "BSPADISP", Value(vgsEntDiscri));
            s.Anade(t, "BSPASUB", Value(vgsAccSubtipo));
            s.Anade(t, "BSPANEXP", Value(vgiAccExpediente));
            s.Anade(t, "BSPAIDAC", Value(vgiAccId));
            s.Anade(t, "BSPAIDSA", Value(vgiSubId));
            s.Anade(t, "BSPADNI", Value(vgsParDNI));
            return true;
        default:
            break;
    }
    s.Anade(t, p + "NIF", Value(vgsEntNIF));
    s.Anade(t, p + "DISC", Value(vgsEntDiscri));
    s.Anade(t, p + "NEXP", Value(vgiAccExpediente));
    s.Anade(t, p + "IDAC", Value(vgiAccId));
    long id = 0;
    switch (c.clave) {
        case Clave::Subaccion:
            s.Anade(t, p + "IDPR", Value(vgiSubId));
            return true;
        case Clave::Seminario:
            // On failure s already holds the four shared conditions, which would match more than
            // the one row, so the caller must not run the statement after a false.
            if (!Identificador_Pantalla("FrmSemin", "txtIDSJ", &id)) return false;
            s.Anade(t, "1201IDSJ", Value(int32_t(id)));
            return true;
        case Clave::Factura:
            if (!Identificador_Pantalla("frmTRFA", "txtIDGA", &id)) return false;
            s.Anade(t, "GA81IDGA", Value(int32_t(id)));
            return true;
        default:
            // Clave::Accion ends here: the four shared columns are its whole key.
            return true;
    }
}

QString Sin_Identificador(const QString& psCodigo) {
    return Texto(kSinIdentificador).arg(psCodigo);
}

// Null and empty are false. A value that does not convert is true only if its text is "True" in
// any case.
bool Como_Booleano(const Value& v) {
    try {
        return !v.isNull() && !v.isEmpty() && v.toBoolean();
    } catch (const kestro::ValueError&) {
        return v.toText().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    }
}

// Text that is not a number is kept as it stands, so an unusual type code is not lost when the
// entry is rebuilt.
QString Como_Texto_Numero(const Value& v) {
    try {
        return QString::number(v.toLong());
    } catch (const kestro::ValueError&) {
        return v.toText();
    }
}

// Replaces the first entry of that name and stops; with no such entry the record stays as it was.
void Actualiza_Coleccion(T_Registro& pcRegistro, const QString& psCodigo, const Value& pvValor) {
    for (T_Campo& campo : pcRegistro.Campos()) {
        if (campo.Count() < 1 || campo.Nombre().toUpper() != psCodigo) continue;
        // The entry is rebuilt whole, so its mandatory flag and type code are carried over first;
        // where a short entry lacks them, it gets false and an empty text.
        const Value obliga = campo.Count() >= 3 ? campo.Item(3) : Value(false);
        const Value tipo = campo.Count() >= 4 ? campo.Item(4) : Value(QString());
        campo = T_Campo(campo.Nombre(), pvValor, Value(Como_Booleano(obliga)),
                        Value(Como_Texto_Numero(tipo)));
        return;
    }
}

}  // namespace

void Actualiza_Campo(const T_RegistroPtr& pcRegistro, const QString& psCodigoCampo, bool pbValor,
                     int16_t piValor, const QString& psValor, double pdValor) {
    const Campo* c = Busca_Campo(psCodigoCampo);
    if (!c) {
        kestro::ui::systemMessageBox(QStringLiteral("FALTA"), kestro::ui::SysIcon::None,
                                     kestro::ui::SysButtons::Ok, kestro::ui::programTitle());
        return;
    }
    rutinas::Conexion_Rutina con(vgsBasePrograma);
    if (!con.Abierta()) return;

    Value almacenado;  // what the column gets
    Value mostrado;    // what the collection gets
    switch (c->clase) {
        case Clase::Booleano:
            almacenado = mostrado = Value(pbValor);
            break;
        case Clase::Entero:
            almacenado = mostrado = Value(piValor);
            break;
        case Clase::Importe:
            // The column takes the plain number, while the record takes the formatted text that a
            // number field displays.
            almacenado = Value(pdValor);
            mostrado = Value(Formatea_Numero(Texto_Calculo(pdValor)));
            break;
        case Clase::Texto:
            almacenado = mostrado = Value(psValor);
            break;
    }

    Sentencia s;
    // The new value goes in first because the "?" of SET comes before those of WHERE. For 1301PARE
    // with 3, valores holds 3, then the NIF, DISC, NEXP, IDAC and IDPR keys: six values for six
    // marks.
    s.valores.push_back(almacenado);
    const QString tabla = QLatin1String(c->tabla);
    if (Condiciones(*c, s))
        con.Ejecuta(
            QStringLiteral("UPDATE %1 SET [%1].[%2]=?").arg(tabla, psCodigoCampo) + s.condiciones,
            s.valores);
    else
        Muestra_Mensaje(Sin_Identificador(psCodigoCampo), TI_Exclamacion);

    // This runs after either branch above, so the record shows the new value even when a missing
    // identifier kept the UPDATE from being run.
    if (pcRegistro) Actualiza_Coleccion(*pcRegistro, psCodigoCampo, mostrado);
}
