// What each folder may include, read from the source tree itself: the floors
// (platform < lib < app), the order of the subsystems inside app/ and of the
// subfolders inside training/, and SQLite only behind the provider.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One step of an order: the files whose path begins with prefix. A file may
// include its own step and the steps of a lower rank, nothing else.
struct Step {
    std::string_view prefix;
    int rank;
};

const Step kFloors[] = {{"platform/", 0}, {"lib/", 1}, {"app/", 2}};

// The program's own files (main.cpp, RegistroFormularios) stand over every subsystem.
const Step kSubsystems[] = {
    {"app/shell/", 0},    {"app/entities/", 1},   {"app/pickers/", 1}, {"app/insertion/", 2},
    {"app/training/", 2}, {"app/generation/", 3}, {"app/", 4}};

// Controles.h and any other file of the folder itself are shared by every
// subfolder; RegistroFormacion registers the screens of them all.
const Step kTraining[] = {{"app/training/", 0},
                          {"app/training/participants/", 1},
                          {"app/training/action/", 1},
                          {"app/training/actiontypes/", 2},
                          {"app/training/owncosts/", 2},
                          {"app/training/invoices/", 2},
                          {"app/training/activities/", 3},
                          {"app/training/RegistroFormacion.", 4}};

const std::span<const Step> kOrders[] = {kFloors, kSubsystems, kTraining};

// The folders beside the floors, which no product file includes.
const std::string_view kBeside[] = {"tests/", "tools/", "data/", "bench/"};

// Besides the provider, the schema builder that makes the shipped databases,
// the benchmarks' plain SQLite anchors and the tests' fixtures reach SQLite.
const std::string_view kSqliteAllowed[] = {"platform/provider/", "data/schema/", "bench/",
                                           "tests/"};

struct Include {
    std::string from;  // a path from the tree's root
    std::string to;    // as resolved in the tree, or as written when it is not there
    bool operator==(const Include&) const = default;
};

// Includes that break the order and are known: none. An entry stays only as
// long as its include does.
const std::vector<Include> kExceptions = {};

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

const Step* stepOf(std::string_view path, std::span<const Step> order) {
    const Step* found = nullptr;
    for (const Step& s : order)
        if (startsWith(path, s.prefix) && (!found || s.prefix.size() > found->prefix.size()))
            found = &s;
    return found;
}

bool isSqlite(std::string_view header) { return fs::path(header).filename() == "sqlite3.h"; }

// Why the include breaks the rules, or nothing when it keeps them.
std::optional<std::string> fault(const Include& inc) {
    if (isSqlite(inc.to) &&
        std::none_of(std::begin(kSqliteAllowed), std::end(kSqliteAllowed),
                     [&](std::string_view p) { return startsWith(inc.from, p); }))
        return "SQLite outside the provider";
    if (!stepOf(inc.from, kFloors)) return std::nullopt;  // tests, tools, data, bench
    if (isSqlite(inc.to)) return std::nullopt;
    if (std::any_of(std::begin(kBeside), std::end(kBeside),
                    [&](std::string_view p) { return startsWith(inc.to, p); }))
        return "a product file includes what lies beside the floors";
    for (std::span<const Step> order : kOrders) {
        const Step* a = stepOf(inc.from, order);
        const Step* b = stepOf(inc.to, order);
        if (!a || !b || a == b) continue;
        if (b->rank > a->rank)
            return "up from " + std::string(a->prefix) + " to " + std::string(b->prefix);
        if (b->rank == a->rank)
            return "sideways from " + std::string(a->prefix) + " to " + std::string(b->prefix);
    }
    return std::nullopt;
}

// Every #include of the source files under root's folders: a quoted one
// resolved from the root, else from the including file's folder.
std::vector<Include> scan(const fs::path& root) {
    static const std::regex directive(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> out;
    for (const char* top : {"platform", "lib", "app", "tools", "data", "bench", "tests"}) {
        if (!fs::is_directory(root / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const fs::path& p = entry.path();
            const auto ext = p.extension();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".c")) continue;
            const std::string from = p.lexically_relative(root).generic_string();
            std::ifstream in(p);
            std::string line;
            std::smatch m;
            while (std::getline(in, line)) {
                if (!std::regex_search(line, m, directive)) continue;
                std::string to = m[2].str();
                if (m[1] == "\"" && !fs::exists(root / to)) {
                    const fs::path beside = (p.parent_path() / to).lexically_normal();
                    if (fs::exists(beside)) to = beside.lexically_relative(root).generic_string();
                }
                out.push_back({from, to});
            }
        }
    }
    return out;
}

std::string show(const Include& inc) { return inc.from + " -> " + inc.to; }

