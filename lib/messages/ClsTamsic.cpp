#include "lib/messages/ClsTamsic.h"

#include <QApplication>
#include <QCursor>

#include "lib/messages/FrmTamsic.h"
#include "platform/ui/ModalSeam.h"

namespace {
// The arrow while the box is up; the caller's pointer (say, the hourglass of a
// long operation) comes back however the box ends.
class ArrowPointer {
  public:
    ArrowPointer() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~ArrowPointer() { QApplication::restoreOverrideCursor(); }
    ArrowPointer(const ArrowPointer&) = delete;
    ArrowPointer& operator=(const ArrowPointer&) = delete;
};
}  // namespace

Tipo_Respuesta ClsTamsic::Mensaje(const QString& vlpTitulo, const QString& vlpMensaje,
                                  Tipo_Icono vlpIcono, Tipo_Boton vlpBoton,
                                  const QString& vlpIdioma) {
    vIcono_ = vlpIcono;
    vBoton_ = vlpBoton;
    vTitulo_ = vlpTitulo;
    vMensaje_ = vlpMensaje;
    vIdioma_ = (vlpIdioma == QLatin1String("C") || vlpIdioma == QLatin1String("E"))
                   ? vlpIdioma
                   : QStringLiteral("C");

    FrmTamsic form(QApplication::activeWindow());
    form.Prepara_Mensaje(vTitulo_, vMensaje_, vIcono_, vBoton_, vIdioma_);
    {
        ArrowPointer arrow;
        kestro::ui::execModal(form);
    }
    return form.respuesta();
}
