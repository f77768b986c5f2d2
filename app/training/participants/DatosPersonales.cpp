/*
 * Checks a participant's personal data and writes it to two tables: TBBSPARTI in the general-data
 * file, reached through an IN clause, and TBBSPARTR on the connection itself. Both use the same
 * key, made of the global entity, file, action and sub-action plus the participant's number.
 * Valida_Datos touches no database; Numero_Pasaporte and Ya_Dado_De_Alta only read, to settle the
 * number before Escribe_Participante stores the rows. In the two reading functions an empty
 * optional means a failed read, not a negative answer.
 */
#include "app/training/participants/DatosPersonales.h"

#include "app/shell/ModDNI.h"
#include "app/shell/ModFunci/AccesoFormacion.h"
#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModVarCom.h"
#include "lib/data/clsAcDat.h"
#include "platform/provider/ProviderError.h"
#include "platform/provider/Transaction.h"

using formacion::Parametros;
using kestro::Value;
using kestro::data::ConnectionPtr;

namespace datos_personales {

namespace {

// Starts with a blank because it is joined straight after a table name or an IN clause. Its six
// placeholders must keep the order of Clave_Accion.
const QString kAccion = QStringLiteral(
    " WHERE BSPANIFP=? AND BSPADISP=? AND BSPASUB=? AND BSPANEXP=? AND BSPAIDAC=? AND BSPAIDSA=?");

Parametros Clave_Accion() {
    return {Value(vgsEntNIF),        Value(vgsEntDiscri), Value(vgsAccSubtipo),
            Value(vgiAccExpediente), Value(vgiAccId),     Value(vgiSubId)};
}

// Adds the number as seventh value, for the statements that append " AND BSPADNI=?" to kAccion.
Parametros Clave(const QString& psDNI) {
    Parametros clave = Clave_Accion();
    clave.emplace_back(psDNI);
    return clave;
}

bool Contiene_0903() { return vgsAccTipoJus.contains(QLatin1String("0903"), Qt::CaseInsensitive); }

}  // namespace

// The path goes into the statement as quoted text, so a single quote in it is doubled to keep the
// literal whole: datos'1.mdb becomes 'datos''1.mdb'.
QString En_General(const QString& psRutaDG) {
    return " IN '" + QString(psRutaDG).replace('\'', QStringLiteral("''")) + "'";
}

// Identity checks depend on the type, and the name, country and withdrawal checks follow for all
// types. For type "D" the length is checked before the letter is worked out, so Letra_NIF_Persona
// only gets numbers of 8 characters. The typed letter may be in lower case.
std::optional<Fallo_Datos> Valida_Datos(const Datos_Identidad& d) {
    using C = Campo_Datos;
    if (d.Tipo == QLatin1String("D")) {
        if (d.DNI.isEmpty()) return Fallo_Datos{8003, C::DNI};
        if (d.DNI.size() != 8) return Fallo_Datos{8020, C::DNI};
        if (d.Letra.isEmpty()) return Fallo_Datos{8003, C::Letra};
        if (d.Letra.toUpper() != Letra_NIF_Persona(d.DNI)) return Fallo_Datos{8020, C::DNI};
    } else if (d.Tipo == QLatin1String("P")) {
        if (d.Pasaporte.isEmpty()) return Fallo_Datos{8003, C::Pasaporte};
    }
    if (d.Nombre.isEmpty()) return Fallo_Datos{8003, C::Nombre};
    if (d.Apellido1.isEmpty()) return Fallo_Datos{8003, C::Apellido1};
    if ((d.Pais_No_UE && d.Pais_Texto.isEmpty()) || (d.Pais_UE && d.Pais_Lista.isEmpty()))
        return Fallo_Datos{8003, d.Pais_UE ? C::Pais_Lista : C::Pais_Texto};
    if (d.Baja && d.Motivo.isEmpty()) return Fallo_Datos{8003, C::Motivo};
    return std::nullopt;
}

QString Motivo_Guardado(const QString& psMotivo) {
    return QString(psMotivo).replace('\'', QLatin1Char(' '));
}

std::optional<long> Numero_Pasaporte(const ConnectionPtr& pcConexion, const QString& psRutaDG) {
    Value mayor;
    if (!formacion::PrimerValor(
            pcConexion,
            "SELECT Max(CInt(BSPADNI)) AS DNIPASA FROM TBBSPARTR" + kAccion + " AND BSPAIDEN='P'",
            Clave_Accion(), &mayor))
        return std::nullopt;
    // With no passport holder the maximum is null and numbering starts at 1; with 7 as the highest
    // it starts at 8.
    long numero = mayor.isNull() || mayor.isEmpty() ? 1 : mayor.toLong() + 1;
    // A number some row already holds (a holder whose second row was never
    // written, a type "D" row typed as a number) is passed over.
    const QString ocupado = "SELECT (SELECT Count(*) FROM TBBSPARTR" + kAccion +
                            " AND BSPADNI=?) + (SELECT Count(*) FROM TBBSPARTI" +
                            En_General(psRutaDG) + kAccion + " AND BSPADNI=?)";
    while (numero <= 32767) {
        // The statement holds the key twice, once for each table, so the seven values are passed
        // twice, 14 in all.
        Parametros valores = Clave(QString::number(numero));
        const Parametros general = Clave(QString::number(numero));
        valores.insert(valores.end(), general.begin(), general.end());
        Value filas;
        if (!formacion::PrimerValor(pcConexion, ocupado, valores, &filas)) return std::nullopt;
        // Neither table holds the number, so it is the one returned. If 8 is taken by another row,
        // the loop goes on to 9. When 32767 is taken too, the loop ends with 32768, which tells
        // the caller that none is left.
        if (filas.isNull() || filas.toLong() == 0) break;
        ++numero;
    }
    return numero;
}

std::optional<bool> Ya_Dado_De_Alta(const ConnectionPtr& pcConexion, const QString& psRutaDG,
                                    const QString& psDNI) {
    Value filas;
    if (!formacion::PrimerValor(pcConexion,
                                "SELECT Count(*) AS CONTADOR FROM TBBSPARTI" +
                                    En_General(psRutaDG) + kAccion + " AND BSPADNI=?",
                                Clave(psDNI), &filas))
        return std::nullopt;
    return !filas.isNull() && filas.toLong() >= 1;
}

// The steps depend on their order: the TBBSPARTR row must exist before the withdrawal reason can
// be stored in it. Each early return leaves before the commit, so the transaction ends without
// keeping the earlier writes.
bool Escribe_Participante(const ConnectionPtr& pcConexion, const QString& psRutaDG,
                          const T_RegistroPtr& pcRegistro, const Escritura& e) {
    const Parametros clave = Clave(e.DNI);
    const QString filtro = kAccion + QStringLiteral(" AND BSPADNI=?");
    try {
        kestro::data::Transaction transaccion(pcConexion);
        if (!Acceso_Datos().Escribe_Registro(
                pcConexion, QStringLiteral("TBBSPARTI"),
                "SELECT * FROM TBBSPARTI" + En_General(psRutaDG) + filtro, pcRegistro, clave))
            return false;
        Value filas;
        if (!formacion::PrimerValor(pcConexion, "SELECT Count(*) FROM TBBSPARTR" + filtro, clave,
                                    &filas))
            return false;
        // An existing TBBSPARTR row is left as it is, so the type and passport in e only count
        // when the row is created here.
        if (filas.isNull() || filas.toLong() == 0) {
            const bool practica = Contiene_0903();
            Parametros valores = clave;
            valores.emplace_back(e.Tipo);
            valores.emplace_back(e.Pasaporte);
            valores.emplace_back(practica);
            // An action with code 0903 starts its participant with 0 practice hours; any other
            // stores null, so that no practice differs from none done yet.
            valores.push_back(practica ? Value(int32_t(0)) : Value::null());
            if (!formacion::Ejecuta(pcConexion,
                                    "INSERT INTO TBBSPARTR (BSPANIFP, BSPADISP, BSPASUB, BSPANEXP, "
                                    "BSPAIDAC, BSPAIDSA, BSPADNI, BSPAIDEN, BSPAPASA, BSPAPRAC, "
                                    "BSPANHOR) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                    valores))
                return false;
        }
        if (e.Baja) {
            // The reason goes first because its placeholder, in SET, comes before the seven of the
            // key in the WHERE part.
            Parametros valores = {Value(Motivo_Guardado(e.Motivo))};
            valores.insert(valores.end(), clave.begin(), clave.end());
            if (!formacion::Ejecuta(pcConexion, "UPDATE TBBSPARTR SET BSPAMOBA=?" + filtro,
                                    valores))
                return false;
        }
        transaccion.commit();
        return true;
    } catch (const kestro::data::ProviderError& error) {
        formacion::Reporta(error);
        return false;
    }
}

}  // namespace datos_personales
