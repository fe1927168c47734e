// Part marks and the cut model index.

#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include <atomic>
#include <filesystem>
#include <thread>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ifc2nc1/cuts/cuts.hpp"
#include "ifc2nc1/cuts/tests/ifc_text.hpp"

namespace ifc_cuts_model_test {

using namespace ifc2nc1::cuts;

namespace {

// Checks how part marks are read from property sets and how an IfcCutModel lists its files, finds
// the instances of a mark and builds its index. The file tests write small IFC files into a
// temporary folder, which must outlive the model's lookups, because the files are read at the
// first instances() call and not at construction. Later calls reuse that one build, which the
// tests observe through build_count() and through the addresses of the returned vectors. The mark
// tests need no disk: they pass text straight to IfcFile::from_bytes().
void write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    // A failed ASSERT returns from this function only; the calling test goes on without the file.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(IfcCutsModel, FilesOfFoldersAndPaths) {
    QTemporaryDir dir;
    const QString root = dir.path();
    // The suffix counts in any letter case, so A.IFC and y.Ifc are found; .ifczip and .txt files
    // in a folder are left out.
    for (const char* name : {"b.ifc", "A.IFC", "c.ifczip", "d.txt", "sub/x.ifc", "sub/deeper/y.Ifc", "model.txt"})
        write(root + "/" + name, "ISO-10303-21;\n");
    // The link leads back to the root. Following it would list the same files again below
    // sub/loop, and the expected list has none of them.
    std::filesystem::create_directory_symlink(root.toStdString(), (root + "/sub/loop").toStdString());
    const IfcCutModel m({root, root + "/model.txt", root + "/missing.ifc", root + "/b.ifc"});
    // A folder's own files come before those of its subfolders, so sub/x.ifc precedes
    // sub/deeper/y.Ifc. A file named directly is taken whatever its suffix, the missing one is
    // dropped, and b.ifc appears twice because it is both in the folder and named.
    EXPECT_EQ(m.files(), (QStringList{root + "/A.IFC", root + "/b.ifc", root + "/sub/x.ifc", root + "/sub/deeper/y.Ifc",
                                      root + "/model.txt", root + "/b.ifc"}));
    // paths() keeps the input as given, including the missing file.
    EXPECT_EQ(m.paths().size(), 4);
    EXPECT_EQ(IfcCutModel({}).files(), QStringList());

    // A file deleted after construction is an error; the others are read.
    IfcCutModel later({root + "/A.IFC", root + "/b.ifc"});
    QFile::remove(root + "/A.IFC");
    // This first lookup triggers the reading. Neither file holds a record, so the result is empty
    // with or without the deleted file.
    EXPECT_TRUE(later.instances(QStringLiteral("746")).empty());
    const auto errors = later.errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].first, root + "/A.IFC");
    EXPECT_FALSE(errors[0].second.isEmpty());
}

// One product #100 of `type` with the property set of `props`, as text.
QByteArray marked(const char* type, std::initializer_list<const char*> props) {
    std::string out = "DATA;\n#100=" + std::string(type) + "('g',$,'B1',$,$,$,$,$);\n";
    std::string refs;
    // Property ids start at 201 and must stay below 300, the id of the set, which leaves room for
    // 99 properties.
    int id = 200;
    for (const char* p : props) {
        out += "#" + std::to_string(++id) + "=IFCPROPERTYSINGLEVALUE(" + p + ");\n";
        // Two properties give "#201,#202", so their order in the set is the order in `props`.
        refs += (refs.empty() ? "#" : ",#") + std::to_string(id);
    }
    out += "#300=IFCPROPERTYSET('s',$,'Tekla Common',$,(" + refs + "));\n";
    out += "#301=IFCRELDEFINESBYPROPERTIES('r',$,$,$,(#100),#300);\n";
    return QByteArray::fromStdString(out);
}

