#pragma once
// A form registry of stand-in forms for the screens that later issues bring:
// plain widgets named after their form, loaded on first use.

#include <QCoreApplication>
#include <QEvent>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "app/shell/ModFunci/Pantallas.h"

class RegistroPrueba : public Registro_Formularios {
  public:
    using Fabrica = std::function<QWidget*()>;

    RegistroPrueba() { Establece_Registro_Formularios(this); }
    ~RegistroPrueba() override {
        Establece_Registro_Formularios(nullptr);
        for (auto& f : cargados_) delete f.data();
    }

    // Forms the program has; a name not given here is a form it has not yet.
    void Conoce(const QStringList& nombres) {
        for (const QString& n : nombres) fabricas_[n] = nullptr;
    }
    void Conoce(const QString& nombre, Fabrica fabrica) { fabricas_[nombre] = std::move(fabrica); }

    QWidget* Cargado(const QString& n) const override {
        return cargados_.contains(n) ? cargados_.value(n).data() : nullptr;
    }
    QWidget* Carga(const QString& n) override {
        if (QWidget* f = Cargado(n)) return f;
        if (!fabricas_.contains(n)) return nullptr;
        QWidget* f = fabricas_[n] ? fabricas_[n]() : new QWidget;
        f->setObjectName(n);
        cargados_[n] = f;
        cargas_.append(n);
        return f;
    }
    void Muestra(QWidget* f) override { f->show(); }
    void Oculta(QWidget* f) override { f->hide(); }
    void Descarga(const QString& n) override {
        if (!cargados_.contains(n)) return;
        QPointer<QWidget> f = cargados_.take(n);
        if (f) {
            f->hide();
            f->deleteLater();
        }
    }

    // "V" loaded and visible, "H" loaded and hidden, "-" not loaded.
    QString Estado(const QString& n) const {
        QWidget* f = Cargado(n);
        if (!f) return "-";
        return f->isVisible() ? "V" : "H";
    }
    static void Limpia() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QStringList cargas_;  // every load, in order

  private:
    QMap<QString, Fabrica> fabricas_;
    QMap<QString, QPointer<QWidget>> cargados_;
};
