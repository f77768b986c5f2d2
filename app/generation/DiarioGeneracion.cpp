#include "app/generation/DiarioGeneracion.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include "app/generation/Envio.h"
#include "app/generation/TextoJson.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "app/shell/TextosGeneracion.h"
#include "platform/system/WholeFile.h"

using namespace textos_generacion;

using kestro::Value;

namespace DiarioGeneracion {

namespace {

std::function<void(const char*)>& observador() {
    static std::function<void(const char*)> o;
    return o;
}

// A stamp or a mark as the record keeps it: null, a yes/no or a text.
Value Valor(const QJsonValue& j) {
    if (j.isBool()) return Value(j.toBool());
    if (j.isString()) return Value(j.toString());
    return Value::null();
}

const char* const kMarcas[3][2] = {
    {"BSTRFEII", "BSTRENII"}, {"BSTRFEIF", "BSTRENIF"}, {"BSTRFEDE", "BSTRENDE"}};

}  // namespace

void Pon_Observador(std::function<void(const char*)> pfObservador) {
    observador() = std::move(pfObservador);
}

void Paso(const char* psPaso) {
    if (observador()) observador()(psPaso);
}

QString Fichero_Diario() { return vgsRutaBases + QStringLiteral("GENERACION.PEN"); }

QString Fichero_Cerrojo() { return vgsRutaBases + QStringLiteral("GENERACION.LCK"); }

QString Diario::Nuevo_Id() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

QString Aparte(const QString& psFichero) { return psFichero + QStringLiteral(".ANTERIOR"); }

namespace {

void Agrega_Valor(QString& psJson, const Value& pvValor) {
    if (pvValor.isNull() || pvValor.isEmpty())
        psJson += QLatin1String("null");
    else if (pvValor.type() == kestro::ValueType::Boolean)
        psJson += pvValor.toBoolean() ? QLatin1String("true") : QLatin1String("false");
    else
        TextoJson::Agrega_Texto(psJson, pvValor.toText());
}

// The record as JSON, written straight: a run over thousands of projects
// writes it twice.
QByteArray Json(const Diario& d) {
    QString j;
    j.reserve(256 + qsizetype(d.sellos.size()) * 80 + qsizetype(d.marcas.size()) * 90);
    const auto campo = [&j](const char* psNombre) {
        j += QLatin1Char('"');
        j += QLatin1String(psNombre);
        j += QLatin1String("\":");
    };
    const auto numero = [&j, &campo](const char* psNombre, int piValor) {
        campo(psNombre);
        j += QString::number(piValor);
        j += QLatin1Char(',');
    };
    const auto texto = [&j, &campo](const char* psNombre, const QString& psValor) {
        campo(psNombre);
        TextoJson::Agrega_Texto(j, psValor);
        j += QLatin1Char(',');
    };
    const auto valor = [&j, &campo](const char* psNombre, const Value& pvValor) {
        campo(psNombre);
        Agrega_Valor(j, pvValor);
    };
    j += QLatin1Char('{');
    texto("id", d.id);
    texto("base", d.base);
    texto("nif", d.nif);
    texto("dis", d.dis);
    // A list of objects, each written by pfObjeto between its braces.
    const auto lista = [&j, &campo](const char* psNombre, const auto& pcElementos,
                                    const auto& pfObjeto) {
        campo(psNombre);
        j += QLatin1Char('[');
        for (size_t i = 0; i < pcElementos.size(); ++i) {
            j += i ? QLatin1String(",{") : QLatin1String("{");
            pfObjeto(pcElementos[i]);
            j += QLatin1Char('}');
        }
        j += QLatin1String("],");
    };
    lista("sellos", d.sellos, [&](const Sello& s) {
        texto("subtipo", s.subtipo);
        numero("numexp", s.numexp);
        numero("idaccion", s.idaccion);
        valor("fecgen", s.fecgen);
    });
    lista("marcas", d.marcas, [&](const Marca& m) {
        numero("numexp", m.numexp);
        numero("idaccion", m.idaccion);
        numero("fase", m.fase);
        valor("fecha", m.fecha);
        j += QLatin1Char(',');
        valor("enviado", m.enviado);
    });
    campo("ficheros");
    TextoJson::Agrega_Lista(j, d.ficheros);
    j += QLatin1Char(',');
    campo("apartados");
    TextoJson::Agrega_Lista(j, d.apartados);
    j += QLatin1Char('}');
    return j.toUtf8();
}

}  // namespace

bool Escribe(const Diario& ptDiario) {
    if (!kestro::system::writeWholeFile(Fichero_Diario(), Json(ptDiario))) return false;
    // Readable as its lock is, whatever this user's umask: whoever takes the
    // lock after a run that did not end must be able to undo it.
    constexpr QFile::Permissions kLegible =
        QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther | QFile::WriteOwner;
    QFile registro(Fichero_Diario());
    if ((registro.permissions() & kLegible) != kLegible)
        registro.setPermissions(registro.permissions() | kLegible);
    return true;
}

bool Registra_Entrega(Diario& ptDiario, bool pbDisquete, const QStringList& psComprimidas,
                      const QString& psRaiz) {
    ptDiario.ficheros.clear();
    ptDiario.apartados.clear();
    for (const QString& f : Envio::Destinos_Entrega(pbDisquete, psComprimidas, psRaiz)) {
        // A diskette must be empty, and a folder in a file's place is no
        // earlier delivery: the delivery itself refuses both.
        if (!QFile::exists(f))
            ptDiario.ficheros << f;
        else if (!pbDisquete && QFileInfo(f).isFile())
            ptDiario.apartados << f;
    }
    // Recorded before they are moved, so an end at any point finds them.
    if (!Escribe(ptDiario)) return false;
    for (const QString& f : ptDiario.apartados) {
        QFile::remove(Aparte(f));
        if (!QFile::rename(f, Aparte(f))) return false;
    }
    return true;
}

void Termina(const Diario& ptDiario) {
    // The record first: once it is gone the run counts as delivered, and an
    // end before the earlier files are dropped leaves only their copies.
    Borra(ptDiario);
    for (const QString& f : ptDiario.apartados) QFile::remove(Aparte(f));
}

namespace {

// The record on disk as it can be taken: none, there but not readable by
// this user, read but not a record (cut short, damaged), or sound.
enum class Registro { Ninguno, Ilegible, Danado, Valido };

// With pbCabecera, only whose it is: the stamps and the files are left unread.
Registro Lee_Registro(Diario& d, bool pbCabecera = false) {
    QFile fichero(Fichero_Diario());
    if (!fichero.exists()) return Registro::Ninguno;
    if (!fichero.open(QIODevice::ReadOnly)) return Registro::Ilegible;
    const QByteArray bytes = fichero.readAll();
    if (fichero.error() != QFileDevice::NoError) return Registro::Ilegible;
    const QJsonDocument documento = QJsonDocument::fromJson(bytes);
    if (!documento.isObject()) return Registro::Danado;
    const QJsonObject raiz = documento.object();
    d.id = raiz.value("id").toString();
    d.base = raiz.value("base").toString();
    d.nif = raiz.value("nif").toString();
    d.dis = raiz.value("dis").toString();
    if (d.base.isEmpty()) return Registro::Danado;
    if (pbCabecera) return Registro::Valido;
    for (const QJsonValue& v : raiz.value("sellos").toArray()) {
        const QJsonObject o = v.toObject();
        d.sellos.push_back({o.value("subtipo").toString(), o.value("numexp").toInt(),
                            o.value("idaccion").toInt(), Valor(o.value("fecgen"))});
    }
    for (const QJsonValue& v : raiz.value("marcas").toArray()) {
        const QJsonObject o = v.toObject();
        d.marcas.push_back({o.value("numexp").toInt(), o.value("idaccion").toInt(),
                            o.value("fase").toInt(), Valor(o.value("fecha")),
                            Valor(o.value("enviado"))});
    }
    for (const QJsonValue& v : raiz.value("ficheros").toArray()) d.ficheros << v.toString();
    for (const QJsonValue& v : raiz.value("apartados").toArray()) d.apartados << v.toString();
    return Registro::Valido;
}

}  // namespace

std::optional<Diario> Lee() {
    Diario d;
    if (Lee_Registro(d) != Registro::Valido) return std::nullopt;
    return d;
}

void Borra(const Diario& ptDiario) {
    Diario enDisco;
    if (Lee_Registro(enDisco, true) == Registro::Valido && enDisco.id == ptDiario.id)
        QFile::remove(Fichero_Diario());
}

bool Deshace(const Diario& ptDiario) {
    std::vector<Envio::Sentencia> sentencias;
    for (const Sello& s : ptDiario.sellos)
        sentencias.push_back({QStringLiteral("UPDATE TBBSACCI SET FECGEN = ? WHERE NIF = ?"
                                             " AND DISCRI = ? AND SUBTIPO = ? AND NUMEXP = ?"
                                             " AND IDACCION = ?"),
                              {s.fecgen, Value(ptDiario.nif), Value(ptDiario.dis), Value(s.subtipo),
                               Value(s.numexp), Value(s.idaccion)}});
    for (const Marca& m : ptDiario.marcas) {
        if (m.fase < 1 || m.fase > 3) continue;
        sentencias.push_back(
            {QStringLiteral("UPDATE TBBSTRAC_J SET %1 = ?, %2 = ? WHERE BSTRNIF = ? AND "
                            "BSTRDIS = ? AND BSTRNEXP = ? AND BSTRNRO = ?")
                 .arg(QLatin1String(kMarcas[m.fase - 1][0]), QLatin1String(kMarcas[m.fase - 1][1])),
             {m.fecha, m.enviado.isNull() ? Value(false) : m.enviado, Value(ptDiario.nif),
              Value(ptDiario.dis), Value(m.numexp), Value(m.idaccion)}});
    }
    // The files first: a package without its marks is harmless, marks
    // without their package are what the user must never see.
    for (const QString& f : ptDiario.ficheros) QFile::remove(f);
    // An earlier delivery under the same names comes back in place of this run's.
    for (const QString& f : ptDiario.apartados) {
        if (!QFile::exists(Aparte(f))) continue;  // never moved: it is still the earlier one
        QFile::remove(f);
        QFile::rename(Aparte(f), f);
    }
    // A database no longer there has no stamps left to put back.
    if (!sentencias.empty() && QFile::exists(ptDiario.base) &&
        !Envio::fm_Ejecuta_En(ptDiario.base, sentencias))
        return false;
    Borra(ptDiario);
    return true;
}

namespace {

// A name beside the record that no file holds yet.
QString Nombre_Apartado() {
    const QString base = Fichero_Diario() + QStringLiteral(".DANADO");
    QString nombre = base;
    for (int n = 2; QFileInfo::exists(nombre); ++n)
        nombre = base + QLatin1Char('.') + QString::number(n);
    return nombre;
}

// What became of the record left on disk; the caller holds the generation's lock.
enum class Pendiente { Ninguno, Deshecho, Queda, Ilegible, Apartado };

// Undoes the record left on disk. One this user cannot read stays where it
// is, for whoever can; one that is no record can undo nothing and is set
// aside under another name, never lost: the stamps it stood for stay, and the
// user is told to check the last generation. psApartado: the name it took.
Pendiente Deshace_Pendiente(QString& psApartado) {
    Diario diario;
    switch (Lee_Registro(diario)) {
        case Registro::Ninguno:
            return Pendiente::Ninguno;
        case Registro::Ilegible:
            return Pendiente::Ilegible;
        case Registro::Danado:
            psApartado = Nombre_Apartado();
            return QFile::rename(Fichero_Diario(), psApartado) ? Pendiente::Apartado
                                                               : Pendiente::Ilegible;
        case Registro::Valido:
            break;
    }
    if (!Deshace(diario)) return Pendiente::Queda;
    Muestra_Mensaje(Texto(kGeneracionDeshecha), TI_Informacion);
    return Pendiente::Deshecho;
}

// The message for a record that stays (its stamps could not go back, or it
// cannot be read), or was set aside, with the file it is in.
void Avisa_Pendiente(Pendiente peEstado, const QString& psApartado) {
    switch (peEstado) {
        case Pendiente::Queda:
            Muestra_Mensaje(Texto(kNoMarca) + QLatin1Char('\n') + Fichero_Diario(), TI_Error);
            break;
        case Pendiente::Ilegible:
            Muestra_Mensaje(Texto(kRegistroIlegible) + QLatin1Char('\n') + Fichero_Diario(),
                            TI_Error);
            break;
        case Pendiente::Apartado:
            Muestra_Mensaje(Texto(kRegistroApartado) + QLatin1Char('\n') + psApartado, TI_Error);
            break;
        case Pendiente::Ninguno:
        case Pendiente::Deshecho:
            break;
    }
}

}  // namespace

bool pm_Deshacer_Pendiente() {
    if (!QFile::exists(Fichero_Diario())) return false;
    // Another program's run holds it: it is not over.
    kestro::system::LockFile cerrojo(Fichero_Cerrojo());
    if (cerrojo.tryLock() != kestro::system::LockFile::Result::Taken) return false;
    QString apartado;
    const Pendiente estado = Deshace_Pendiente(apartado);
    Avisa_Pendiente(estado, apartado);
    return estado != Pendiente::Ninguno;
}

std::unique_ptr<kestro::system::LockFile> fm_Libre_Para_Generar() {
    auto cerrojo = std::make_unique<kestro::system::LockFile>(Fichero_Cerrojo());
    switch (cerrojo->tryLock()) {
        case kestro::system::LockFile::Result::Taken:
            break;
        case kestro::system::LockFile::Result::Held:
            Muestra_Mensaje(Texto(kOtraGeneracion), TI_Error);
            return nullptr;
        case kestro::system::LockFile::Result::Failed:
            Muestra_Mensaje(Texto(kNoMarca) + QLatin1Char('\n') + Fichero_Cerrojo(), TI_Error);
            return nullptr;
    }
    // A run that did not end and cannot be undone yet keeps the generation
    // waiting; one set aside is told first, so the user checks it before another.
    QString apartado;
    const Pendiente estado = Deshace_Pendiente(apartado);
    if (estado != Pendiente::Ninguno && estado != Pendiente::Deshecho) {
        Avisa_Pendiente(estado, apartado);
        return nullptr;
    }
    return cerrojo;
}

}  // namespace DiarioGeneracion
