#pragma once
// A list screen as its user works on it: rows added from the list, changed
// and deleted, each time back on the list with the row worked on current, so
// that "Borrar" right after takes that row and no other.

#include <gtest/gtest.h>

#include <QItemSelectionModel>
#include <QStringList>
#include <QTreeView>
#include <QtTest/QTest>
#include <functional>

#include "platform/ui/ListGrid.h"
#include "tests/support/ModalRecorder.h"

namespace kestro::test {

struct Lista_Trabajada {
    const char* nombre;
    const char* tabla;
    const char* columnaId;
    std::function<void()> prepara;   // three rows before the screen opens
    std::function<void()> abre;      // the screen, its list shown
    std::function<void()> anade;     // add, fill, save, back to the list
    std::function<void()> modifica;  // the current row opened, changed, saved, back to the list
    std::function<ui::ListGrid*()> grid;
    int columnaGrid;              // the id's column in the grid
    std::function<void()> borra;  // delete the current row, its questions answered Yes
    // After an add the list's first row is current, as the list's own rule
    // has it, and not the new row.
    bool anadeVuelveArriba = false;
};

// Runs a query that gives one value.
using Consulta_Escalar = std::function<QString(const QString&)>;

// The ids of the list's table as stored, in order, joined by commas.
inline QString Ids_Lista(const Lista_Trabajada& l, const Consulta_Escalar& consulta) {
    return consulta(QString("SELECT GROUP_CONCAT(ID) FROM (SELECT [%1] AS ID FROM %2 ORDER BY 1)")
                        .arg(QLatin1String(l.columnaId), QLatin1String(l.tabla)));
}

// A click on row piFila of the list.
inline void Elige_Fila(ui::ListGrid* pcLista, int piFila) {
    ASSERT_TRUE(pcLista->setCurrentRow(piFila));
    QTreeView* vista = pcLista->view();
    const QRect fila = vista->visualRect(vista->currentIndex());
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, fila.center());
}

// The id in the list's current row.
inline QString Id_Actual(const Lista_Trabajada& l) {
    ui::ListGrid* g = l.grid();
    return g && g->currentRow() > 0 ? g->value(l.columnaGrid).toText() : QString();
}

// The add done (one id more than antes), its new id; empty, and a failure, when none.
inline QString Id_Nuevo(const Lista_Trabajada& l, const Consulta_Escalar& consulta,
                        const QString& antes, const ModalRecorder& modal) {
    QStringList nuevos = Ids_Lista(l, consulta).split(',');
    for (const QString& id : antes.split(',')) nuevos.removeOne(id);
    QString vistos;
    for (const auto& d : modal.seen()) vistos += d.text + " / ";
    EXPECT_EQ(nuevos.size(), 1) << "the add saved nothing: " << vistos.toStdString();
    return nuevos.size() == 1 ? nuevos[0] : QString();
}

// The same ids, whatever their order.
inline void Mismos_Ids(const QString& psHay, QStringList pcEsperados) {
    QStringList hay = psHay.split(',', Qt::SkipEmptyParts);
    pcEsperados.removeAll(QString());
    hay.sort();
    pcEsperados.sort();
    EXPECT_EQ(hay.join(','), pcEsperados.join(','));
}

// Three rows, the second or the third current: after a change the row
// changed, after an add the new row (or the first, where the list says so),
// is current again, and "Borrar" takes it.
inline void Prueba_Fila_Trabajada(const Lista_Trabajada& l, const Consulta_Escalar& consulta,
                                  ModalRecorder& modal) {
    SCOPED_TRACE(l.nombre);
    l.prepara();
    l.abre();
    ui::ListGrid* g = l.grid();
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->rowCount(), 3);
    QString todos = Ids_Lista(l, consulta);
    {
        SCOPED_TRACE("the third row changed");
        Elige_Fila(g, 3);
        const QString tercero = Id_Actual(l);
        modal.clear();
        l.modifica();
        EXPECT_EQ(Id_Actual(l), tercero);
        ASSERT_EQ(Ids_Lista(l, consulta), todos);
    }
    {
        SCOPED_TRACE("a row added with the second current");
        ASSERT_NE(g = l.grid(), nullptr);
        Elige_Fila(g, 2);
        modal.clear();
        l.anade();
        const QString nuevo = Id_Nuevo(l, consulta, todos, modal);
        ASSERT_FALSE(nuevo.isEmpty());
        ASSERT_NE(g = l.grid(), nullptr);
        if (l.anadeVuelveArriba) {
            EXPECT_EQ(g->currentRow(), 1);
            const QModelIndex actual = g->view()->currentIndex();
            EXPECT_EQ(actual.row(), 0);
            EXPECT_TRUE(g->view()->selectionModel()->isSelected(actual))
                << "the highlight is not on the current row";
        } else {
            EXPECT_EQ(Id_Actual(l), nuevo);
        }
        const QString borrado = Id_Actual(l);
        modal.clear();
        l.borra();
        QStringList quedan = todos.split(',') << nuevo;
        quedan.removeOne(borrado);
        Mismos_Ids(Ids_Lista(l, consulta), quedan);
        todos = Ids_Lista(l, consulta);
    }
    {
        SCOPED_TRACE("the second row changed, then deleted");
        ASSERT_NE(g = l.grid(), nullptr);
        Elige_Fila(g, 2);
        const QString segundo = Id_Actual(l);
        modal.clear();
        l.modifica();
        EXPECT_EQ(Id_Actual(l), segundo);
        modal.clear();
        l.borra();
        QStringList quedan = todos.split(',');
        quedan.removeOne(segundo);
        EXPECT_EQ(Ids_Lista(l, consulta), quedan.join(','));
    }
}

}  // namespace kestro::test
