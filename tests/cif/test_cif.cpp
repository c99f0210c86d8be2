// CIF input: the group found from operations, Hall or H-M symbols, matched to a setting
// Orbelle draws at any origin, the sites moved with it, and every refusal leaving the
// diagram alone.
#include "cif/cif.h"

#include "../engine/engine_testing.h"
#include "groups/identify.h"
#include "engine/module1.h"

#include <gemmi/cif.hpp>
#include <gemmi/numb.hpp>
#include <gemmi/symmetry.hpp>

#include <QtTest>

#include <cmath>

namespace {

// A small-molecule CIF around the given symmetry lines, with two atom sites.
std::string smallCif(const std::string& symmetry)
{
    return "data_test\n_cell_length_a 5.0\n_cell_length_b 6.0\n_cell_length_c 7.0\n"
           "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n"
           + symmetry
           + "\nloop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
             "O1 0.2000(3) 0.2500 0.1000(2)\nFe1 0 0 0\n";
}

std::string operations(std::initializer_list<const char*> ops)
{
    std::string text = "loop_\n_space_group_symop_operation_xyz\n";
    for (const char* op : ops)
        text += std::string("'") + op + "'\n";
    return text;
}

}  // namespace

class TestCif : public QObject {
    Q_OBJECT
private slots:
    void init() { Module1::startup(800, 600); }
    void readable_data();
    void readable();
    void refused_data();
    void refused();
    void shiftedOriginMovesTheSite();
    void mmcifSitesAreFractionalised();
    void siteBecomesTheGeneralPosition();
    void publishedStructure_data();
    void publishedStructure();
};

void TestCif::readable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("setting");  // the entry's setting, from the Tables via gemmi
    QTest::addColumn<QString>("source");
    // Operations as gemmi's table lists them for each setting.
    QTest::newRow("pnma-operations")
        << QString::fromStdString(smallCif(operations({"x,y,z", "-x+1/2,-y,z+1/2", "x+1/2,-y+1/2,-z+1/2",
                                                       "-x,y+1/2,-z", "-x,-y,-z", "x+1/2,y,-z+1/2",
                                                       "-x+1/2,y+1/2,z+1/2", "x,-y+1/2,z"})))
        << "P n m a" << "symmetry operations";
    QTest::newRow("pbnm-operations-old-tag")
        << QString::fromStdString(smallCif(
               "loop_\n_symmetry_equiv_pos_as_xyz\n'x,y,z'\n'-x,-y,z+1/2'\n'x+1/2,-y+1/2,-z'\n"
               "'-x+1/2,y+1/2,-z+1/2'\n'-x,-y,-z'\n'x,y,-z+1/2'\n'-x+1/2,y+1/2,z'\n'x+1/2,-y+1/2,z+1/2'\n"))
        << "P b n m" << "symmetry operations";
    QTest::newRow("pbnm-hm-only") << QString::fromStdString(smallCif("_symmetry_space_group_name_H-M 'P b n m'"))
                                  << "P b n m" << "space-group symbol";
    QTest::newRow("p21c-hm-only") << QString::fromStdString(smallCif("_space_group_name_H-M_alt 'P 1 21/c 1'"))
                                  << "P 1 2_1/c 1" << "space-group symbol";
    QTest::newRow("c2c-hall-only") << QString::fromStdString(smallCif("_space_group_name_Hall '-C 2yc'"))
                                   << "C 1 2/c 1" << "Hall symbol";
    // Settings that share an 'e' symbol with another at another origin stay in their own.
    QTest::newRow("cmmb-hm-only") << QString::fromStdString(smallCif("_space_group_name_H-M_alt 'C m m b'"))
                                  << "C m m b" << "space-group symbol";
    QTest::newRow("cccb-origin-2-hall-only") << QString::fromStdString(smallCif("_space_group_name_Hall '-C 2a 2c'"))
                                             << "C c c b" << "Hall symbol";
    // The Hall symbol is read before the H-M symbol; a broken one leaves the H-M to answer.
    QTest::newRow("broken-hall-then-hm")
        << QString::fromStdString(smallCif("_space_group_name_Hall 'Q 9 9'\n_space_group_name_H-M_alt 'P 21 21 21'"))
        << "P 2_1 2_1 2_1" << "space-group symbol";
}

