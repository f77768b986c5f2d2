#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>

#include "app/generation/FrmGDLA.h"
#include "app/generation/FrmTiEnv.h"
#include "app/shell/Formularios.h"
#include "app/shell/ModFunci/Informes.h"
#include "app/shell/Strings.h"
#include "lib/messages/ClsTamsic.h"
#include "platform/ui/BarraNX2.h"
#include "platform/ui/ListGrid.h"
#include "tests/app/generation/GeneracionFixture.h"

using namespace kestro::test;
using kestro::ui::ListGrid;

namespace {

// Entity A11111111/000: three complete projects of two aid types, three not
// complete (one through each of its flags), a training action with every
// flag set, and a complete project of another entity.
class FrmGDLATest : public GeneracionFixture {
  protected:
    void SetUp() override {
        GeneracionFixture::SetUp();
        const QString acci =
            "INSERT INTO TBBSACCI (NIF, DISCRI, SUBTIPO, IDACCION, DEPAR, NOMBRE, NUMEXP, OKDA, "
            "OKDP, OKDE, FECGEN) VALUES ";
        TempProgramFolder::exec(
            dg,
            {"INSERT INTO TBBSDAGE (DAGENIF, DAGEDISCRI) VALUES ('A11111111', '000')",
             acci + "('A11111111', '000', 'IL', 1, 'FENDOR', 'Itinerario norte', 11, -1, -1, -1, "
                    "'15/03/2005 - 10:20:30')",
             acci +
                 "('A11111111', '000', 'AC', 2, 'FENDOR', 'Acción centro', 12, -1, -1, -1, NULL)",
             acci + "('A11111111', '000', 'IL', 3, 'FENDOR', 'Alfa itinerario', 13, -1, -1, -1, "
                    "NULL)",
             acci + "('A11111111', '000', 'IL', 4, 'FENDOR', 'Sin participantes', 14, -1, 0, -1, "
                    "NULL)",
             acci + "('A11111111', '000', 'IL', 6, 'FENDOR', 'Sin datos de la acción', 15, 0, -1, "
                    "-1, NULL)",
             acci + "('A11111111', '000', 'IL', 7, 'FENDOR', 'Sin datos económicos', 16, -1, -1, "
                    "0, NULL)",
             acci + "('A11111111', '000', 'GV', 5, 'GORVASTINA', 'Curso', 21, -1, -1, -1, NULL)",
             acci + "('B22222222', '001', 'IL', 1, 'FENDOR', 'Ajeno', 31, -1, -1, -1, NULL)"});
        TempProgramFolder::exec(la, {"INSERT INTO TBBSILPR (BSLA_NIF, BSLA_DISCRIMI, "
                                     "BSLA_SUBTIPO, BSLA_IDPRO) VALUES ('A11111111', '000', 'IL', "
                                     "1), ('A11111111', '000', 'IL', 3)"});
        eligeEntidad("A11111111", "000");
        Formularios::Registra("FrmGDLA", [] { return new FrmGDLA; });
        Registra_FrmTiEnv();
    }
    void TearDown() override {
        Formularios::Quita_Registro("FrmGDLA");
        Formularios::Quita_Registro("FrmTiEnv");
        GeneracionFixture::TearDown();
    }

    FrmGDLA* abre() {
        EXPECT_TRUE(Formularios::Muestra("FrmGDLA"));
        auto* p = qobject_cast<FrmGDLA*>(Formularios::Cargado("FrmGDLA"));
        if (p) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(p));
        }
        return p;
    }
    // The row of a project, or of the group whose caption holds the text.
    static int fila(ListGrid& g, int id) {
        for (int f = 1; f <= g.rowCount(); ++f) {
            g.setCurrentRow(f);
            if (!g.isGroupRow(f) && g.value(2).toLong() == id) return f;
        }
        return 0;
    }
    static QList<long> proyectos(ListGrid& g) {
        QList<long> ids;
        for (int f = 1; f <= g.rowCount(); ++f) {
            g.setCurrentRow(f);
            if (!g.isGroupRow(f)) ids << g.value(2).toLong();
        }
        return ids;
    }
    static void pulsa(ListGrid& g, int f, Qt::KeyboardModifiers teclas = Qt::NoModifier) {
        auto* modelo = qobject_cast<kestro::ui::ListGridModel*>(g.model());
        const QModelIndex i = modelo->indexOf(modelo->visibleNodes()[size_t(f - 1)], 3);
        QTest::mouseClick(g.view()->viewport(), Qt::LeftButton, teclas,
                          g.view()->visualRect(i).center());
    }
};