TEST(IfcCutsModel, Marks) {
    struct Case {
        const char* name;
        QByteArray text;
        QString mark;  // empty: no mark
    };
    // Property names match after trimming and without regard to case; a blank, an underscore or
    // nothing may separate the words, but a hyphen may not. An integer is read as a floating-point
    // number, hence "746.0". A later empty string removes the mark, while a later IFCLABEL()
    // without a value leaves the earlier 746 standing.
    const Case cases[] = {
        {"Part mark", marked("IFCBEAM", {"'Part mark',$,IFCLABEL('746'),$"}), "746"},
        {"blanks and capitals", marked("IFCBEAM", {"' PART MARK ',$,IFCLABEL('746'),$"}), "746"},
        {"Part_Mark", marked("IFCBEAM", {"'Part_Mark',$,IFCLABEL('746'),$"}), "746"},
        {"PartMark", marked("IFCBEAM", {"'PartMark',$,IFCLABEL('746'),$"}), "746"},
        {"REPERE with escape", marked("IFCBEAM", {"'REP\\X\\C8RE',$,IFCLABEL('746'),$"}), "746"},
        {"Part-mark", marked("IFCBEAM", {"'Part-mark',$,IFCLABEL('746'),$"}), ""},
        {"Position", marked("IFCBEAM", {"'Position',$,IFCLABEL('746'),$"}), ""},
        {"value trimmed", marked("IFCBEAM", {"'Part mark',$,IFCLABEL('  746 '),$"}), "746"},
        {"unset value", marked("IFCBEAM", {"'Part mark',$,$,$"}), ""},
        {"empty value", marked("IFCBEAM", {"'Part mark',$,IFCLABEL(''),$"}), ""},
        {"later property wins", marked("IFCBEAM", {"'Part mark',$,IFCLABEL('746'),$", "'Part mark',$,IFCLABEL('747'),$"}),
         "747"},
        {"later empty value cancels",
         marked("IFCBEAM", {"'Part mark',$,IFCLABEL('746'),$", "'Part mark',$,IFCLABEL(''),$"}), ""},
        {"integer value", marked("IFCBEAM", {"'Part mark',$,IFCINTEGER(746),$"}), "746.0"},
        {"typed value with a blank", marked("IFCBEAM", {"'Part mark',$,IFCLABEL ('746'),$"}), "746"},
        {"typed value without a value: skipped",
         marked("IFCBEAM", {"'Part mark',$,IFCLABEL('746'),$", "'Part mark',$,IFCLABEL(),$"}), "746"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IfcFile f = IfcFile::from_bytes(c.text);
        const auto marks = f.marks();
        if (c.mark.isEmpty()) {
            // A product without a mark has no entry at all, rather than one with an empty string.
            EXPECT_TRUE(marks.empty());
        } else {
            ASSERT_EQ(marks.size(), 1u);
            EXPECT_EQ(marks[0].first, 100);
            EXPECT_EQ(marks[0].second, c.mark);
        }
    }

    // Two relationships: the later one wins, the product keeps its place; a
    // quantity set and a broken relationship are passed over.
    IfcFile f = IfcFile::from_bytes(
        "#1=IFCBEAM('a',$,$,$,$,$,$,$);\n#2=IFCBEAM('b',$,$,$,$,$,$,$);\n"
        "#10=IFCPROPERTYSINGLEVALUE('Part mark',$,IFCLABEL('A1'),$);\n#11=IFCPROPERTYSET('s',$,'p',$,(#10));\n"
        "#12=IFCRELDEFINESBYPROPERTIES('r',$,$,$,(#1,#2),#11);\n"
        "#20=IFCPROPERTYSINGLEVALUE('Part mark',$,IFCLABEL('A2'),$);\n#21=IFCPROPERTYSET('s',$,'p',$,(#20));\n"
        "#22=IFCRELDEFINESBYPROPERTIES('r',$,$,$,(#1));\n"
        "#23=IFCRELDEFINESBYPROPERTIES('r',$,$,$,(#1),#21);\n"
        "#30=IFCQUANTITYLENGTH('Part mark',$,$,5.);\n#31=IFCELEMENTQUANTITY('q',$,'x',$,$,(#30));\n"
        "#32=IFCRELDEFINESBYPROPERTIES('r',$,$,$,(#2),#31);\n");
    // #12 gives A1 to both beams, then #23 replaces it with A2 for beam 1 only.
    const auto marks = f.marks();
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0], (std::pair<int64_t, QString>{1, "A2"}));
    EXPECT_EQ(marks[1], (std::pair<int64_t, QString>{2, "A1"}));
    // #22 stops before its property set argument and is counted; the well-formed link to a
    // quantity set is not.
    EXPECT_EQ(f.marks_skipped(), 1);
}

