// Every control a registered screen binds to a column (its Tag) fits that
// column as the shipped schema declares it: a multi-line box goes to a memo
// or never holds more than the column stores (its line breaks written as
// CR LF), a box's length limit never exceeds the column's size, a check box
// goes to a yes/no column.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <map>

#include "app/RegistroFormularios.h"
#include "app/shell/Formularios.h"
#include "app/shell/ModVarCom.h"
#include "tests/support/ModalRecorder.h"
#include "tests/support/ShippedDatabases.h"
#include "tests/support/TempProgramFolder.h"

using namespace kestro::test;

namespace {

struct Columna {
    QString tabla;
    QString tipo;    // as declared, upper case
    int tamano = 0;  // TEXT(n): n; 0 for any other
};

// Every column of every shipped database, by name (upper case).
std::multimap<QString, Columna> Columnas(const TempProgramFolder& folder) {
    std::multimap<QString, Columna> columnas;
    static const QRegularExpression texto(QStringLiteral("^(?:TEXT|VARCHAR|CHAR)\\s*\\((\\d+)\\)"));
    for (const char* clave : {"BASDG", "BASLA", "BASTR", "BASAUX"}) {
        sqlite3* db = nullptr;
        const QString ruta = folder.basesPath() + shippedFileName(clave);
        if (sqlite3_open_v2(ruta.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) !=
            SQLITE_OK) {
            ADD_FAILURE() << ruta.toStdString();
            sqlite3_close(db);
            continue;
        }
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT m.name, p.name, p.type FROM sqlite_master m, "
                           "pragma_table_info(m.name) p WHERE m.type = 'table'",
                           -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            Columna c;
            c.tabla = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            const QString nombre =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
            c.tipo = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)))
                         .toUpper();
            const auto m = texto.match(c.tipo);
            if (m.hasMatch()) c.tamano = m.captured(1).toInt();
            columnas.emplace(nombre.toUpper(), c);
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    return columnas;
}

bool Memo(const Columna& c) {
    return c.tipo.startsWith("LONGTEXT") || c.tipo.startsWith("MEMO") || c.tipo == "TEXT" ||
           c.tipo.startsWith("LONGCHAR") || c.tipo.startsWith("NOTE");
}
bool SiNo(const Columna& c) {
    return c.tipo.startsWith("BIT") || c.tipo.startsWith("YESNO") || c.tipo.startsWith("BOOLEAN") ||
           c.tipo.startsWith("LOGICAL");
}

// What is wrong with the control bound to column c, or empty.
QString Falla(QWidget* control, const Columna& c) {
    QTextDocument* documento = nullptr;
    if (auto* t = qobject_cast<QPlainTextEdit*>(control)) documento = t->document();
    if (auto* t = qobject_cast<QTextEdit*>(control)) documento = t->document();
    if (documento) {
        // A multi-line box goes to a memo, or takes no more than its column
        // stores: filled with lines, each break written as CR LF.
        if (Memo(c)) return {};
        const int limite = control->property("MaxLength").toInt();
        if (c.tamano <= 0 || limite <= 0 || limite > c.tamano)
            return QString("multi-line box (limit %1) on %2").arg(limite).arg(c.tipo);
        const QString antes = documento->toPlainText();
        QTextCursor cursor(documento);
        cursor.select(QTextCursor::Document);
        cursor.insertText(QString("ab\n").repeated(c.tamano));
        const int guardado = int(documento->toPlainText().replace("\n", "\r\n").size());
        documento->setPlainText(antes);
        if (guardado > c.tamano)
            return QString("multi-line box stores %1 characters on %2").arg(guardado).arg(c.tipo);
        return {};
    }
    if (auto* e = qobject_cast<QLineEdit*>(control)) {
        // A number field goes to a number column.
        static const QRegularExpression numero(QStringLiteral(
            "^(DOUBLE|SINGLE|REAL|FLOAT|CURRENCY|MONEY|DECIMAL|NUMERIC|INT|INTEGER|LONG|SMALLINT|"
            "SHORT|BYTE|TINYINT|COUNTER|AUTOINCREMENT)"));
        if (e->objectName().compare("txtNumero", Qt::CaseInsensitive) == 0 &&
            !numero.match(c.tipo).hasMatch())
            return "number field on " + c.tipo;
        if (c.tamano > 0 && e->maxLength() > c.tamano)
            return QString("limit %1 over %2").arg(e->maxLength()).arg(c.tipo);
        return {};
    }
    if (qobject_cast<QCheckBox*>(control)) return SiNo(c) ? QString() : "check box on " + c.tipo;
    return {};
}

