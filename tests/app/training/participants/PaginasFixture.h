#pragma once
// The participant pages of action 1 of entity B (file 31), opened from the
// participant menus as the user reaches them.

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "app/pickers/RegistroSelectores.h"
#include "app/training/participants/FrmPARDA.h"
#include "app/training/participants/FrmPARDE.h"
#include "app/training/participants/FrmPARDP.h"
#include "platform/ui/BarraNX2.h"
#include "tests/app/training/participants/ParticipantesFixture.h"

namespace kestro::test {

class PaginasTest : public ParticipantesTest {
  protected:
    void SetUp() override {
        ParticipantesTest::SetUp();
        Registra_FrmPARDE();
        Registra_FrmPARDA();
        Registra_FrmPARDP();
        Registra_Selectores();
    }
    void TearDown() override {
        for (const char* f : {"FrmPARDE", "FrmPARDA", "FrmPARDP"}) Formularios::Quita_Registro(f);
        ParticipantesTest::TearDown();
    }

    // The initial report's list, Añadir (dni null) or Modificar on dni, then
    // the personal-data page from the menu.
    FrmPARDE* abreDE(const char* dni = nullptr) {
        abrePagina(3, dni, 1);
        return qobject_cast<FrmPARDE*>(Formularios::Cargado("FrmPARDE"));
    }
    // The final report's list, Modificar on dni, then the attendance (1) or practice (2) page.
    void abrePagina(int lista_, const char* dni, int boton) {
        abreLista(lista_);
        if (!lista()) return;
        if (!dni) {
            pulsa(lista()->Boton(0));
        } else {
            const int f = filaDe(dni);
            ASSERT_GT(f, 0) << dni;
            emit lista()->Participantes()->clicked();
            pulsa(lista()->Boton(1));
        }
        FrmMPAR* m = menuParticipante(lista_ == 4);
        ASSERT_NE(m, nullptr);
        pulsa(m->Boton(boton));
    }
    FrmPARDA* abreDA(const char* dni) {
        abrePagina(4, dni, 1);
        return qobject_cast<FrmPARDA*>(Formularios::Cargado("FrmPARDA"));
    }
    FrmPARDP* abreDP(const char* dni) {
        abrePagina(4, dni, 2);
        return qobject_cast<FrmPARDP*>(Formularios::Cargado("FrmPARDP"));
    }

    // The user enters the field, types and leaves it.
    static void teclea(QWidget* campo, const QString& texto) {
        QFocusEvent entra(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(campo, &entra);
        if (auto* t = qobject_cast<QLineEdit*>(campo)) t->clear();
        if (auto* m = qobject_cast<QPlainTextEdit*>(campo)) m->clear();
        for (QChar ch : texto) {
            QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(campo, &tecla);
        }
        QFocusEvent sale(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(campo, &sale);
        QCoreApplication::sendPostedEvents();
    }
    static QString barra(QWidget* p, int i) {
        for (auto* b : p->findChildren<kestro::ui::BarraNX2*>("BarraNX2"))
            if (b->property("Index").toInt() == i) return b->titulo();
        return {};
    }
    // A column of participant dni (sub-action 0) in the general-data or training table.
    QString enPARTI(const QString& dni, const QString& col, int idsa = 0) {
        return enDG(QString("SELECT %1 FROM TBBSPARTI WHERE BSPANIFP='B22222222' AND "
                            "BSPAIDAC=1 AND BSPAIDSA=%2 AND BSPADNI='%3'")
                        .arg(col)
                        .arg(idsa)
                        .arg(dni));
    }
    QString enPARTR(const QString& dni, const QString& col, int idsa = 0) {
        return enTR(QString("SELECT %1 FROM TBBSPARTR WHERE BSPANIFP='B22222222' AND "
                            "BSPAIDAC=1 AND BSPAIDSA=%2 AND BSPADNI='%3'")
                        .arg(col)
                        .arg(idsa)
                        .arg(dni));
    }
};

}  // namespace kestro::test
