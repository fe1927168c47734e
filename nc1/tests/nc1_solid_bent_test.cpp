#include <gtest/gtest.h>
#include <QDebug>
#include "testsupport/qt_print.hpp"
#include "nc1/nc1_solid_bent.hpp"
#include "nc1/nc1_spec_builder.hpp"
using namespace nc1_solid;
namespace {
QString num(double v) { return QString::number(v, 'f', 2).rightJustified(11); }
QString plate(double L, double W, double t, const QString& body) {
    QStringList h{"ST", "** hand-made bent plate", "  A1", "  Z1", "  P1", "  P1", "  S235", "  1", "  PL" + QString::number(t), "  B"};
    for (double v : {L, W, t, t, t, 0.0}) h << num(v);
    for (double v : {L*W*t*7.85e-6/ (L/1000), 0.0, 0.0, 0.0, 0.0, 0.0}) h << QString::number(v, 'f', 3).rightJustified(12);
    h << "" << "" << "" << "";
    return h.join("\n") + "\n" + body + "EN\n";
}
QString rect_ak(double L, double W, const char* extra = "") {
    return QString("AK\n  v%1u%2%3%3%3\n   %4%2\n   %4%5\n   %1%5\n   %1%2\n").arg(num(0), num(0), num(0), num(L), num(W)) + extra;
}
void run(const char* name, const QString& text) {
    auto part = nc1_spec::parse_text(text);
    nc1_spec::SolidSpec s = nc1_spec::spec_from_part(part);
    auto part2 = nc1_spec::parse_text(text);
    nc1_spec::SpecOptions o; o.fold = false;
    nc1_spec::SolidSpec f = nc1_spec::spec_from_part(part2, o);
    qDebug() << name << "warnings" << s.warnings << "plan" << bool(s.bend_plate) << (s.bend_plate ? s.bend_plate->axis : "") << (s.bend_plate? s.bend_plate->shaped : false);
    try {
        Built b = build_solid(s);
        Built fl = build_solid(f);
        qDebug() << name << volume(b.shape) << volume(fl.shape) << solids_of(b.shape).size() << is_valid(b.shape) << b.info.notes << b.info.missed_cutters;
    } catch (const base::Error& e) { qDebug() << name << "ERR" << e.what(); }
}
TEST(Smoke, Plates) {
    const QString ka = "KA\n" + num(200) + num(0) + num(200) + num(200) + num(90) + num(10) + "\n";
    run("one bend", plate(400, 200, 10, rect_ak(400, 200) + ka));
    const QString kay = "KA\n" + num(0) + num(100) + num(400) + num(100) + num(-90) + num(10) + "\n";
    run("axis y", plate(400, 200, 10, rect_ak(400, 200) + kay));
    const QString kas = "KA\n" + num(200) + num(0) + num(200) + num(200) + num(90) + "\n";
    run("sharp", plate(400, 200, 10, rect_ak(400, 200) + kas));
    run("hole", plate(400, 200, 10, rect_ak(400, 200) + ka + "BO\n  v" + num(100) + num(100) + num(20) + "\n   " + num(200)+num(50)+num(12)+"\n"));
    const QString step = QString("AK\n  v%1u%1%1%1%1\n   %2%1\n   %2%3\n   %4%3\n   %4%5\n   %1%5\n   %1%1\n").arg(num(0), num(400), num(120), num(205), num(200));
    run("step", plate(400, 200, 10, step + ka));
    const QString gap = QString("AK\n  v%1u%1%1%1%1\n   %2%1\n   %2%3\n   %4%3\n   %4%5\n   %1%5\n   %1%1\n").arg(num(0), num(400), num(200), num(0), num(0));
    run("ik", plate(400, 200, 10, rect_ak(400, 200) + "IK\n  v" + num(50)+"u"+num(50)+num(0)+"\n   "+num(120)+num(50)+"\n   "+num(120)+num(150)+"\n   "+num(50)+num(150)+"\n   "+num(50)+num(50)+"\n" + ka));
}
}