TEST_F(FrmGDLATest, CompleteProjectsAreGroupedAndIncompleteOnesListedApart) {
    FrmGDLA* p = abre();
    ASSERT_NE(p, nullptr);
    ListGrid& g = *p->Acciones();
    // Sorted by subtype, then name; no training action, no other entity.
    EXPECT_EQ(proyectos(g), QList<long>({2, 3, 1}));
    EXPECT_EQ(proyectos(*p->AccionesSin()), QList<long>({6, 7, 4}));
    EXPECT_EQ(g.rowCount(), 6);  // the programme group, two aid-type groups, three projects
    EXPECT_TRUE(g.isGroupRow(1));
    for (int c = 1; c <= 23; ++c) EXPECT_EQ(g.isColumnVisible(c), c == 4 || c == 5 || c == 9) << c;
    EXPECT_EQ(g.columnCaption(9), Texto(385));
    g.setCurrentRow(fila(g, 1));
    EXPECT_EQ(g.value(9).toText(), "15/03/2005");
    for (int c = 1; c <= 23; ++c)
        EXPECT_EQ(p->AccionesSin()->isColumnVisible(c), c >= 4 && c <= 8) << c;
    p->AccionesSin()->setCurrentRow(fila(*p->AccionesSin(), 4));
    EXPECT_EQ(p->AccionesSin()->value(9).toText(), "");  // the whole stamp, hidden

    // A group row clicked alone does not stay selected; projects add up with CTRL.
    pulsa(g, 1);
    EXPECT_TRUE(g.selectedRows().empty());
    pulsa(g, fila(g, 2));
    pulsa(g, fila(g, 1), Qt::ControlModifier);
    ASSERT_TRUE(p->fm_Acciones_Seleccionadas());
    EXPECT_EQ(p->vmaFilas(), std::vector<int>({fila(g, 2), fila(g, 1)}));
    ASSERT_EQ(p->vmcAcciones().size(), 2);
    const T_AccionGenerada& a = p->vmcAcciones()[0];
    EXPECT_EQ(QStringList({a.Subtipo, QString::number(a.IdAccion), a.Depar, a.Nombre,
                           QString::number(a.NumExp), a.FecGen}),
              QStringList({"AC", "2", "FENDOR", QString::fromUtf8("Acción centro"), "12", ""}));
    EXPECT_EQ(p->vmcAcciones()[1].FecGen, "15/03/2005");
    EXPECT_EQ(g.selectedRows().size(), 2u);  // the check selects them again
}

TEST_F(FrmGDLATest, ButtonsRefuseAnEmptyOrWrongSelection) {
    FrmGDLA* p = abre();
    ASSERT_NE(p, nullptr);
    ListGrid& g = *p->Acciones();
    // Nothing selected.
    p->Boton(Genera::Generar)->click();
    p->Boton(Genera::Imprimir)->click();
    ASSERT_EQ(modal.count(), 2);
    for (const auto& visto : modal.seen()) {
        EXPECT_EQ(visto.text, Texto(8075));
        EXPECT_EQ(visto.icon, TI_Informacion);
    }
    // A SHIFT range keeps the group rows inside it: no medium is asked for.
    modal.clear();
    pulsa(g, fila(g, 2));
    pulsa(g, fila(g, 3), Qt::ShiftModifier);
    p->Boton(Genera::Generar)->click();
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, Texto(8083));
    // Printing needs projects that were generated.
    modal.clear();
    pulsa(g, fila(g, 3));
    p->Boton(Genera::Imprimir)->click();
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, Texto(8083));
    EXPECT_EQ(printed, 0);

    modal.clear();
    pulsa(g, fila(g, 1));
    p->Boton(Genera::Imprimir)->click();
    EXPECT_EQ(modal.count(), 0);
    EXPECT_EQ(printed, 2);
    const QStringList ops = Informe().operations();
    EXPECT_TRUE(ops.contains("report file: " + folder.path() + "/RPT/RESLAC.rpt"))
        << ops.join('\n').toStdString();
    EXPECT_TRUE(ops.contains("data file 0: " + la)) << ops.join('\n').toStdString();
    EXPECT_TRUE(
        ops.contains("selection: ({TBBSACCI.SUBTIPO}, {TBBSACCI.NUMEXP}, {TBBSACCI.IDACCION}) "
                     "in [('IL', 11, 1)] AND {TBBSACCI.NIF}='A11111111' AND "
                     "{TBBSACCI.DISCRI}='000'"))
        << ops.join('\n').toStdString();
}

