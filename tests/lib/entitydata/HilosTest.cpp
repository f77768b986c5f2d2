#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <thread>
#include <vector>

#include "tests/lib/entitydata/EntityDataFixture.h"

using namespace kestro::test;

namespace {

// Objects of different threads on one password-protected file: the working
// copy, the key derivation and the lock file they share are guarded, so no
// call fails that would not fail alone.
TEST_F(EntityData, FourThreadsOnOneProtectedFileManyTimes) {
    constexpr int kHilos = 4, kVueltas = 30;
    for (int t = 0; t < kHilos; ++t)
        exec({QString("INSERT INTO TBBSDAGE (DAGENIF, DAGEDISCRI, DAGERAZSOCIAL) "
                      "VALUES ('B%1', '001', 'Entidad %1')")
                  .arg(t)});
    protect(base, "CLAVE");
    std::atomic<int> fallos{0};
    std::vector<std::thread> hilos;
    for (int t = 0; t < kHilos; ++t)
        hilos.emplace_back([&, t] {
            clsDG05 propio;
            const QString nif = QString("B%1").arg(t);
            for (int i = 0; i < kVueltas; ++i) {
                T_clsDG entidad;
                if (!propio.Recuperar_Datos_Entidad(nif, "001", base, entidad, "CLAVE")) ++fallos;
                if (propio.Existe_Entidad(nif, "001", base, "CLAVE") != Cod_Retorno::Existe)
                    ++fallos;
                if (i % 10 == 9) {
                    entidad.DAGERAZSOCIAL = QString("Vuelta %1").arg(i);
                    if (!propio.Grabar_Datos_Entidad(nif, "001", base, entidad, "CLAVE")) ++fallos;
                }
            }
        });
    for (auto& h : hilos) h.join();
    EXPECT_EQ(fallos.load(), 0);
    // Every thread's last write reached the file, which still needs its password.
    for (int t = 0; t < kHilos; ++t) {
        T_clsDG entidad;
        ASSERT_TRUE(
            dg.Recuperar_Datos_Entidad(QString("B%1").arg(t), "001", base, entidad, "CLAVE"));
        EXPECT_EQ(entidad.DAGERAZSOCIAL, QString("Vuelta %1").arg(kVueltas - 1));
    }
    EXPECT_EQ(dg.Existe_Entidad("B0", "001", base), Cod_Retorno::Error);
    EXPECT_FALSE(QFile::exists(folder.basesPath() + QFileInfo(base).completeBaseName() + ".ldb"));
}

}  // namespace
