/*
 * Checks libOmbrica.so from outside and from inside. The first test runs a separate client program
 * on the fixture's database as a child process and compares its exit code and printed lines. The
 * second walks the objects loaded in the test process to find the library's no-delete flag, then
 * makes and releases objects through its factory.
 */
#include <elf.h>
#include <link.h>

#include <QProcess>
#include <cstring>

#include "lib/entitydata/Ombrica.h"
#include "tests/lib/entitydata/EntityDataFixture.h"

using namespace kestro::test;

namespace {

// The dynamic flags of the loaded libOmbrica.so.
struct Busqueda {
    bool encontrada = false;
    bool nodelete = false;
};

// dl_iterate_phdr calls this for each loaded object: returning 0 moves on to the next one, and 1
// stops the walk once the library is found.
int mira(dl_phdr_info* info, size_t, void* datos) {
    auto* b = static_cast<Busqueda*>(datos);
    if (!info->dlpi_name || !std::strstr(info->dlpi_name, "libOmbrica.so")) return 0;
    b->encontrada = true;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        if (info->dlpi_phdr[i].p_type != PT_DYNAMIC) continue;
        // p_vaddr is relative to the load address, so the two are added to reach the dynamic table
        // in memory. The table has no length; DT_NULL ends it.
        auto* d = reinterpret_cast<const ElfW(Dyn)*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
        for (; d->d_tag != DT_NULL; ++d)
            if (d->d_tag == DT_FLAGS_1 && (d->d_un.d_val & DF_1_NODELETE)) b->nodelete = true;
    }
    return 1;
}

TEST_F(EntityData, AClientLinkingOnlyTheLibraryMakesAndUsesBothClasses) {
    exec(
        {"INSERT INTO TBBSDAGE (DAGENIF, DAGEDISCRI, DAGERAZSOCIAL) VALUES ('B1', 'ZA', "
         "'Cooperativa Ejemplo')"});
    QProcess cliente;
    cliente.start(QStringLiteral(OMBRICA_CLIENTE), {base});
    ASSERT_TRUE(cliente.waitForFinished(30000));
    EXPECT_EQ(cliente.exitCode(), 0) << cliente.readAllStandardError().toStdString();
    // The last 1 on the second line is the numeric result of Existe_Entidad for B1 / ZB, a pair
    // that was not inserted above.
    EXPECT_EQ(QString::fromUtf8(cliente.readAllStandardOutput()),
              "Ombrica 6.0 Ombrica.clsDG05 Ombrica.clsAdo05\n"
              "1 Cooperativa Ejemplo 1\n"
              "Cooperativa Ejemplo\n");
}

TEST_F(EntityData, TheLibraryStaysLoadedAndNamesItsClasses) {
    Busqueda b;
    dl_iterate_phdr(mira, &b);
    ASSERT_TRUE(b.encontrada);
    EXPECT_TRUE(b.nodelete);
    EXPECT_STREQ(Ombrica_Identidad()->descripcion, ombrica::kDescripcion);
    // By programmatic identifier without regard to case, or by class identifier.
    for (const char* nombre : {"Ombrica.clsDG05", "OMBRICA.CLSDG05", ombrica::kIdClaseDG05}) {
        void* objeto = Ombrica_Crea(nombre);
        EXPECT_NE(objeto, nullptr) << nombre;
        Ombrica_Libera(nombre, objeto);
    }
    EXPECT_EQ(Ombrica_Crea(nullptr), nullptr);
    EXPECT_EQ(Ombrica_Crea("clsDG05"), nullptr);
}

}  // namespace
