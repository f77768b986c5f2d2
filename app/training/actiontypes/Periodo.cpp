/*
 * Tests a start and end date before a save, the start's year first and the order second, stopping
 * at the first failure.
 */
#include "app/training/actiontypes/Periodo.h"

#include <QDate>
#include <QLineEdit>

#include "app/shell/ModFunci/Fechas.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/Strings.h"
#include "platform/values/Value.h"

bool Periodo_Valido(QLineEdit* pcInicio, QLineEdit* pcFin,
                    const std::function<void()>& pfAlFrente) {
    const QString inicio = pcInicio->text();
    const QString fin = pcFin->text();
    QDate fecha;
    // An empty or unreadable start skips this test: 2003 fails, 2004 passes, and the order test
    // below still runs.
    if (!inicio.isEmpty() && kestro::regional::readDate(inicio, &fecha) && fecha.year() < 2004) {
        Muestra_Mensaje(Texto(8072), TI_Informacion);
        pcInicio->setFocus();
        return false;
    }
    if (!inicio.isEmpty() && !fin.isEmpty() && Compara_Fechas(inicio, fin) == QLatin1String(">")) {
        Muestra_Mensaje(Texto(8034), TI_Informacion);
        pfAlFrente();
        pcInicio->setFocus();
        return false;
    }
    return true;
}
