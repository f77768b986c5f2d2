/*
 * Fills combos with "code - description" entries, finds entries again by their leading characters,
 * and checks typed codes against reference tables. Both the filling and the checks go through one
 * query helper that opens the connection, lends the rows to a callback and closes up again. The
 * code checks differ only in their query, expected length and the two callbacks that clear or fill
 * the description boxes. The entry functions work on the text alone, so they depend on the code
 * standing first in it.
 */
#include "app/shell/ModFunci/Combos.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <functional>

#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "lib/data/ConexionADO.h"
#include "lib/data/clsAcDat.h"

namespace {
QString textOf(const kestro::Value& v) { return v.isNull() ? QString() : v.toText(); }

// Runs one query on the reference database; false when it could not be read
// (the data-access class has reported it).
bool consultaAuxiliar(const QString& sql, const std::vector<kestro::Value>& parametros,
                      const std::function<void(kestro::data::Recordset&)>& lee) {
    // The recordset lives only until lee returns, so the callback must copy what it needs. It is
    // also called when the query gives no row, hence the eof tests in the callbacks.
    clsAcDat& datos = Acceso_Datos();
    Conexion_ADO con(datos, vgsRutaBases + vgsBaseAux);
    if (!con) return false;
    RecordsetPtr rs;
    const bool ok = datos.RsADO(rs, con, sql, parametros);
    if (ok) lee(*rs);
    rs.reset();
    return ok;
}

bool esNumerico(const QString& text) {
    // The pattern alone would accept "", "+" or ".", so a digit is required as well: "1.234,5"
    // passes, "1,2,3" and "12a" do not.
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9.]*,?[0-9]*$"));
    return number.match(text).hasMatch() &&
           text.contains(QRegularExpression(QStringLiteral("[0-9]")));
}

void error(int n, QLineEdit* campo) {
    Muestra_Mensaje(Texto(n), TI_Error);
    campo->setFocus();
}

// The length is exact, not a maximum, and counts characters of any kind.
struct CodeCheck {
    bool numeric;
    int length;
    QString sql;  // the typed code is its one parameter
};

// The shared pattern of the three code checks; show receives the found row.
void validaCodigo(QLineEdit* codigo, const CodeCheck& check, const std::function<void()>& clear,
                  const std::function<void(kestro::data::Recordset&)>& show) {
    const QString c = codigo->text();
    // An empty code is accepted: it clears the descriptions without a message.
    if (c.isEmpty()) {
        clear();
        return;
    }
    // Tested before the length, so with a numeric code of length 3 "12a" gives message 8047 and
    // "12" gives 8046.
    if (check.numeric && !esNumerico(c)) {
        error(8047, codigo);
        return;
    }
    if (c.size() != check.length) {
        clear();
        error(8046, codigo);
        return;
    }
    bool found = false;
    const bool read =
        consultaAuxiliar(check.sql, {kestro::Value(c)}, [&](kestro::data::Recordset& rs) {
            found = !rs.eof();
            if (found) show(rs);
        });
    // An unreadable database is not an unknown code: the descriptions stay and no second message
    // follows the one already reported.
    if (read && !found) {
        clear();
        error(8046, codigo);
    }
}
}  // namespace

