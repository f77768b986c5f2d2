#pragma once
// The program's messages: the bilingual box titled with the program title
// (text 48) in the current language.

#include <QString>

#include "lib/messages/ClsTamsic.h"

// Shows psTexto through the program's message box (vgoMensaje; a box of its
// own before start-up has made one) and returns the answer.
Tipo_Respuesta Muestra_Mensaje(const QString& psTexto, Tipo_Icono piIcono,
                               Tipo_Boton piBotones = TB_Aceptar);

// Texts n1 and n2 of the current language on two lines, as the screens ask their questions.
QString Dos_Lineas(int n1, int n2);

// The folder the program runs from: that of KESTRO05.ini once start-up has
// read it, else the executable's.
QString Carpeta_Programa();