void TestCif::readable()
{
    QFETCH(QString, text);
    QFETCH(QString, setting);
    QFETCH(QString, source);
    const QString before = EngineTesting::commands().join(' ');
    Cif::Structure s;
    const std::string error = Cif::read_text(text.toStdString(), "t.cif", s);
    QVERIFY2(error.empty(), error.c_str());
    QVERIFY(s.entry != nullptr);
    QCOMPARE(QString::fromStdString(s.entry->setting), setting);
    QVERIFY2(QString::fromStdString(s.source).contains(source), s.source.c_str());
    QCOMPARE(int(s.sites.size()), 2);
    QCOMPARE(QString::fromStdString(s.sites[0].label), QStringLiteral("O1"));
    QCOMPARE(EngineTesting::commands().join(' '), before);  // reading builds nothing

    QCOMPARE(Cif::load(s), std::string());
    // What was built is the very group the file states, named as the file names it.
    const Groups::Identity id = Groups::identify();
    QCOMPARE(id.number, s.entry->number);
    QCOMPARE(QString::fromStdString(id.setting.empty() ? s.entry->setting : id.setting), setting);
}

void TestCif::refused_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("problem");
    QTest::newRow("cubic-by-symbol") << QString::fromStdString(smallCif("_symmetry_space_group_name_H-M 'F m -3 m'"))
                                     << "No. 225 (F m -3 m), is cubic";
    // Generators only: they close into the cubic group P 4 3 2.
    QTest::newRow("cubic-by-operations") << QString::fromStdString(smallCif(operations({"x,y,z", "-y,x,z", "z,x,y"})))
                                         << "No. 207 (P 4 3 2), is cubic";
    QTest::newRow("tetragonal") << QString::fromStdString(smallCif("_space_group_name_H-M_alt 'P 4/m m m'"))
                                << "is tetragonal";
    QTest::newRow("triclinic") << QString::fromStdString(smallCif("_space_group_name_H-M_alt 'P -1'"))
                               << "is triclinic";
    QTest::newRow("monoclinic-c-unique") << QString::fromStdString(smallCif("_space_group_name_H-M_alt 'P 1 1 21/b'"))
                                         << "which Orbelle cannot draw";
    QTest::newRow("axes-mixed") << QString::fromStdString(smallCif(operations({"x,y,z", "y,x,-z"})))
                                << "cannot draw";
    // Translations of 1/24 along each axis close into 8 x 24^3 operations; the closure
    // stops at 192, the most a space group holds in its conventional cell.
    QTest::newRow("translations-of-1/24")
        << QString::fromStdString(smallCif(operations({"x,y,z", "x+1/24,y,z", "x,y+1/24,z", "x,y,z+1/24",
                                                      "-x,-y,-z", "-x,y,z", "x,-y,z"})))
        << "more than 192 operations within one cell";
    // Pm with the translation (0, 0, 1/2): a mirror normal to c at 0 and at 1/4. No setting
    // is to blame; the cell is twice as long as it needs to be.
    QTest::newRow("multiple-cell-mirrors") << QString::fromStdString(smallCif(operations({"x,y,z", "x,y,-z", "x,y,-z+1/2"})))
                                           << "the translations (0, 0, 1/2), which no centring gives";
    QTest::newRow("multiple-cell-axis") << QString::fromStdString(smallCif(operations({"x,y,z", "-x,y,-z", "x+1/2,y,z"})))
                                        << "the cell is a multiple of a smaller one";
    QTest::newRow("no-symmetry") << QString::fromStdString(smallCif("")) << "states no symmetry";
    QTest::newRow("unknown-symbol") << QString::fromStdString(smallCif("_space_group_name_H-M_alt 'Q 7'"))
                                    << "names no space group";
    QTest::newRow("bad-operation") << QString::fromStdString(smallCif(operations({"x,y,z", "-x,q,z"})))
                                   << "cannot be read";
    QTest::newRow("broken-syntax") << QStringLiteral("data_x\nloop_\n_a\n'unclosed\n")
                                   << "not a readable CIF";
    QTest::newRow("not-cif") << QStringLiteral("{\"format\": \"orbelle-diagram\"}") << "not a readable CIF";
}

