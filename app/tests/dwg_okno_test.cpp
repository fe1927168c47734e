// The window of a missing DWG converter.

#include <gtest/gtest.h>

#include <memory>

#include <QMessageBox>
#include <QAbstractButton>
#include <QStringList>

#include "app/dwg_okno.hpp"
#include "family/dwg_oda.hpp"

namespace oda = family::dwg_oda;

namespace {

TEST(DwgOkno, TheDownloadWindowShowsTheTextPlainWithoutTheMarker) {
    std::unique_ptr<QMessageBox> box(app::dwg_okno::okno_chyby(
        nullptr, oda::okno_chyby("<b>plan.dwg</b>: chýba " + oda::ODA_CHYBA(), QStringLiteral("správa"))));
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Prevodník DWG"));
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->text(), QStringLiteral("<b>plan.dwg</b>: chýba"));
    EXPECT_EQ(box->informativeText(),
              QStringLiteral("Na otváranie výkresov DWG je potrebný bezplatný ODA File Converter. Po inštalácii "
                             "otvorte výkres znova.\n") +
                  oda::ADRESA_STIAHNUTIA());
    EXPECT_EQ(box->detailedText(), QStringLiteral("správa"));
    // Without details there is no details part; either way the buttons are
    // the download (accepting) and Close.
    std::unique_ptr<QMessageBox> bez(app::dwg_okno::okno_chyby(nullptr, oda::okno_chyby(oda::ODA_CHYBA(), {})));
    EXPECT_TRUE(bez->detailedText().isEmpty());
    for (QMessageBox* b : {box.get(), bez.get()}) {
        QStringList prijimajuce;
        for (QAbstractButton* t : b->buttons())
            if (b->buttonRole(t) == QMessageBox::AcceptRole) prijimajuce << t->text();
        EXPECT_EQ(prijimajuce, QStringList{QStringLiteral("Stiahnuť prevodník")});
        EXPECT_NE(b->button(QMessageBox::Close), nullptr);
    }
    EXPECT_EQ(bez->buttons().size(), 2);
}

TEST(DwgOkno, OnlyTheMissingConverterGetsTheWindow) {
    // Another error is not the window's (and no window opens then).
    EXPECT_FALSE(app::dwg_okno::ukaz_chybu_prevodnika(nullptr, QStringLiteral("a.dwg: prevod zlyhal")));
}

}  // namespace
