/*
 * Checks a default-built clsAcDat whose form loading lets a failure out as an exception, with no
 * box shown, while a failed connection still returns false after one box titled Brennic.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

#include "lib/data/clsAcDat.h"
#include "tests/support/ModalRecorder.h"
#include "tests/support/TempProgramFolder.h"

using kestro::Value;
using kestro::test::ModalRecorder;

TEST(Brennic, FormLoadingTrapsNothing) {
    QWidget form;
    auto* texto = new QLineEdit(&form);
    texto->setProperty("Tag", "a");
    auto* combo = new QComboBox(&form);
    combo->setProperty("Tag", "C");
    auto col = std::make_shared<T_Registro>("T");
    col->Add(T_Campo("A", Value("uno"), Value(int32_t(0)), Value(int32_t(202))));
    col->Add(T_Campo("C", Value(int16_t(4)), Value(int32_t(0)), Value(int32_t(2))));
    ModalRecorder boxes;
    clsAcDat datos;
    // The combo box has no items, so position 4 cannot be selected and the load throws; the text
    // box comes first and already shows its value.
    EXPECT_THROW(datos.Carga_Datos_Formulario(&form, col), std::exception);
    EXPECT_EQ(texto->text(), "uno");
    EXPECT_EQ(boxes.count(), 0);
}

TEST(Brennic, ConnectionFailuresAreTitledBrennic) {
    kestro::test::TempProgramFolder folder;
    ModalRecorder boxes;
    clsAcDat datos;
    ConnectionPtr con;
    EXPECT_FALSE(datos.ConectaADO(con, folder.basesPath() + "NOEXISTE.mdb"));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, "Brennic");
}
