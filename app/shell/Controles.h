#pragma once
// The screen toolkit: what the data screens build their controls with in
// code. An element of a control array carries the array's name as its
// objectName and its index in "Index"; the screens share one font, one focus
// colour, one text colour call, one lookup of an array's element and one set
// of builders (Constructor), which can build a frame's fields from a table
// with one row per field (Campo).

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <span>
#include <type_traits>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace controles {

// piIndice < 0: a control outside any array.
template <class T>
T* Nuevo(QWidget* padre, const char* nombre, int indice, const QRect& sitio) {
    auto* control = new T(padre);
    // What a label shows is shown as it is (see PlainLabel.h).
    if constexpr (std::is_base_of_v<QLabel, T>) control->setTextFormat(Qt::PlainText);
    control->setObjectName(QLatin1String(nombre));
    if (indice >= 0) control->setProperty("Index", indice);
    control->setGeometry(sitio);
    return control;
}

// The element of a control array (a map by index or by name); nullptr when
// it has none.
template <class Mapa>
typename Mapa::mapped_type Busca(const Mapa& pmControles, const typename Mapa::key_type& pkClave) {
    auto it = pmControles.find(pkClave);
    return it == pmControles.end() ? nullptr : it->second;
}

inline void Color_Texto(QWidget* pcControl, const QColor& pcColor) {
    QPalette paleta = pcControl->palette();
    paleta.setColor(QPalette::WindowText, pcColor);
    paleta.setColor(QPalette::Text, pcColor);
    pcControl->setPalette(paleta);
}

// The data screens' font, 8.25 points unless told.
inline QFont Letra(bool pbNegrita, double pdPuntos = 8.25) {
    QFont letra(QStringLiteral("MS Sans Serif"));
    letra.setPointSizeF(pdPuntos);
    letra.setBold(pbNegrita);
    return letra;
}

// The background of an input field while it has the focus.
inline QColor Color_Foco() { return QColor(255, 255, 192); }

// A field the user reads and does not type in: blue, out of the tab chain.
inline void Bloquea(QLineEdit* pcCampo) {
    pcCampo->setReadOnly(true);
    pcCampo->setFocusPolicy(Qt::NoFocus);
    Color_Texto(pcCampo, QColor(0, 0, 255));
}

// One field of a frame declared in one row: what it is, its index in its
// array, its place, its limit (the characters of a text box or a multi-line
// box, the digits of a number), the column it is bound to (its Tag) and its
// caption: a label of the Etiqueta array with the text of the strings table.
struct Campo {
    enum Clase {
        Dato,    // txtDato, one line
        Fecha,   // txtDato of a date: ten characters, centred
        Memo,    // txtDato, several lines
        Numero,  // txtNumero with decimals
        Entero,  // txtNumero without
        Lista,   // cmboDato; its code goes to a hidden box of its own
    };
    struct Rotulo {
        int indice = -1;  // none when negative
        QRect sitio;
        int texto = 0;  // none when 0
    };
    Clase clase;
    int indice;
    QRect sitio;
    int limite = 0;  // none when 0
    const char* columna = nullptr;
    Rotulo rotulo;
    bool calculado = false;  // read-only: the screen computes it
};

// Builds the controls of one screen in code, in the order of its tab walk.
// When the screen numbers its fields as they are built (Estilo::orden), each
// field (a text box, a number, a multi-line box, a list, a check box, a
// hidden box) takes the next "TabIndex"; when the screen watches its fields
// (Estilo::filtro), each text box, multi-line box and number the user types
// in sends its events to the screen's eventFilter, installed before a
// number's own handler so that the screen hears of a number once it is
// formatted. A command button's click calls the screen's Estilo::pulsa with
// its index, as a change of a number's text calls Estilo::cambia, a change of
// a list's entry Estilo::elige and a tick of a check box Estilo::marca.
class Constructor {
  public:
    // The font of what is built.
    enum class Letra_De {
        Padre,     // the parent's, untouched
        Pantalla,  // the data screens' font, plain (frames bold)
        Marco,     // the parent's (a bold frame's) plain; numbers bold
    };
    struct Estilo {
        Letra_De letra = Letra_De::Padre;
        bool partidos = false;  // labels wrap at word breaks
        bool barras = false;    // multi-line boxes always show their scroll bar
        bool orden = true;
        bool filtro = true;
        int primero = 0;  // the first tab index
        std::function<void(int)> pulsa = {};
        std::function<void(int)> cambia = {};
        std::function<void(int)> elige = {};
        std::function<void(int)> marca = {};
    };