void TestCif::refused()
{
    QFETCH(QString, text);
    QFETCH(QString, problem);
    QVERIFY(Module1::apply_command("m10").empty());
    const QStringList commands = EngineTesting::commands();
    const QStringList positions = EngineTesting::positions();
    Cif::Structure s;
    const std::string error = Cif::read_text(text.toStdString(), "t.cif", s);
    QVERIFY2(QString::fromStdString(error).contains(problem), error.c_str());
    // A refusal names its real reason, never a setting of a cell it could not read.
    if (problem.contains(QLatin1String("multiple")) || problem.contains(QLatin1String("centring")))
        QVERIFY2(!QString::fromStdString(error).contains(QLatin1String("setting")), error.c_str());
    QCOMPARE(EngineTesting::commands(), commands);
    QCOMPARE(EngineTesting::positions(), positions);
}

// Pnma with its origin moved by 1/8 along a: the x translations of the operations that
// reverse x change by 1/4. A site at x = 0.2 there lies at 0.325 at the Tables' origin,
// or half a cell on (a translation that keeps every element of Pnma).
void TestCif::shiftedOriginMovesTheSite()
{
    const std::string text = smallCif(operations({"x,y,z", "-x+1/4,-y,z+1/2", "x+1/2,-y+1/2,-z+1/2",
                                                  "-x+3/4,y+1/2,-z", "-x+3/4,-y,-z", "x+1/2,y,-z+1/2",
                                                  "-x+1/4,y+1/2,z+1/2", "x,-y+1/2,z"}));
    Cif::Structure s;
    const std::string error = Cif::read_text(text, "shifted.cif", s);
    QVERIFY2(error.empty(), error.c_str());
    QCOMPARE(QString::fromStdString(s.entry->setting), QStringLiteral("P n m a"));
    // Moving is said, and the file's coordinates are kept beside the drawn ones.
    QVERIFY(s.moved());
    QVERIFY2(QString::fromStdString(s.movedNote()).contains(QStringLiteral("P n m a")), s.movedNote().c_str());
    QCOMPARE(s.sites[0].fileX, 0.2);
    QCOMPARE(s.sites[0].fileZ, 0.1);
    const double dx = std::fmod(s.sites[0].x - 0.325 + 2, 0.5);
    QVERIFY2(std::abs(dx) < 1e-9 || std::abs(dx - 0.5) < 1e-9, qPrintable(QString::number(s.sites[0].x)));
    const double dy = std::fmod(s.sites[0].y - 0.25 + 2, 0.5);
    QVERIFY2(std::abs(dy) < 1e-9 || std::abs(dy - 0.5) < 1e-9, qPrintable(QString::number(s.sites[0].y)));
}

void TestCif::mmcifSitesAreFractionalised()
{
    const std::string text =
        "data_1ABC\n_cell.length_a 10\n_cell.length_b 20\n_cell.length_c 40\n"
        "_cell.angle_alpha 90\n_cell.angle_beta 90\n_cell.angle_gamma 90\n"
        "_symmetry.space_group_name_H-M 'P 21 21 21'\n"
        "loop_\n_atom_site.group_PDB\n_atom_site.id\n_atom_site.label_atom_id\n"
        "_atom_site.label_comp_id\n_atom_site.label_seq_id\n_atom_site.Cartn_x\n"
        "_atom_site.Cartn_y\n_atom_site.Cartn_z\n"
        "ATOM 1 CA GLY 1 2.5 5.0 10.0\nATOM 2 N GLY 1 1.0 2.0 4.0\n";
    Cif::Structure s;
    const std::string error = Cif::read_text(text, "1abc.cif", s);
    QVERIFY2(error.empty(), error.c_str());
    QCOMPARE(QString::fromStdString(s.entry->symbol), QStringLiteral("P2_12_12_1"));
    QCOMPARE(int(s.sites.size()), 2);
    QCOMPARE(QString::fromStdString(s.sites[0].label), QStringLiteral("CA GLY 1"));
    // 2.5 / 10, 5 / 20, 10 / 40: the standard setting is at gemmi's own origin.
    QCOMPARE(s.sites[0].x, 0.25);
    QCOMPARE(s.sites[0].y, 0.25);
    QCOMPARE(s.sites[0].z, 0.25);
}

void TestCif::siteBecomesTheGeneralPosition()
{
    Cif::Structure s;
    const std::string text = smallCif("_symmetry_space_group_name_H-M 'P n m a'");
    QVERIFY(Cif::read_text(text, "t.cif", s).empty());
    QCOMPARE(Cif::load(s, 0), std::string());
    QCOMPARE(Module1::pos(1, 1), 0.2f);
    QCOMPARE(Module1::pos(2, 1), 0.25f);
    QCOMPARE(Module1::pos(3, 1), 0.1f);
    QVERIFY(!Cif::load(s, 5).empty());
}

