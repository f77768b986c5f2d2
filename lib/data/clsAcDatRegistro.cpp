// Reading one record into a record collection and writing it back.

#include "lib/data/clsAcDat.h"
#include "platform/provider/ErrorTexts.h"
#include "platform/provider/ProviderError.h"
#include "platform/provider/QuotedNames.h"
#include "platform/provider/TypeCodes.h"

using kestro::Value;
using kestro::ValueError;
using kestro::ValueType;
using kestro::data::bracketedName;
using kestro::data::Connection;
using kestro::data::ProviderError;
using kestro::data::Recordset;
namespace errors = kestro::data::errors;
namespace types = kestro::data::types;

namespace {

[[noreturn]] void sinColeccion() {
    throw ProviderError(kestro::data::errors::ObjectNotSet,
                        kestro::data::errortexts::runtime(91, {}));
}

// What an entry's value becomes in a column: an empty text is no value at all,
// which a yes/no column cannot hold, so it takes False there.
Value valorParaColumna(const Value& valor, int tipo) {
    if (valor.type() == ValueType::Text && valor.toText().isEmpty())
        return tipo == types::Boolean ? Value(false) : Value::null();
    return valor;
}

// Where each column of a query comes from: its base table and column, or
// nothing for an expression.
std::vector<kestro::data::ColumnOrigin> origenes(Connection& conexion, const QString& consulta,
                                                 const std::vector<Value>& parametros) {
    kestro::data::Statement st = conexion.prepare(consulta, parametros);
    std::vector<kestro::data::ColumnOrigin> result;
    for (int c = 0; c < st.columnCount(); ++c) result.push_back(st.columnOrigin(c));
    return result;
}

[[noreturn]] void noActualizable() {
    throw ProviderError(errors::NotEditable, kestro::data::errortexts::notUpdatable());
}

// Writes the entries into one recordset of one table. Entries are checked
// against the query's columns (error 3265); destino maps a query column to the
// table column it is written to, an empty name for a column of another table.
void escribe(const Recordset& consulta, Recordset& tabla, const T_Registro& coleccion,
             const std::vector<QString>& destino) {
    if (consulta.bof() && consulta.eof()) tabla.addNew();
    for (const T_Campo& campo : coleccion.Campos()) {
        const int c = consulta.fieldIndex(campo.Nombre());
        const Value& valor = campo.Item(2);
        const QString& columna = destino[size_t(c)];
        if (columna.isEmpty()) continue;
        const int i = tabla.fieldIndex(columna);
        tabla.setValue(i, valorParaColumna(valor, tabla.field(i).type));
    }
    tabla.update();
}

// A query over a join reads figures of other tables (a project's granted
// amounts beside its justification): only the named table is written, its row
// found again by its primary key as the query read it.
std::shared_ptr<Recordset> filaDeLaTabla(const ConnectionPtr& conexion, const Recordset& consulta,
                                         const QString& psConsulta,
                                         const std::vector<Value>& parametros,
                                         const QString& psTabla, std::vector<QString>* destino) {
    const std::vector<kestro::data::ColumnOrigin> origen =
        origenes(*conexion, psConsulta, parametros);
    QString esquema;
    QString tabla;
    for (size_t c = 0; c < origen.size(); ++c) {
        const bool propia = !origen[c].column.isEmpty() &&
                            origen[c].table.compare(psTabla, Qt::CaseInsensitive) == 0;
        (*destino)[c] = propia ? origen[c].column : QString();
        if (propia && tabla.isEmpty()) {
            tabla = origen[c].table;
            esquema = origen[c].schema;
        }
    }
    if (tabla.isEmpty() || esquema == QLatin1String("temp")) noActualizable();
    const QString objetivo =
        (esquema == QLatin1String("main") ? QString() : bracketedName(esquema) + '.') +
        bracketedName(tabla);
    auto fila = std::make_shared<Recordset>();
    if (consulta.bof() && consulta.eof()) {
        fila->open("SELECT * FROM " + objetivo + " WHERE 1 = 0", conexion);
        return fila;
    }
    const std::vector<QString> clave = conexion->primaryKey(esquema, tabla);
    if (clave.empty()) noActualizable();
    QStringList condicion;
    std::vector<Value> valores;
    for (const QString& k : clave) {
        size_t c = 0;
        while (c < destino->size() && (*destino)[c].compare(k, Qt::CaseInsensitive) != 0) ++c;
        if (c == destino->size()) noActualizable();  // the key is not in the query
        condicion << bracketedName(k) + " = ?";
        valores.push_back(consulta.value(int(c)));
    }
    fila->open("SELECT * FROM " + objetivo + " WHERE " + condicion.join(" AND "), conexion, 1, 3,
               -1, valores);
    if (fila->bof() && fila->eof()) noActualizable();
    return fila;
}

}  // namespace

