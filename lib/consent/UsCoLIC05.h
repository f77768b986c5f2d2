#pragma once
// The data-protection consent panel: title, salutation of the person
// responsible, the statement of the law, the consent document and the two
// choices "Acepto" / "No acepto".

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <array>
#include <cstdint>

#include "lib/consent/TessalyExport.h"

class QLabel;
class QRadioButton;
class QTextEdit;

class TESSALY_EXPORT UsCoLIC05 : public QWidget {
    Q_OBJECT
  public:
    enum TipIdioma : std::int32_t { Castellano = 0, Euskera = 1 };
    Q_ENUM(TipIdioma)
    enum TipAceptar : std::int32_t { No = 0, Si = 1, Pendiente = 3 };
    Q_ENUM(TipAceptar)

  private:
    Q_PROPERTY(TipIdioma Idioma READ Idioma WRITE setIdioma)
    Q_PROPERTY(TipAceptar Aceptado READ Aceptado WRITE setAceptado)
    Q_PROPERTY(QString Documento READ Documento WRITE setDocumento)
    Q_PROPERTY(QString Responsable READ Responsable WRITE setResponsable)

  public:
    static constexpr int kWidthTwips = 11775;
    static constexpr int kHeightTwips = 7695;

    explicit UsCoLIC05(QWidget* parent = nullptr);

    // Any value other than Castellano shows Basque. A new value shows the next
    // time the panel is shown.
    TipIdioma Idioma() const { return m_Idioma; }
    void setIdioma(TipIdioma value);
    TipAceptar Aceptado() const { return m_Aceptado; }
    // Also clears both choices, whatever the value.
    void setAceptado(TipAceptar value);
    QString Documento() const { return m_Documento; }
    void setDocumento(const QString& value);
    QString Responsable() const { return m_Responsable; }
    void setResponsable(const QString& value);

    // The host's saved design: keys "Idioma", "Aceptado", "Documento",
    // "Responsable"; a missing key reads as 0 or the empty text.
    void ReadProperties(const QVariantMap& bag);
    QList<QPair<QString, QVariant>> WriteProperties() const;

  signals:
    // After a click on either choice has set Aceptado.
    void AceptarClick();
    // A property was written by the host, so its saved design is out of date.
    void PropertyChanged(const QString& name);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void elegir(int index);
    void refrescar();
    void colocarOpciones();
    void cargarDocumento(bool euskera);

    TipIdioma m_Idioma = Castellano;
    TipAceptar m_Aceptado = No;
    QString m_Documento;
    QString m_Responsable;

    QLabel* Image1_ = nullptr;
    QLabel* Image2_ = nullptr;
    QLabel* Image3_ = nullptr;
    QLabel* LblTitulo_ = nullptr;
    QLabel* Respon_ = nullptr;
    QLabel* Texto_ = nullptr;
    QTextEdit* RTB_ = nullptr;
    QWidget* Frame1_ = nullptr;
    std::array<QRadioButton*, 2> Aceptar_{};
};