void TestCif::publishedStructure_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("status");  // the status line, as the Tables name the setting
    // Each in the setting its authors chose; the sources are named in the files.
    QTest::newRow("lamno3-pbnm") << "lamno3_pbnm.cif" << "Pnma (No. 62), setting P b n m";
    QTest::newRow("aragonite-pmcn") << "aragonite_pmcn.cif" << "Pnma (No. 62), setting P m c n";
    QTest::newRow("monazite-p21n") << "monazite_p21n.cif" << "P2₁/c (No. 14), setting P 1 2₁/n 1";
    QTest::newRow("fergusonite-i2a") << "fergusonite_i2a.cif" << "C2/c (No. 15), setting I 1 2/a 1";
    // Origin choice 2: the inversion centre at the origin, the 2-fold axes a quarter off it.
    QTest::newRow("sulfur-fddd-origin-2") << "sulfur_fddd_origin2.cif" << "Fddd (No. 70), origin 2";
}

// A published structure opens in its own setting at its own origin: the group is the one
// gemmi names from the file's H-M symbol, and every site is offered exactly where the file
// puts it, read back from the file by gemmi's own parser.
void TestCif::publishedStructure()
{
    QFETCH(QString, file);
    QFETCH(QString, status);
    const std::string path = std::string(ORBELLE_TEST_DATA) + "/" + file.toStdString();
    Cif::Structure s;
    const std::string error = Cif::read(path, s);
    QVERIFY2(error.empty(), error.c_str());
    QVERIFY(s.entry != nullptr);

    gemmi::cif::Document doc = gemmi::cif::read_file(path);
    gemmi::cif::Block& block = doc.sole_block();
    const std::string* hm = block.find_value("_symmetry_space_group_name_H-M");
    QVERIFY(hm != nullptr);
    const gemmi::SpaceGroup* stated = gemmi::find_spacegroup_by_name(gemmi::cif::as_string(*hm));
    QVERIFY(stated != nullptr);
    QCOMPARE(s.entry->number, stated->number);
    QCOMPARE(gemmi::find_spacegroup_by_name(s.entry->name()), stated);
    QVERIFY(!s.moved());
    QCOMPARE(s.movedNote(), std::string());

    gemmi::cif::Table written = block.find("_atom_site_", {"label", "fract_x", "fract_y", "fract_z"});
    QCOMPARE(s.sites.size(), written.length());
    for (std::size_t i = 0; i < written.length(); ++i) {
        gemmi::cif::Table::Row row = written[static_cast<int>(i)];
        QCOMPARE(QString::fromStdString(s.sites[i].label), QString::fromStdString(row.str(0)));
        const double read[3] = {s.sites[i].x, s.sites[i].y, s.sites[i].z};
        for (int k = 0; k < 3; ++k)
            QVERIFY2(std::abs(read[k] - gemmi::cif::as_number(row[k + 1])) < 1e-9,
                     qPrintable(QStringLiteral("%1 coordinate %2: %3").arg(QString::fromStdString(row.str(0))).arg(k).arg(read[k])));
    }

    // Each site, loaded, is the first general position (in the cell, as every position is
    // drawn: La at x = -0.0078 is at 0.9922), and the group built is the file's at the
    // file's origin.
    for (int site = 0; site < int(s.sites.size()); ++site) {
        QCOMPARE(Cif::load(s, site), std::string());
        const Cif::Site& chosen = s.sites[std::size_t(site)];
        const double given[3] = {chosen.x, chosen.y, chosen.z};
        for (int k = 0; k < 3; ++k) {
            const double apart = Module1::pos(k + 1, 1) - given[k];
            QVERIFY2(std::abs(apart - std::round(apart)) < 1e-6,
                     qPrintable(QStringLiteral("%1 coordinate %2").arg(QString::fromStdString(chosen.label)).arg(k)));
        }
    }
    QStringList built;
    for (const Groups::SymOp& op : Groups::current_group())
        built << QString::fromStdString(Groups::triplet(op));
    QStringList tables;
    for (gemmi::Op op : stated->operations())
        tables << QString::fromStdString(op.wrap().triplet());
    built.sort();
    tables.sort();
    QCOMPARE(built, tables);
    QCOMPARE(QString::fromStdString(Groups::status_text(Groups::identify())), status);
}

QTEST_GUILESS_MAIN(TestCif)
#include "test_cif.moc"
