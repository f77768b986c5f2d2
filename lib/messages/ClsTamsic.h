#pragma once
// The program's own bilingual message box: one modal call that returns the answer.

#include <QString>
#include <cstdint>

#include "lib/messages/TamsicExport.h"

enum Tipo_Icono : std::int32_t {
    TI_Ninguno = 0,
    TI_Error = 1,
    TI_Exclamacion = 2,
    TI_Informacion = 3,
    TI_Pregunta = 4,
};

enum Tipo_Boton : std::int32_t {
    TB_Aceptar = 0,
    TB_AceptarCancelar = 1,
    TB_CancelarReintentarIgnorar = 2,
    TB_ReintentarCancelar = 3,
    TB_SiNo = 4,
    TB_SiNoCancelar = 5,
};

enum Tipo_Respuesta : std::int32_t {
    TR_Si = 0,
    TR_No = 1,
    TR_Aceptar = 2,
    TR_Cancelar = 3,
    TR_Reintentar = 4,
    TR_Ignorar = 5,
};

class TAMSIC_EXPORT ClsTamsic {
  public:
    // Shows the box modally and returns once a button was pressed. A language
    // other than exactly "C" or "E" (Basque) is Spanish.
    Tipo_Respuesta Mensaje(const QString& vlpTitulo, const QString& vlpMensaje, Tipo_Icono vlpIcono,
                           Tipo_Boton vlpBoton, const QString& vlpIdioma = QStringLiteral("C"));

  private:
    // The call in progress.
    Tipo_Icono vIcono_ = TI_Ninguno;
    Tipo_Boton vBoton_ = TB_Aceptar;
    QString vTitulo_;
    QString vMensaje_;
    QString vIdioma_ = QStringLiteral("C");
};
