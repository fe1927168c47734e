#pragma once
// A drawing made by the writer and saved, so that it goes through the shared
// reader: the tests of a part's extract (its image here, its scenes in the
// window's tests) build their files with it.

#include <memory>

#include <QString>
#include <QTemporaryDir>

#include "dxf/dxf.hpp"

namespace drawing::testsupport {

struct Subor {
    QTemporaryDir dir;
    std::unique_ptr<dxf::entities::Document> doc = dxf::entities::Document::new_document();
    dxf::entities::BlockLayout& blok(const QString& meno, int ciary = 1) {
        dxf::entities::BlockLayout* b = doc->blocks().new_block(meno);
        for (int i = 0; i < ciary; ++i) b->add_line({double(i), 0, 0}, {double(i), 10, 0});
        return *b;
    }
    QString uloz(const char* meno = "v.dxf") {
        const QString p = dir.filePath(meno);
        doc->saveas(p);
        return p;
    }
};

}  // namespace drawing::testsupport