TEST(Includes, TheRulesRefuseWhatGoesUpOrSideways) {
    struct Case {
        Include inc;
        bool refused;
    };
    const Case cases[] = {
        // The floors.
        {{"platform/ui/ListGrid.cpp", "platform/provider/Connection.h"}, false},
        {{"platform/ui/ListGrid.cpp", "lib/data/clsAcDat.h"}, true},
        {{"lib/data/clsAcDat.cpp", "app/shell/ModVarCom.h"}, true},
        {{"lib/data/clsAcDat.cpp", "platform/values/Value.h"}, false},
        {{"app/shell/ModVarCom.cpp", "tests/support/TempProgramFolder.h"}, true},
        {{"app/shell/ModVarCom.cpp", "QString"}, false},
        // The subsystems of app/.
        {{"app/shell/Pantalla.cpp", "app/entities/FrmAccio.h"}, true},
        {{"app/entities/FrmAccio.cpp", "app/shell/Pantalla.h"}, false},
        {{"app/entities/FrmAccio.cpp", "app/pickers/Selector.h"}, true},
        {{"app/pickers/Selector.cpp", "app/entities/Listas.h"}, true},
        {{"app/insertion/project/FrmDALA.cpp", "app/pickers/FrmAYU.h"}, false},
        {{"app/insertion/project/FrmDALA.cpp", "app/training/Controles.h"}, true},
        {{"app/training/participants/FrmPARDE.cpp", "app/insertion/project/FrmMDALA.h"}, true},
        {{"app/training/action/FrmMDATR.cpp", "app/generation/FrmGDTR.h"}, true},
        {{"app/generation/FrmGDTR.cpp", "app/training/action/FrmMDATR.h"}, false},
        {{"app/generation/FrmGDTR.cpp", "app/RegistroFormularios.h"}, true},
        {{"app/RegistroFormularios.cpp", "app/generation/FrmGDTR.h"}, false},
        // The subfolders of training/.
        {{"app/training/participants/FrmPARDE.cpp", "app/training/action/FrmMDATR.h"}, true},
        {{"app/training/action/FrmMDATR.cpp", "app/training/participants/FrmPARTR.h"}, true},
        {{"app/training/action/FrmMDATR.cpp", "app/training/owncosts/frmTRCO.h"}, true},
        {{"app/training/owncosts/frmTRCO.cpp", "app/training/action/ImportesFormacion.h"}, false},
        {{"app/training/owncosts/frmTRCO.cpp", "app/training/invoices/frmTRFA.h"}, true},
        {{"app/training/activities/FrmMaque.h", "app/training/actiontypes/Periodo.h"}, false},
        {{"app/training/actiontypes/Periodo.cpp", "app/training/activities/FrmMaque.h"}, true},
        {{"app/training/actiontypes/FrmPract.h", "app/training/Controles.h"}, false},
        {{"app/training/Controles.h", "app/training/action/FrmMDATR.h"}, true},
        {{"app/training/RegistroFormacion.cpp", "app/training/activities/FrmMaque.h"}, false},
        {{"app/training/action/FrmMDATR.cpp", "app/training/RegistroFormacion.h"}, true},
        // SQLite.
        {{"platform/provider/Connection.cpp", "sqlite3.h"}, false},
        {{"platform/values/Value.cpp", "sqlite3.h"}, true},
        {{"app/entities/FrmCarga.cpp", "sqlite3.h"}, true},
        {{"tools/samplepackage/main.cpp", "sqlite3.h"}, true},
        {{"data/schema/SchemaBuilder.cpp", "sqlite3.h"}, false},
        {{"bench/LoadBench.cpp", "sqlite3.h"}, false},
        {{"tests/support/TempProgramFolder.cpp", "sqlite3.h"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(show(c.inc));
        EXPECT_EQ(fault(c.inc).has_value(), c.refused) << fault(c.inc).value_or("");
    }
}

TEST(Includes, TheScanReadsEveryFormOfTheDirective) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const fs::path root = dir.path().toStdString();
    auto write = [&](const std::string& path, const std::string& text) {
        fs::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    };
    write("app/shell/Pantalla.h", "#pragma once\n");
    write("app/entities/Listas.h", "#pragma once\n");
    write("app/shell/Pantalla.cpp",
          "#include \"app/shell/Pantalla.h\"\n"
          "  #  include \"../entities/Listas.h\"\n"
          "#include <sqlite3.h>\n"
          "// #include is only a word here\n");
    const std::vector<Include> found = scan(root);
    const std::vector<Include> expected = {{"app/shell/Pantalla.cpp", "app/shell/Pantalla.h"},
                                           {"app/shell/Pantalla.cpp", "app/entities/Listas.h"},
                                           {"app/shell/Pantalla.cpp", "sqlite3.h"}};
    ASSERT_EQ(found, expected);
    EXPECT_TRUE(fault(found[1]).has_value());
    EXPECT_TRUE(fault(found[2]).has_value());
}

TEST(Includes, TheSourceTreeKeepsTheRules) {
    const fs::path root = KESTRO_SOURCE_DIR;
    const std::vector<Include> includes = scan(root);
    ASSERT_TRUE(std::count(includes.begin(), includes.end(),
                           Include{"app/shell/Pantalla.cpp", "app/shell/Pantalla.h"}))
        << "the scan did not read " << root;
    std::vector<Include> seen;
    for (const Include& inc : includes) {
        const auto why = fault(inc);
        if (!why) continue;
        if (std::count(std::begin(kExceptions), std::end(kExceptions), inc)) {
            seen.push_back(inc);
            continue;
        }
        ADD_FAILURE() << show(inc) << ": " << *why;
    }
    for (const Include& known : kExceptions) {
        EXPECT_TRUE(std::count(seen.begin(), seen.end(), known))
            << show(known) << " keeps the rules now: take it off the exceptions";
    }
}

}  // namespace
