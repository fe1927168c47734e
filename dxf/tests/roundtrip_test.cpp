// Saving keeps what a document holds: every sample drawing, written in its
// own release and in R2010 and R2018, reads back with the same header,
// tables, blocks, layouts, entities and objects, attribute by attribute.

#include <gtest/gtest.h>

#include <QDirIterator>

#include "dxf/entities.hpp"
#include "dxf/errors.hpp"
#include "dxf/reader.hpp"
#include "dxf/tests/dump.hpp"
#include "testsupport/fixtures.hpp"

using namespace dxf;
using namespace dxftest;

namespace {

struct Sample {
    QString path;
    std::unique_ptr<Document> doc;
};

// Every DXF sample our reader reads (strictly, or in recovery).
std::vector<Sample> samples() {
    std::vector<Sample> out;
    const QString root = testsupport::fixtures_dir();
    if (root.isEmpty()) return out;
    QStringList paths;
    QDirIterator it(root, {QStringLiteral("*.dxf"), QStringLiteral("*.DXF")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) paths << it.next();
    paths.sort();
    for (const QString& p : paths) {
        std::unique_ptr<Document> d;
        try {
            d = readfile(p);
        } catch (const Error&) {
            try {
                d = recover::readfile(p).doc;
            } catch (const Error&) {
            }
        }
        if (d) out.push_back({p, std::move(d)});
    }
    return out;
}

std::vector<std::string> releases_for(const Document& d) {
    std::vector<std::string> out;
    const std::string own = d.dxfversion().toStdString();
    for (const char* v : {"AC1015", "AC1018", "AC1021", "AC1024", "AC1027", "AC1032"})
        if (own == v) out.push_back(own);
    for (const char* v : {"AC1024", "AC1032"})
        if (own != v) out.push_back(v);
    return out;
}

std::unique_ptr<Document> saved_and_read(const Document& d, const std::string& release) {
    const QByteArray saved = d.to_dxf(release);
    return read_bytes(std::string_view(saved.constData(), size_t(saved.size())));
}

// What saving adds on purpose: the release written, a handle seed and a
// CLASSES section where the file had none, a table's owner and a block's
// second name where an R12 file leaves them out, the count of a table that
// holds more entries than its file said, and the paper space flag of the
// active paper space's entities.
bool expected(const Difference& x, const Document& d, const std::string& release, const Dump& after) {
    const bool added = x.before == "<absent>";
    if (x.key == "HEADER")
        return (x.field == "$ACADVER" && d.dxfversion().toStdString() != release) ||
               (x.field == "$HANDSEED" &&
                (added || parse_handle(x.after.substr(3, x.after.size() - 4)) >
                              parse_handle(x.before.substr(3, x.before.size() - 4))));
    if (x.type == "SECTION CLASSES") return x.field == "added";
    if (x.type == "TABLE" && x.field == "count")
        return !added && std::stoll(x.after.substr(0, x.after.find(' '))) > std::stoll(x.before);
    if (x.type == "TABLE" && x.field == "owner") return added && x.after == "'0'";
    if (x.type == "BLOCK" && x.field == "name2") return added;
    if ((x.type == "BLOCK" || x.type == "ENDBLK") && x.field == "owner") {
        // The owner written is the block record the block is linked to.
        auto it = after.find(x.key.substr(0, x.key.find(x.type == "BLOCK" ? " BLOCK BLOCK #" : " ENDBLK ENDBLK #")));
        return it != after.end() && "'" + it->second.fields.at("record") + "'" == x.after;
    }
    if (x.type == "TABLE" && x.field == "added") return true;
    // The links between layouts and block records are written as the
    // document holds them.
    if ((x.type == "LAYOUT" && x.field == "block_record_handle") || (x.type == "BLOCK_RECORD" && x.field == "layout")) {
        auto it = after.find(x.key);
        return it != after.end() && "'" + it->second.linked + "'" == x.after;
    }
    // A table entry without an owner belongs to its table.
    if (x.field == "owner" && added && x.key.rfind("TABLE ", 0) == 0) {
        const std::string table = x.key.substr(0, x.key.find(' ', 6));
        auto head = after.lower_bound(table + " head TABLE #");
        return head != after.end() && head->first.rfind(table + " head TABLE #", 0) == 0 &&
               "'" + head->first.substr(head->first.find('#') + 1) + "'" == x.after;
    }
    if (x.type == "LTYPE" && x.field == "raw") return added && x.after == "100=AcDbLinetypeTableRecord|72=65|73=0|40=0.0|";
    if (x.field == "paperspace") return added && x.after == "1";
    return false;
}

}  // namespace

TEST(DxfRoundTrip, EverySampleKeepsWhatItHolds) {
    VELBRANT_REQUIRE_FIXTURE(root, "ezdxf");
    const auto all = samples();
    ASSERT_GT(all.size(), 40u);
    // "TYPE field" -> the files it differs in, and one example.
    struct Seen {
        std::set<std::string> files;
        std::string example;
    };
    std::map<std::string, Seen> by_field;
    for (const Sample& s : all) {
        const Dump before = dump(*s.doc);
        for (const std::string& release : releases_for(*s.doc)) {
            const std::string name = s.path.mid(root.size() + 1).toStdString();
            std::unique_ptr<Document> back;
            try {
                back = saved_and_read(*s.doc, release);
            } catch (const Error& e) {
                ADD_FAILURE() << name << " saved as " << release << " does not read: " << e.what();
                continue;
            }
            const Dump after = dump(*back);
            for (const Difference& x : compare(before, after)) {
                if (expected(x, *s.doc, release, after)) continue;
                Seen& seen = by_field[x.type + " " + x.field];
                if (seen.files.empty())
                    seen.example = name + " as " + release + ": " + x.key + "\n  before: " + x.before.substr(0, 400) +
                                   "\n  after:  " + x.after.substr(0, 400);
                seen.files.insert(name);
            }
        }
    }
    for (const auto& [field, seen] : by_field)
        ADD_FAILURE() << field << " differs in " << seen.files.size() << " files, e.g. " << seen.example;
}