TEST_F(FrmGDLATest, CancellingTheMediumWritesNothing) {
    FrmGDLA* p = abre();
    ASSERT_NE(p, nullptr);
    pulsa(*p->Acciones(), fila(*p->Acciones(), 3));
    modal.answer([](QDialog& d) {
        static_cast<FrmTiEnv&>(d).Boton(Soporte::Cancelar)->click();
        return d.result();
    });
    p->Boton(Genera::Generar)->click();
    EXPECT_EQ(modal.count(), 1);  // the dialog alone
    EXPECT_FALSE(QDir(trabajo()).exists());
}

// "Generar" reads the selected projects where they stand: the current row
// stays where the user left it and the same rows are selected again, one
// range for each run of neighbours. After a generation the list is read again
// with those rows selected, and the second press reads them as the first.
TEST_F(FrmGDLATest, GenerarReadsTheSelectedRowsWhereTheyStandOnTheSecondPressToo) {
    FrmGDLA* p = abre();
    ASSERT_NE(p, nullptr);
    p->Pon_Reloj(&GeneracionFixture::reloj);
    ListGrid& g = *p->Acciones();
    const int norte = fila(g, 1), centro = fila(g, 2), alfa = fila(g, 3);
    pulsa(g, norte);
    pulsa(g, alfa, Qt::ControlModifier);
    pulsa(g, centro, Qt::ControlModifier);
    ASSERT_EQ(g.currentRow(), centro);
    const auto rangos = [&] { return g.view()->selectionModel()->selection().size(); };
    const auto ordenadas = [&] {
        std::vector<int> f = g.selectedRows();
        std::sort(f.begin(), f.end());
        return f;
    };
    const std::vector<int> elegidas = ordenadas();
    ASSERT_EQ(elegidas, std::vector<int>({centro, alfa, norte}));
    struct Visto {
        QStringList proyectos;
        std::vector<int> filas;
        qsizetype rangos = 0;
        int actual = 0;
    };
    std::vector<Visto> vistos;
    const auto responde = [&](int piBoton) {
        modal.answer([&, piBoton](QDialog& d) {
            auto* medio = qobject_cast<FrmTiEnv*>(&d);
            if (!medio) return 0;
            Visto v{{}, ordenadas(), rangos(), g.currentRow()};
            for (const T_AccionGenerada& a : p->vmcAcciones())
                v.proyectos << QString::number(a.IdAccion) + ":" + a.FecGen;
            vistos.push_back(v);
            medio->Boton(piBoton)->click();
            return d.result();
        });
    };
    responde(Soporte::Aceptar);
    QTest::mouseClick(p->Boton(Genera::Generar), Qt::LeftButton);
    ASSERT_EQ(printed, 2) << (modal.count() ? modal.last().text.toStdString() : "");
    EXPECT_EQ(ordenadas(), elegidas);
    EXPECT_EQ(rangos(), 2);
    responde(Soporte::Cancelar);
    QTest::mouseClick(p->Boton(Genera::Generar), Qt::LeftButton);
    ASSERT_EQ(vistos.size(), 2u);
    EXPECT_EQ(vistos[0].proyectos, QStringList({"2:", "3:", "1:15/03/2005"}));
    EXPECT_EQ(vistos[1].proyectos, QStringList({"2:31/12/2005", "3:31/12/2005", "1:31/12/2005"}));
    for (const Visto& v : vistos) {
        EXPECT_EQ(v.filas, elegidas);
        EXPECT_EQ(v.rangos, 2);  // Acción centro alone, Alfa itinerario with Itinerario norte
    }
    EXPECT_EQ(vistos[0].actual, centro);
    EXPECT_EQ(ordenadas(), elegidas);
}

