#pragma once
// The title bar of the data screens: a coloured band with a title and an
// optional subtitle, or a plain band used as a separator.

#include <QString>
#include <QWidget>

namespace kestro::ui {

class BarraNX2 : public QWidget {
    Q_OBJECT
  public:
    explicit BarraNX2(QWidget* parent = nullptr);

    void setTitulo(const QString& titulo);
    QString titulo() const { return titulo_; }
    void setSubtitulo(const QString& subtitulo);
    QString subtitulo() const { return subtitulo_; }
    void setMostrarTitulo(bool mostrar);
    void setMostrarSubtitulo(bool mostrar);
    // The colour setting of the design (1 to 6); others read as 1.
    void setColor(int esquema);
    int color() const { return esquema_; }
    // The title's point size, by the screens' rule on the text's length.
    int tamanoFuente() const { return font().pointSize(); }

    // 8 points for a text over 74 characters, 10 over 49, else 12.
    static int tamanoFuentePara(const QString& texto);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString titulo_;
    QString subtitulo_;
    bool mostrarTitulo_ = true;
    bool mostrarSubtitulo_ = true;
    int esquema_ = 1;
};

}  // namespace kestro::ui