T_RegistroPtr clsAcDat::Lee_Registro(const ConnectionPtr& pcConexion, const QString& psTabla,
                                     const QString& psConsulta,
                                     const std::vector<kestro::Value>& pvParametros) {
    vlcTabla_.reset();
    auto tabla = std::make_shared<Recordset>();
    try {
        tabla->open(psConsulta, pcConexion, 1, 3, -1, pvParametros);
    } catch (const ProviderError& e) {
        ReportaError(e.number(), e.description(), QString());
        return nullptr;
    }
    vlcTabla_ = tabla;
    try {
        auto coleccion = std::make_shared<T_Registro>(psTabla);
        const bool sinFila = tabla->bof() && tabla->eof();
        for (int c = 0; c < tabla->fieldCount(); ++c) {
            const auto& field = tabla->field(c);
            Recordset obliga;
            obliga.open(QStringLiteral("SELECT * FROM OBLIGA WHERE TABLA = ? AND CAMPO = ?"),
                        pcConexion, 1, 3, -1, {Value(psTabla), Value(field.name)});
            const Value flag = obliga.eof() ? Value(int32_t(0)) : obliga.value("OBLIGA");
            obliga.close();
            coleccion->Add(T_Campo(field.name, sinFila ? Value(QString()) : tabla->value(c), flag,
                                   Value(int32_t(field.type))));
        }
        return coleccion;
    } catch (const ProviderError& e) {
        vlcTabla_.reset();
        ReportaError(e.number(), e.description(), QString());
        return nullptr;
    }
}

bool clsAcDat::Escribe_Registro(const ConnectionPtr& pcConexion, const QString& psTabla,
                                const QString& psConsulta, const T_RegistroPtr& psColeccion,
                                const std::vector<Value>& pvParametros) {
    vlcTabla_.reset();
    auto consulta = std::make_shared<Recordset>();
    try {
        consulta->open(psConsulta, pcConexion, 1, 3, -1, pvParametros);
    } catch (const ProviderError& e) {
        ReportaError(e.number(), e.description(), QString());
        return false;
    }
    // Every change is buffered in a recordset and written by its one update, so a
    // failure on the way leaves the row as it was.
    try {
        if (!psColeccion) sinColeccion();
        std::vector<QString> destino(size_t(consulta->fieldCount()));
        if (consulta->editable()) {
            for (int c = 0; c < consulta->fieldCount(); ++c)
                destino[size_t(c)] = consulta->field(c).name;
            escribe(*consulta, *consulta, *psColeccion, destino);
        } else {
            auto fila =
                filaDeLaTabla(pcConexion, *consulta, psConsulta, pvParametros, psTabla, &destino);
            escribe(*consulta, *fila, *psColeccion, destino);
        }
        return true;
    } catch (const ProviderError& e) {
        ReportaError(e.number(), e.description(), QString());
        return false;
    } catch (const ValueError& e) {
        ReportaError(e.number(), kestro::data::errortexts::runtime(e), QString());
        return false;
    }
}
