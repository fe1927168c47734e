#pragma once
// Which CAD program produced a DXF drawing, told from the traces a program
// leaves in the file: block names, layer names, registered application
// names, title-block texts and the header's $LASTSAVEDBY. The answer is the
// program's name with a short Slovak reason naming the trace that decided;
// program texts are exact values that callers compare ("HiCAD" for the
// HiCAD reader), reasons are for people. Nothing in the document changes.

#include <functional>
#include <utility>
#include <vector>

#include <QRegularExpression>
#include <QString>

namespace dxf::entities {
class Document;
}

namespace tekla {

// The Bocad sheet test, given from above (the Bocad reader sits above this
// library); empty when it is not in this build.
using JeBocad = std::function<bool(const dxf::entities::Document&)>;

// Title-block texts that name a program: pattern (searched, case-insensitive)
// and program, in the order they are tried.
struct TextProgramu {
    QRegularExpression vzor;
    QString program;
};

// (program, reason) of the drawing; ("neznámy", "výkres sa nedá prečítať")
// when there is no document or its tables cannot be listed. An error of the
// Bocad test counts as no Bocad drawing; other errors pass.
std::pair<QString, QString> zdroj(const dxf::entities::Document* doc, const JeBocad& je_bocad = {});
inline std::pair<QString, QString> zdroj(const dxf::entities::Document& doc, const JeBocad& je_bocad = {}) {
    return zdroj(&doc, je_bocad);
}

}  // namespace tekla