// A complete project whose file number no index row can hold (as a package
// could plant before its keys were checked): the other projects generate,
// and choosing it is refused as a wrong line; the program goes on.
TEST_F(FrmGDLATest, AProjectWhoseKeyNoLongHoldsEndsNeitherTheProgramNorTheOthersRuns) {
    TempProgramFolder::exec(
        dg, {"INSERT INTO TBBSACCI (NIF, DISCRI, SUBTIPO, IDACCION, DEPAR, NOMBRE, NUMEXP, OKDA, "
             "OKDP, OKDE) VALUES ('A11111111', '000', 'IL', 8, 'FENDOR', 'Plantado', "
             "1099511627776, -1, -1, -1)"});
    FrmGDLA* p = abre();
    ASSERT_NE(p, nullptr);
    p->Pon_Reloj(&GeneracionFixture::reloj);
    ListGrid& g = *p->Acciones();
    ASSERT_GT(fila(g, 8), 0);
    pulsa(g, fila(g, 3));
    modal.answer([](QDialog& d) {
        static_cast<FrmTiEnv&>(d).Boton(Soporte::Aceptar)->click();
        return d.result();
    });
    p->Boton(Genera::Generar)->click();
    EXPECT_EQ(modal.last().text, Texto(8076));
    EXPECT_EQ(dgValue("SELECT FECGEN FROM TBBSACCI WHERE IDACCION = 3"), kSello);

    modal.clear();
    pulsa(g, fila(g, 8));
    p->Boton(Genera::Generar)->click();
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, Texto(8083));
    EXPECT_EQ(dgValue("SELECT IFNULL(FECGEN, 'NULL') || NUMEXP FROM TBBSACCI WHERE IDACCION = 8"),
              "NULL1099511627776");
}

TEST_F(FrmGDLATest, InBasqueTheGroupsAndReportsAreBasque) {
    vgsIdioma = "E";
    vgiNumIdioma = 2;
    FrmGDLA* p = abre();
    ASSERT_NE(p, nullptr);
    ListGrid& g = *p->Acciones();
    EXPECT_EQ(p->Boton(Genera::Generar)->text(), "Sortu");
    const auto grupos = g.groups();
    ASSERT_EQ(grupos.size(), 2u);
    EXPECT_EQ(grupos[1].column, 12);
    pulsa(g, fila(g, 1));
    p->Boton(Genera::Imprimir)->click();
    EXPECT_TRUE(
        Informe().operations().contains("report file: " + folder.path() + "/RPT/RESLAE.rpt"));
}

}  // namespace

namespace {
// The projects not yet complete are listed for information: none of them
// shows as chosen until the user clicks one.
TEST_F(FrmGDLATest, TheListForInformationOpensWithNoRowChosen) {
    FrmGDLA* p = abre();
    ASSERT_NE(p, nullptr);
    ListGrid& sin = *p->AccionesSin();
    ASSERT_GT(sin.rowCount(), 0);
    EXPECT_TRUE(sin.view()->selectionModel()->selectedIndexes().isEmpty());
    const int f = fila(sin, 4);
    ASSERT_GT(f, 0);
    sin.setCurrentRow(f);
    const QRect zona = sin.view()->visualRect(sin.view()->currentIndex());
    QTest::mouseClick(sin.view()->viewport(), Qt::LeftButton, {}, zona.center());
    EXPECT_FALSE(sin.view()->selectionModel()->selectedIndexes().isEmpty());
}
}  // namespace

namespace {
// More projects not yet complete than the list shows at once: it opens at its
// top, the programme's band and the first aid type's first project in view.
TEST_F(FrmGDLATest, TheListForInformationOpensAtItsTop) {
    QStringList filas;
    for (int i = 0; i < 14; ++i)
        filas << QStringLiteral(
                     "INSERT INTO TBBSACCI (NIF, DISCRI, SUBTIPO, IDACCION, DEPAR, "
                     "NOMBRE, NUMEXP, OKDA, OKDP, OKDE) VALUES ('A11111111', '000', "
                     "'%1', %2, 'FENDOR', 'Pendiente %2', %3, 0, -1, -1)")
                     .arg(i % 2 ? "IL" : "AC")
                     .arg(100 + i)
                     .arg(200 + i);
    TempProgramFolder::exec(dg, filas);
    FrmGDLA* p = abre();
    ASSERT_NE(p, nullptr);
    QCoreApplication::processEvents();
    ListGrid& sin = *p->AccionesSin();
    ASSERT_GT(sin.view()->verticalScrollBar()->maximum(), 0) << "the list needs scrolling";
    EXPECT_EQ(sin.view()->verticalScrollBar()->value(), 0);
    EXPECT_EQ(sin.firstVisibleRow(), 1);
}
}  // namespace