    Constructor(QObject* pcPantalla, Estilo pcEstilo);

    // Gives a control built otherwise the next tab index.
    void Ordena(QWidget* pcControl);

    // A page: a frame of the Frame array, laid over the others, filling its
    // background, its caption bold.
    QGroupBox* Marco(QWidget* padre, int indice, const QRect& sitio, const char* nombre = "Frame");
    QLabel* Etiqueta(QWidget* padre, int indice, const QRect& sitio, const QString& texto = {});
    // piMaximo <= 0: no limit.
    QLineEdit* Dato(QWidget* padre, int indice, const QRect& sitio, int piMaximo);
    // A txtDato the screen fills and the user only reads (Bloquea).
    QLineEdit* Dato_Bloqueado(QWidget* padre, int indice, const QRect& sitio);
    // Right-aligned, with the number fields' handler (CampoNumero).
    QLineEdit* Numero(QWidget* padre, int indice, const QRect& sitio, bool pbDecimal, int piLimite);
    QLineEdit* Numero_Bloqueado(QWidget* padre, int indice, const QRect& sitio);
    // A number box without the handler, for a screen that installs it itself
    // or shows a figure it computes.
    QLineEdit* Caja_Numero(QWidget* padre, int indice, const QRect& sitio);
    // Tab moves on from it; piLargo characters at most (0: no limit).
    QPlainTextEdit* Memo(QWidget* padre, int indice, const QRect& sitio, int piLargo);
    QComboBox* Combo(QWidget* padre, int indice, const QRect& sitio);
    QCheckBox* Casilla(QWidget* padre, int indice, const QRect& sitio);
    // A hidden box or check box that holds what the screen binds by name.
    QLineEdit* Oculto(QWidget* padre, const QString& psNombre);
    QCheckBox* Casilla_Oculta(QWidget* padre, const QString& psNombre);
    // A command button of the array psArray; its click calls pfPulsa, the
    // style's pulsa unless given.
    QPushButton* Boton(QWidget* padre, int indice, const QRect& sitio,
                       const char* psArray = "Boton", std::function<void(int)> pfPulsa = {});
    // A command button with its picture over its caption.
    QToolButton* Boton_Dibujo(QWidget* padre, int indice, const QRect& sitio);

    // The fields of the table, in its order, each after its caption; each
    // field with its column as its Tag. pfHecho gets each row with its field
    // and its caption (nullptr when the row has none).
    void Campos(QWidget* padre, std::span<const Campo> paFilas,
                const std::function<void(const Campo&, QWidget*, QLabel*)>& pfHecho);

  private:
    void Pon_Letra(QWidget* pcControl, bool pbNegrita = false) const;
    void Campo_Nuevo(QWidget* pcCampo, bool pbFiltrado);
    // A line edit of the array psArray; the screen's filter watches it when pbFiltrada.
    QLineEdit* Caja(QWidget* padre, const char* psArray, int indice, const QRect& sitio,
                    bool pbFiltrada);
    template <class T>
    T* Campo_De(QWidget* padre, const char* psArray, int indice, const QRect& sitio);
    template <class T>
    T* Escondido(QWidget* padre, const QString& psNombre);

    QObject* pantalla_;
    Estilo estilo_;
    int orden_;
};

}  // namespace controles
