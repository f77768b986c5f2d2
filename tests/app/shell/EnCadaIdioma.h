#pragma once
// A notice read word for word in each language, the program-wide state set as
// the language menu sets it.

#include <gtest/gtest.h>

#include <QString>
#include <functional>

#include "app/shell/ModVarCom.h"
#include "tests/support/ModalRecorder.h"

namespace kestro::test {

// Runs pfAccion in Spanish, then in Basque: each time it must show one
// message box, with that language's text.
inline void En_Cada_Idioma(const char* psCastellano, const char* psEuskera,
                           const std::function<void()>& pfAccion) {
    const struct {
        const char* letra;
        int16_t numero;
        const char* texto;
    } idiomas[] = {{"C", 1, psCastellano}, {"E", 2, psEuskera}};
    for (const auto& i : idiomas) {
        SCOPED_TRACE(i.letra);
        vgsIdioma = QString::fromLatin1(i.letra);
        vgiNumIdioma = i.numero;
        ModalRecorder cajas;
        pfAccion();
        ASSERT_EQ(cajas.count(), 1);
        EXPECT_EQ(cajas.last().text, QString::fromUtf8(i.texto));
    }
}

}  // namespace kestro::test
