// Options and context, the mark plan with automatic marks and the `only`
// selection, the split by instance volume, and the shard run with its events
// (model reading and conversion stood in for).

#include <gtest/gtest.h>

#include <cstdlib>

#include <QSet>

#include "ifc2nc1/driver/driver.hpp"
#include "model_text.hpp"

namespace plan_test {

using namespace ifc2nc1;
using namespace ifc2nc1::model;
using namespace ifc2nc1::driver;

namespace {

IfcPart part(const QString& guid, const QString& mark, const QString& cls = "IfcBeam") {
    IfcPart p;
    p.guid = guid;
    p.mark = mark;
    p.cls = cls;
    return p;
}

IfcPart unmarked(const QString& guid, const QString& profile, const QString& cls = "IfcBeam") {
    IfcPart p = part(guid, cls.mid(3) + "_" + guid.left(8), cls);
    p.nomark = true;
    p.mark_src = "auto";
    p.profile = profile;
    p.material = "S355";
    return p;
}

TEST(IfcPlan, StemsAndUnionSwitch) {
    const std::pair<const char*, const char*> stems[] = {
        {"hall.rev.ifc", "hall.rev"}, {"C:\\jobs\\hall.ifc", "hall"}, {"a/b\\c.IFC", "c"}, {"noext", "noext"},
        {".ifc", ".ifc"},             {"..", ".."},                   {"x/..ifc", "..ifc"}, {"C:hall.ifc", "hall"},
    };
    for (const auto& [path, stem] : stems) EXPECT_EQ(path_stem(path), stem) << path;

    const std::pair<const char*, bool> values[] = {{nullptr, false}, {"0", false},  {"true", false},
                                                   {" 1", false},    {"01", false}, {"1", true}};
    for (const auto& [v, expected] : values) {
        if (v)
            setenv("IFC2NC1_UNION", v, 1);
        else
            unsetenv("IFC2NC1_UNION");
        EXPECT_EQ(make_ctx("d/m.ifc", "out", {}, nullptr).union_instances, expected) << (v ? v : "unset");
    }
    unsetenv("IFC2NC1_UNION");
    const Ctx c = make_ctx("d/m.ifc", "out", {}, nullptr);
    EXPECT_EQ(c.stem, "m");
    ASSERT_TRUE(c.bolt_list);
    EXPECT_TRUE(c.bolt_list->empty());
}

TEST(IfcPlan, OptionsTravelAsJsonWithDefaults) {
    const Opts d = opts_from_json(base::Json::object());
    EXPECT_TRUE(d.check && d.bolts && d.instance_check);
    EXPECT_FALSE(d.keep_shapes);
    EXPECT_FALSE(d.only || d.vola);

    Opts o;
    o.check = false;
    o.only = QStringList{"B/12", "ü"};
    o.keep_shapes = true;
    o.vola = HoleSettings{};
    const Opts back = opts_from_json(base::Json::parse(opts_to_json(o).dump()));
    EXPECT_FALSE(back.check);
    EXPECT_TRUE(back.bolts);
    EXPECT_TRUE(back.keep_shapes);
    ASSERT_TRUE(back.only);
    EXPECT_EQ(*back.only, *o.only);
    EXPECT_TRUE(back.vola.has_value());
    EXPECT_EQ(opts_to_json(Opts{}).size(), 6u);
}

TEST(IfcPlan, AutomaticMarks) {
    std::vector<IfcPart> parts = {
        unmarked("g1", "HEA 200"),
        unmarked("g2", "HEA 200"),
        unmarked("g3", "", "IfcPlate"),
        unmarked("g4", "RHS 100x100x5"),
        unmarked("g5", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"),
        unmarked("g6", "HEA 200"),
        unmarked("g7", "HEA 200"),
        unmarked("g8", "HEA 200"),
        unmarked("g9", "/ ü _"),
        part("m1", "MARKED"),
    };
    // g1/g2 equal in every component (no element: the GUID stands for the
    // fingerprint, so give them one GUID-free bucket by the same GUID text).
    parts[1].guid = "g1";
    parts[5].material = "S235";     // another material: another bucket, same base
    parts[6].guid = "g1";
    parts[6].length_q = 6000.04;    // rounds to 6000.0
    parts[7].guid = "g1";
    parts[7].length_q = 6000.06;    // rounds to 6000.1
    parts[9].profile = "HEA 200";
    assign_auto_marks(parts);
    const char* marks[] = {"HEA200-001", "HEA200-001", "Plate-001", "RHS100x100x5-001", "ABCDEFGHIJKLMNOPQRSTUVWX-001",
                           "HEA200-002", "HEA200-003", "HEA200-004", "Beam-001",  "MARKED"};
    for (size_t k = 0; k < parts.size(); ++k) EXPECT_EQ(parts[k].mark, marks[k]) << k;
    EXPECT_EQ(parts[0].mark_src, "auto-group");
    EXPECT_EQ(parts[9].mark_src, "");

    // 1000 buckets of one base: the numbers keep growing past three digits.
    std::vector<IfcPart> many;
    for (int k = 0; k < 1000; ++k) many.push_back(unmarked(QString("u%1").arg(k), "L50"));
    assign_auto_marks(many);
    EXPECT_EQ(many[998].mark, "L50-999");
    EXPECT_EQ(many[999].mark, "L50-1000");
}

TEST(IfcPlan, AutomaticMarksFollowTheRepresentation) {
    // Two copies of one representation share a mark; a third with another
    // body does not, although profile, material and quantities agree.
    modeltest::Model m;
    const int body = m.body({m.extrusion(m.rect(200, 190), 6000)});
    const int other = m.body({m.extrusion(m.rect(200, 190), 5000)});
    for (const char* g : {"aaaaaaaa-1", "bbbbbbbb-2"})
        m.element("IFCBEAM", g, "'BEAM'", body, "$", 0, "", "'HEA200'");
    m.element("IFCBEAM", "cccccccc-3", "'BEAM'", other, "$", 0, "", "'HEA200'");
    const auto f = m.open();
    std::vector<IfcPart> parts = parts_of(*f);
    ASSERT_EQ(parts.size(), 3u);
    for (IfcPart& p : parts) {
        ASSERT_TRUE(p.nomark) << p.mark.toStdString();
        p.profile = "HEA200";
    }
    const auto plan = plan_groups(parts);
    ASSERT_EQ(plan.size(), 2u);
    EXPECT_EQ(plan[0].mark, "HEA200-001");
    EXPECT_EQ(plan[0].parts.size(), 2u);
    EXPECT_EQ(plan[1].mark, "HEA200-002");
    EXPECT_EQ(parts[2].mark, "HEA200-002");  // the caller's records carry the marks too
}

TEST(IfcPlan, SelectionAndAccessories) {
    auto model = [] {
        std::vector<IfcPart> parts = {part("1", "B/12"), part("2", "B 12"), part("3", "b12"), part("4", "C1"),
                                      unmarked("5", "HEA200"), part("6", "NUT")};
        parts[5].accessory = true;
        return parts;
    };
    auto marks = [&](const std::optional<QStringList>& only) {
        auto parts = model();
        QStringList out;
        for (const auto& g : plan_groups(parts, only)) out << g.mark;
        return out;
    };
    EXPECT_EQ(marks(std::nullopt), (QStringList{"B/12", "B 12", "b12", "C1", "HEA200-001"}));
    EXPECT_EQ(marks(QStringList{}), marks(std::nullopt));
    EXPECT_EQ(marks(QStringList{"b/12"}), (QStringList{"B/12", "B 12"}));
    EXPECT_EQ(marks(QStringList{"B 12"}), (QStringList{"B/12", "B 12"}));
    EXPECT_EQ(marks(QStringList{"c1", "hea200-001"}), (QStringList{"C1", "HEA200-001"}));
    EXPECT_EQ(marks(QStringList{"nothing"}), QStringList{});
    EXPECT_EQ(marks(QStringList{"NUT"}), QStringList{});

    std::vector<IfcPart> acc = {part("1", "W1"), part("2", "W2")};
    for (auto& p : acc) p.accessory = true;
    EXPECT_TRUE(plan_groups(acc).empty());
}

TEST(IfcPlan, VolumeGroups) {
    using V = std::vector<std::optional<double>>;
    using G = std::vector<std::vector<int>>;
    const std::pair<V, G> cases[] = {
        {{1000000, 1003000, 1003001, 1005000}, {{0, 1}, {2, 3}}},
        {{1000000, 2000000, 1000500}, {{0, 2}, {1}}},
        {{1000000, 997000}, {{0, 1}}},
        {{std::nullopt, 5, 1e9}, {{0, 1, 2}}},
        {{1000, 2000, std::nullopt}, {{0, 2}, {1}}},
        {{42}, {{0}}},
        {{}, {}},
    };
    for (const auto& [vols, groups] : cases) EXPECT_EQ(group_by_volume(vols), groups);
}

// The plates of a model as instances of the mark "P".
std::vector<IfcPart> plates_of(const ifc::File& f) {
    std::vector<IfcPart> out;
    for (const ifc::Entity* e : f.by_type("IfcPlate")) {
        IfcPart p = part(e->get("GlobalId").as_qstring(), "P", "IfcPlate");
        p.el = e;
        out.push_back(p);
    }
    return out;
}

TEST(IfcPlan, SplitMeasuresRealSolids) {
    modeltest::Model m;
    const int body = m.body({m.extrusion(m.rect(100, 10), 1000)});
    const int longer = m.body({m.extrusion(m.rect(100, 10), 1100)});
    m.element("IFCPLATE", "p1", "'P'", body);
    m.element("IFCPLATE", "p2", "'P'", longer);
    m.element("IFCPLATE", "p3", "'P'", body, "$", m.local({500, 0, 0}, {0, 0, 1}, {0, 1, 0}));
    m.element("IFCPLATE", "p4", "'P'", 0);
    const auto f = m.open();
    const std::vector<IfcPart> insts = plates_of(*f);
    ASSERT_EQ(insts.size(), 4u);
    Ctx ctx;
    const Sigs& sigs = ctx.sigs;
    const auto groups = split_by_shape(insts, 0.003, &ctx);
    ASSERT_EQ(groups.size(), 2u);
    ASSERT_EQ(groups[0].size(), 3u);
    EXPECT_EQ(groups[0][0].guid, "p1");
    EXPECT_EQ(groups[0][1].guid, "p3");  // the placed copy stays with the representative
    EXPECT_EQ(groups[0][2].guid, "p4");  // no solid: no volume, first group
    EXPECT_EQ(groups[1][0].guid, "p2");
    EXPECT_EQ(sigs.size(), 3u);
    EXPECT_FALSE(sigs.contains("p4"));
    EXPECT_TRUE(ctx.unbuilt.contains("p4"));
    EXPECT_NEAR(sigs.at("p1")[0], 1e6, 1e-3);
    EXPECT_NEAR(sigs.at("p2")[0], 1.1e6, 1e-3);
    EXPECT_EQ(split_by_shape(insts).size(), 2u);  // without a table nothing is recorded
}

// One mark's instances by shape: a 200 x 200 plate of the 400 x 100
// plates' volume opens a group of its own, a copy modelled in local axes
// turned a quarter about z joins through its registration, and a bar 10 mm
// longer (0.17 % more volume) is another part by its box.
TEST(IfcPlan, SplitHoldsVolumeAndBoxAndLaysCopiesOn) {
    modeltest::Model m;
    m.element("IFCPLATE", "a", "'P'", m.body({m.extrusion(m.rect(400, 100), 10)}));
    m.element("IFCPLATE", "b", "'P'", m.body({m.extrusion(m.rect(200, 200), 10)}));
    m.element("IFCPLATE", "c", "'P'", m.body({m.extrusion(m.rect(100, 400), 10)}), "$",
              m.local({0, 5000, 0}, {0, 0, 1}, {0, 1, 0}));
    m.element("IFCPLATE", "d", "'P'", m.body({m.extrusion(m.rect(6000, 100), 10)}));
    m.element("IFCPLATE", "e", "'P'", m.body({m.extrusion(m.rect(6010, 100), 10)}));
    const auto f = m.open();
    const std::vector<IfcPart> plates = plates_of(*f);
    ASSERT_EQ(plates.size(), 5u);
    auto guids = [](const std::vector<std::vector<IfcPart>>& groups) {
        std::vector<QStringList> out;
        for (const auto& g : groups) {
            QStringList l;
            for (const IfcPart& p : g) l << p.guid;
            out.push_back(l);
        }
        return out;
    };
    Ctx ctx;
    EXPECT_EQ(guids(split_by_shape({plates[0], plates[1], plates[2]}, 0.003, &ctx)),
              (std::vector<QStringList>{{"a", "c"}, {"b"}}));
    ASSERT_TRUE(ctx.fits.contains("c"));
    EXPECT_EQ(ctx.fits.at("c").onto, "a");
    EXPECT_LE(ctx.fits.at("c").err, INSTANCE_REG_MM);
    EXPECT_FALSE(ctx.fits.contains("b"));
    // The boxes by hand: the plates' own, whatever the local axes.
    for (const char* g : {"a", "c"}) {
        const auto box = ifc2nc1::geom::inertia_box(ctx.sigs.at(g));
        EXPECT_NEAR(box[0], 400, 1e-6);
        EXPECT_NEAR(box[1], 100, 1e-6);
        EXPECT_NEAR(box[2], 10, 1e-6);
    }
    EXPECT_NEAR(ifc2nc1::geom::inertia_box(ctx.sigs.at("b"))[1], 200, 1e-6);
    EXPECT_EQ(shape_difference(ctx, plates[0], plates[1]),
              "volume 400000 mm3 and box 200 x 200 x 10 mm against 400000 mm3 and 400 x 100 x 10 mm");
    EXPECT_EQ(guids(split_by_shape({plates[3], plates[4]}, 0.003, &ctx)), (std::vector<QStringList>{{"d"}, {"e"}}));
}

// --- the shard run ------------------------------------------------------------------

struct ShardRun {
    std::vector<IfcPart> parts;
    std::vector<ShardEvent> events;
    std::vector<QString> converted;
    std::function<std::vector<std::vector<IfcPart>>(const std::vector<IfcPart>&, Ctx&)> split;

    void operator()(int shard, int nshards, int start, const Opts& opts = {}, int stop_after = -1, int start_variant = 0) {
        events.clear();
        converted.clear();
        ShardSteps steps;
        steps.read = [this](const QString& path, const HoleSettings*) {
            ModelRead m;
            m.parts = parts;
            m.info = base::Json::object();
            m.info["path"] = path.toStdString();
            m.info["n_parts"] = parts.size();
            return m;
        };
        steps.convert = [this](Ctx& ctx, const QString& mark, const std::vector<IfcPart>& insts, const QString& name) {
            EXPECT_TRUE(!events.empty() && events.back().kind == ShardEvent::Kind::Variant);  // announced first
            converted.push_back(name);
            Row r;
            r.file = ctx.path;
            r.mark = mark;
            r.name = name;
            r.qty = static_cast<int>(insts.size());
            r.status = "OK";
            return r;
        };
        steps.split = split;
        iter_shard("dir/model.ifc", "out", shard, nshards, opts, start,
                   [&](const ShardEvent& e) {
                       events.push_back(e);
                       return stop_after < 0 || static_cast<int>(events.size()) < stop_after;
                   },
                   steps, start_variant);
    }
    // The rows of plan index i, over its sub-groups' events.
    std::vector<Row> rows_of(int i) const {
        std::vector<Row> out;
        for (const auto& e : events)
            if (e.kind == ShardEvent::Kind::Rows && e.i == i) out.insert(out.end(), e.rows.begin(), e.rows.end());
        return out;
    }
    std::vector<int> starts() const {
        std::vector<int> out;
        for (const auto& e : events)
            if (e.kind == ShardEvent::Kind::Start) out.push_back(e.i);
        return out;
    }
};

TEST(IfcShard, ShardsStartAndPlanEvents) {
    ShardRun run;
    for (int k = 0; k < 16; ++k) run.parts.push_back(part(QString::number(k), QString("M%1").arg(k)));
    run.parts.push_back(part("acc", "NUT"));
    run.parts.back().accessory = true;

    run(1, 3, 5);
    EXPECT_EQ(run.starts(), (std::vector<int>{7, 10, 13}));
    ASSERT_FALSE(run.events.empty());
    const ShardEvent plan = run.events.front();
    EXPECT_EQ(plan.kind, ShardEvent::Kind::Plan);
    EXPECT_EQ(plan.entries.size(), 16u);
    EXPECT_EQ(plan.info["n_accessory"], 1);
    EXPECT_EQ(plan.info["n_groups"], 16);
    EXPECT_EQ(plan.info["path"], "dir/model.ifc");
    // Each start is followed by its sub-group's announcement, its rows and
    // the mark's end.
    ASSERT_EQ(run.events.size(), 1u + 4 * 3);
    for (size_t k = 1; k + 3 < run.events.size(); k += 4) {
        EXPECT_EQ(run.events[k].kind, ShardEvent::Kind::Start);
        EXPECT_EQ(run.events[k + 1].kind, ShardEvent::Kind::Variant);
        EXPECT_EQ(run.events[k + 1].k, 0);
        EXPECT_EQ(run.events[k + 2].kind, ShardEvent::Kind::Rows);
        EXPECT_EQ(run.events[k + 2].i, run.events[k].i);
        EXPECT_EQ(run.events[k + 2].rows.at(0).file, "dir/model.ifc");
        EXPECT_EQ(run.events[k + 3].kind, ShardEvent::Kind::End);
        EXPECT_EQ(run.events[k + 3].i, run.events[k].i);
    }

    run(0, 1, 9);  // another start, the same plan
    EXPECT_EQ(run.events.front().entries.size(), plan.entries.size());
    for (size_t k = 0; k < plan.entries.size(); ++k) EXPECT_EQ(run.events.front().entries[k].name, plan.entries[k].name);

    run(2, 20, 0);  // more shards than marks
    EXPECT_EQ(run.starts(), (std::vector<int>{2}));
    run(0, 1, 99);  // start beyond the end
    EXPECT_EQ(run.events.size(), 1u);

    run(0, 1, 0, {}, 4);  // the consumer stops after the first start's rows
    EXPECT_EQ(run.events.size(), 4u);
    EXPECT_EQ(run.converted.size(), 1u);

    Opts none;
    none.only = QStringList{"nothing"};
    run(0, 1, 0, none);
    ASSERT_EQ(run.events.size(), 1u);
    EXPECT_TRUE(run.events[0].entries.empty());
    EXPECT_EQ(run.events[0].info["n_groups"], 0);
    EXPECT_EQ(run.events[0].info["n_accessory"], 1);

    EXPECT_THROW(run(3, 3, 0), base::Error);
}

TEST(IfcShard, NamesAndSplitVariants) {
    ShardRun run;
    run.parts = {part("a", "N_2"), part("b", "N"), part("c", "n"), part("d1", "M"), part("d2", "M"), part("d3", "M"),
                 part("e", "M_v2"), part("f1", QString(40, u'L')), part("f2", QString(40, u'L'))};
    // The stand-in split: the first two instances, then the rest.
    run.split = [](const std::vector<IfcPart>& insts, Ctx&) {
        std::vector<std::vector<IfcPart>> g(2);
        for (size_t k = 0; k < insts.size(); ++k) g[k < insts.size() - 1 ? 0 : 1].push_back(insts[k]);
        return g;
    };
    run(0, 1, 0);
    const auto& entries = run.events.front().entries;
    QStringList names;
    for (const auto& e : entries) names << e.name;
    EXPECT_EQ(names, (QStringList{"N_2", "N", "n_3", "M", "M_v2", QString(40, u'L')}));
    EXPECT_EQ(entries[3].qty, 3);

    const std::vector<Row> rows_m = run.rows_of(3), rows_l = run.rows_of(5);
    ASSERT_EQ(rows_m.size(), 2u);
    EXPECT_EQ(rows_m[0].name, "M");
    EXPECT_EQ(rows_m[0].qty, 2);
    // Both rows of the mark say that it holds two shapes, and neither is
    // plainly OK (the stand-in measured nothing, so no figures).
    EXPECT_EQ(rows_m[0].warnings, QStringList{"WARN: mark M holds 2 shapes: this row counts the 2 instance(s) of the "
                                              "first, the others are written as variants of its name"});
    EXPECT_EQ(rows_m[0].status, "WARN");
    EXPECT_EQ(rows_m[1].name, "M_v2_2");
    EXPECT_EQ(rows_m[1].qty, 1);
    EXPECT_EQ(rows_m[1].status, "WARN");
    EXPECT_EQ(rows_m[1].warnings.last(),
              "WARN: mark M occurs with another geometry (1 instance(s)); written as M_v2_2 "
              "(detailer data error: one mark should be one part)");
    // A 40-character name keeps its whole variant suffix.
    ASSERT_EQ(rows_l.size(), 2u);
    EXPECT_EQ(rows_l[1].name, QString(40, u'L') + "_v2");

    // With the instance check off: one row of all instances.
    Opts off;
    off.instance_check = false;
    run(0, 1, 3, off);
    ASSERT_EQ(run.rows_of(3).size(), 1u);
    EXPECT_EQ(run.rows_of(3)[0].qty, 3);

    // A worker started again after the first sub-group of M failed goes on
    // with the second; the marks after it are whole.
    run(0, 1, 3, {}, -1, 1);
    EXPECT_EQ(run.converted, (std::vector<QString>{"M_v2_2", "M_v2", QString(40, u'L'), QString(40, u'L') + "_v2"}));

    // Names among the selected marks alone.
    Opts only;
    only.only = QStringList{"N"};
    run(0, 1, 0, only);
    names.clear();
    for (const auto& e : run.events.front().entries) names << e.name;
    EXPECT_EQ(names, (QStringList{"N", "n_2"}));
}

}  // namespace

namespace {

TEST(IfcShard, InProcessRunCollectsRowsAndInfo) {
    ShardSteps steps;
    steps.read = [](const QString&, const HoleSettings*) {
        ModelRead m;
        m.parts = {part("1", "A"), part("2", "B"), part("3", "B"), part("4", "C")};
        m.info = base::Json::object();
        m.info["schema"] = "IFC2X3";
        return m;
    };
    steps.split = [](const std::vector<IfcPart>& insts, Ctx&) {
        return std::vector<std::vector<IfcPart>>{{insts[0]}, {insts[1]}};
    };
    steps.convert = [](Ctx&, const QString& mark, const std::vector<IfcPart>& insts, const QString& name) {
        Row r;
        r.mark = mark;
        r.name = name;
        r.qty = static_cast<int>(insts.size());
        return r;
    };
    const ShardResult res = run_shard("m.ifc", "out", 0, 1, {}, steps);
    QStringList names;
    for (const Row& r : res.rows) names << r.name;
    EXPECT_EQ(names, (QStringList{"A", "B", "B_v2", "C"}));
    EXPECT_EQ(res.info["schema"], "IFC2X3");
    EXPECT_EQ(res.info["n_groups"], 3);

    steps.convert = nullptr;
    EXPECT_THROW(run_shard("m.ifc", "out", 0, 1, {}, steps), base::Error);
    steps.read = [](const QString&, const HoleSettings*) -> ModelRead { throw base::IOError(std::string("unreadable")); };
    steps.convert = [](Ctx&, const QString&, const std::vector<IfcPart>&, const QString&) { return Row{}; };
    EXPECT_THROW(run_shard("m.ifc", "out", 0, 1, {}, steps), base::IOError);
}

}  // namespace

}  // namespace plan_test