void Carga_Combo(QComboBox* pcCombo, const QString& psTabla, const QString& psCodigo,
                 const QString& psDescripcion, const QString& psDescripcion2,
                 const QString& psAnexo, bool pbVacio) {
    QStringList columns;
    if (!psCodigo.isEmpty()) columns << psCodigo + " AS CODIGO";
    if (!psDescripcion.isEmpty()) columns << psDescripcion + " AS DESCRIP";
    if (!psDescripcion2.isEmpty()) columns << psDescripcion2 + " AS DESCRIP2";
    // Names and psAnexo are joined as plain text, so psAnexo must bring its own leading blank, and
    // at least one column name must be given.
    const QString sql = "SELECT " + columns.join(" , ") + " FROM " + psTabla + psAnexo;
    consultaAuxiliar(sql, {}, [&](kestro::data::Recordset& rs) {
        if (rs.eof()) return;
        if (pbVacio) pcCombo->addItem(QString());
        // A column left out of the SELECT has no alias in the recordset, so these flags also
        // decide which values may be read.
        const bool code = !psCodigo.isEmpty(), desc = !psDescripcion.isEmpty(),
                   desc2 = !psDescripcion2.isEmpty();
        for (; !rs.eof(); rs.moveNext()) {
            // The second description is shown only beside both others; a row "01", "Alta" without
            // it becomes "01 - Alta".
            if (code && desc && desc2) {
                pcCombo->addItem(textOf(rs.value("CODIGO")) + " - " + textOf(rs.value("DESCRIP")) +
                                 " - " + textOf(rs.value("DESCRIP2")));
            } else if (code && desc) {
                pcCombo->addItem(textOf(rs.value("CODIGO")) + " - " + textOf(rs.value("DESCRIP")));
            } else if (code) {
                pcCombo->addItem(textOf(rs.value("CODIGO")));
            } else if (desc) {
                pcCombo->addItem(textOf(rs.value("DESCRIP")));
            }
        }
    });
}

QString Codigo_Entrada(const QString& psEntrada, int piAncho) { return psEntrada.left(piAncho); }

QString Codigo_Lista(const QComboBox* pcLista, int piAncho) {
    if (pcLista->currentIndex() < 0) return QString();
    return Codigo_Entrada(pcLista->currentText(), piAncho);
}

int Entrada_Del_Codigo(const QComboBox* pcLista, const QString& psCodigo, int piAncho) {
    if (psCodigo.isEmpty()) return -1;
    // The comparison is exact: with width 2 the entry "7 - Baja" yields "7 ", which the code "7"
    // does not match.
    for (int i = 0; i < pcLista->count(); ++i)
        if (Codigo_Entrada(pcLista->itemText(i), piAncho) == psCodigo) return i;
    return -1;
}

void Selecciona_Codigo(QComboBox* pcLista, const QString& psCodigo, int piAncho) {
    // An index of -1 leaves the combo with no current entry.
    pcLista->setCurrentIndex(Entrada_Del_Codigo(pcLista, psCodigo, piAncho));
}

void Valida_Municipio(QLineEdit* pcCodigo, QLineEdit* pcNombre, QLineEdit* pcProvincia) {
    // The query must select each column that the second callback reads by name.
    validaCodigo(
        pcCodigo,
        {true, 5, "SELECT RNCECMUN, MUTANMUN, MUTAPROV FROM Tabla_Municipios WHERE RNCECMUN=?"},
        [&] {
            pcNombre->clear();
            pcProvincia->clear();
        },
        [&](kestro::data::Recordset& rs) {
            pcNombre->setText(textOf(rs.value("MUTANMUN")));
            pcProvincia->setText(textOf(rs.value("MUTAPROV")));
        });
}

void Valida_CNAE(QLineEdit* pcCodigo, QLineEdit* pcTexto) {
    validaCodigo(
        pcCodigo, {true, 3, "SELECT CNAE93, CNAE93_G, CNAE93_T FROM CNAE93_DG WHERE CNAE93=?"},
        [&] { pcTexto->clear(); },
        [&](kestro::data::Recordset& rs) {
            pcTexto->setText(textOf(rs.value("CNAE93_G")) + " - " + textOf(rs.value("CNAE93_T")));
        });
}

void Valida_CNO(QLineEdit* pcCodigo, QLineEdit* pcTexto) {
    // Not numeric, so letters are allowed and a wrong code can only give message 8046.
    validaCodigo(
        pcCodigo, {false, 2, "SELECT ID_CNO, DESC_G, DESC_T FROM Tabla_CNO WHERE ID_CNO=?"},
        [&] { pcTexto->clear(); },
        [&](kestro::data::Recordset& rs) {
            pcTexto->setText(textOf(rs.value("DESC_G")).toUpper() + " - " +
                             textOf(rs.value("DESC_T")));
        });
}