TEST(IfcCutsModel, InstancesByMark) {
    QTemporaryDir dir;
    ifctest::Writer w;
    ifctest::Tube tube;
    w.tube(tube);
    // Each variant starts as a copy of the default tube, whose mark is 746, and changes only the
    // fields named here.
    ifctest::Tube plate = tube;
    plate.product = "IFCPLATE";
    plate.mark = "P9";
    w.tube(plate);
    ifctest::Tube solid = tube;
    solid.mark = "A1";
    solid.profile = "IFCCIRCLEPROFILEDEF";
    w.tube(solid);
    ifctest::Tube column = tube;
    column.product = "IFCCOLUMN";
    column.mark = "C 7";
    w.tube(column);
    const QString path = dir.filePath("job.ifc");
    write(path, w.text());
    IfcCutModel m({path, path});
    const std::vector<Entry>& e746 = m.instances(QStringLiteral(" 746 "));
    ASSERT_EQ(e746.size(), 2u);  // the file is listed twice
    EXPECT_TRUE(std::holds_alternative<TubeInstance>(e746[0]));
    // The lookup trims the mark and returns a reference to the stored vector, so both spellings
    // give the same address.
    EXPECT_EQ(&m.instances(QStringLiteral("746")), &e746);
    // A plate is no candidate and leaves no entry, unlike the solid round bar below, which is kept
    // as a NotATube with its reason.
    EXPECT_TRUE(m.instances(QStringLiteral("P9")).empty());
    // Marks are case-sensitive, although property names are not.
    EXPECT_TRUE(m.instances(QStringLiteral("a1")).empty());
    const std::vector<Entry>& a1 = m.instances(QStringLiteral("A1"));
    ASSERT_EQ(a1.size(), 2u);
    EXPECT_EQ(repr(std::get<NotATube>(a1[0])), QStringLiteral("NotATube('profile IFCCIRCLEPROFILEDEF')"));
    EXPECT_EQ(m.instances(QStringLiteral("C 7")).size(), 2u);
    EXPECT_EQ(m.build_count(), 1);
}

TEST(IfcCutsModel, OneBuildForManyThreads) {
    QTemporaryDir dir;
    ifctest::Writer w;
    for (int i = 0; i < 200; ++i) w.tube(ifctest::Tube{});
    const QString path = dir.filePath("many.ifc");
    write(path, w.text());
    IfcCutModel m({path});
    std::atomic<int> ready{0};
    std::vector<const std::vector<Entry>*> got(8, nullptr);
    std::vector<std::thread> threads;
    // k is captured by value because the loop changes it while earlier threads are already
    // running.
    for (int k = 0; k < 8; ++k)
        threads.emplace_back([&, k] {
            // Each thread waits until all eight have arrived, so that their first lookups overlap
            // and compete for the build.
            ++ready;
            while (ready < 8) std::this_thread::yield();
            // Each thread writes only its own slot of a vector sized beforehand, so no lock is
            // needed; join() makes the results visible here.
            got[size_t(k)] = &m.instances(QStringLiteral("746"));
        });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(m.build_count(), 1);
    for (const auto* g : got) EXPECT_EQ(g, got[0]);
    EXPECT_EQ(got[0]->size(), 200u);
}

}  // namespace

}  // namespace ifc_cuts_model_test