TEST(CajasColumnas, EveryBoundControlOfEveryScreenFitsItsColumn) {
    TempProgramFolder folder;
    buildShippedDatabases(folder);
    ModVarCom::Reinicia();
    vgsRutaBases = folder.basesPath();
    const auto columnas = Columnas(folder);
    ASSERT_FALSE(columnas.empty());
    ModalRecorder modal;
    Registra_Formularios();
    QStringList fallos;
    int vistos = 0;
    for (const QString& nombre : Formularios::Registrados()) {
        QWidget* pantalla = Formularios::Carga(nombre);
        if (!pantalla) continue;
        for (QWidget* control : pantalla->findChildren<QWidget*>()) {
            const QString tag = control->property("Tag").toString().toUpper();
            // A hidden box holds a code the screen writes, never what is typed.
            if (tag.isEmpty() || control->isHidden()) continue;
            const auto [desde, hasta] = columnas.equal_range(tag);
            if (desde == hasta) continue;  // not a column of the shipped schema
            ++vistos;
            // A name that several tables share fits when one of them takes it.
            QString falla;
            for (auto it = desde; it != hasta; ++it) {
                falla = Falla(control, it->second);
                if (falla.isEmpty()) break;
            }
            if (!falla.isEmpty())
                fallos << nombre + " " + control->objectName() + "(" +
                              control->property("Index").toString() + ") " + tag + ": " + falla;
        }
        Formularios::Descarga(nombre);
    }
    EXPECT_GT(vistos, 100);
    EXPECT_TRUE(fallos.isEmpty()) << fallos.size() << "\n" << fallos.join("\n").toStdString();
    for (const QString& nombre : Formularios::Registrados()) Formularios::Quita_Registro(nombre);
}

// Every code list a registered screen pairs with a hidden box: each entry
// chosen, the screen's own collection of codes puts into the box exactly the
// entry's code, so the cut that reads a list is as wide as its codes (a code
// shorter than the cut would be stored with the blank after it, a longer one
// without its end).
TEST(CajasColumnas, EveryCodeListsCodesAreAsWideAsTheCutThatReadsThem) {
    TempProgramFolder folder;
    buildShippedDatabases(folder);
    ModVarCom::Reinicia();
    vgsRutaBases = folder.basesPath();
    vgsBaseAux = shippedFileName("BASAUX");
    vgsBaseDG = shippedFileName("BASDG");
    vgsBaseFormacion = vgsBasePrograma = shippedFileName("BASTR");
    vgsBaseInsercion = shippedFileName("BASLA");
    ModalRecorder modal;
    Registra_Formularios();
    QStringList fallos;
    int vistas = 0;
    for (const QString& nombre : Formularios::Registrados()) {
        vgaEnlacesCombo.clear();
        QWidget* pantalla = Formularios::Carga(nombre);
        if (!pantalla) continue;
        for (const T_EnlaceCombo& e : QList<T_EnlaceCombo>(vgaEnlacesCombo)) {
            auto* lista = qobject_cast<QComboBox*>(e.Visible.data());
            auto* oculto = qobject_cast<QLineEdit*>(e.Oculto.data());
            if (!lista || !oculto) continue;
            for (int i = 0; i < lista->count(); ++i) {
                const QString texto = lista->itemText(i);
                if (texto.trimmed().isEmpty()) continue;
                lista->setCurrentIndex(i);
                oculto->clear();
                for (const char* recoge : {"pm_Recoge_Codigos()", "pm_Recoge_Codigos_Profesor()"})
                    if (pantalla->metaObject()->indexOfMethod(recoge) >= 0)
                        QMetaObject::invokeMethod(pantalla, QByteArray(recoge).chopped(2));
                // A list the screen does not collect in its present state is passed over.
                if (oculto->text().isEmpty()) continue;
                ++vistas;
                const qsizetype corte = texto.indexOf(QLatin1String(" - "));
                const QString codigo = corte < 0 ? texto : texto.left(corte);
                if (oculto->text() != codigo)
                    fallos << QString("%1 %2(%3) %4: \"%5\" stored for \"%6\"")
                                  .arg(nombre, lista->objectName(),
                                       lista->property("Index").toString(),
                                       oculto->property("Tag").toString(), oculto->text(), texto);
            }
        }
        Formularios::Descarga(nombre);
    }
    EXPECT_GT(vistas, 100);
    EXPECT_TRUE(fallos.isEmpty()) << fallos.size() << "\n" << fallos.join("\n").toStdString();
    for (const QString& nombre : Formularios::Registrados()) Formularios::Quita_Registro(nombre);
}

}  // namespace
