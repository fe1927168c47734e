#pragma once
// Pictures of DXF sheets: the configured frontend every sheet is drawn
// through (monochrome in the theme's colours, a minimum line weight, no
// wipeout masks, under the expansion budget), the colours of the message
// scenes that stand in for a drawing that cannot be shown, and the extract
// of one part of a shop drawing as it was drawn (Original), as an image.
// The window draws the same into its graphics scenes (app/scena_originalu).

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include "drawing/diely/diely.hpp"
#include "drawing/poistka.hpp"
#include "dxf/draw/frontend.hpp"
#include "dxf/entities/document.hpp"

namespace drawing::obrazok_originalu {

// True while the dark theme is in use. The host sets it before it draws;
// every function reads it at the moment it is called.
inline std::atomic<bool> TMAVA{false};

// Colours of the message scenes (Qt colour names) by theme.
QString farba_pozadia(bool tmava);
QString farba_chyby(bool tmava);
QString farba_info(bool tmava);

// Hides wipeout masks (they showed as black rectangles over dimension texts
// under the monochrome colour policies).
void bez_masiek(const dxf::entities::Entity& entity, dxf::draw::Properties& props);

// ---------------------------------------------------------------------------
// The extract of one part of a shop drawing

// An area (x0, y0, x1, y1) in drawing units, x0 <= x1 and y0 <= y1.
struct Oblast {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    friend bool operator==(const Oblast&, const Oblast&) = default;
};

// What the extract reads of a Tekla view record: the position of the part
// whose view it is and the names of the blocks that make up the view.
struct TeklaPohlad {
    QString pozicia;
    QStringList bloky;
    friend bool operator==(const TeklaPohlad&, const TeklaPohlad&) = default;
};

// A text of a block with the x and y of its insertion point.
struct TextBloku {
    QString text;
    double x = 0, y = 0;
};

// The services of the drawing readers that the extract uses. The readers
// provide them; each is called with the shared document or the file's path.
// A service left unset recognises nothing (false, no views, no field, no
// area; the assembly-view rule keeps the views it is given).
struct Susedia {
    // HiCAD: the views of the drawing at the path.
    std::function<std::vector<diely::Pohlad>(const QString& path)> pohlady;
    // Tekla: the views of one part without the views of whole assemblies.
    std::function<std::vector<TeklaPohlad>(const std::vector<TeklaPohlad>&)> bez_zostavnych;
    std::function<bool(const dxf::entities::Document&)> je_tekla;
    // Tekla: view identifier -> view, in order of first appearance (a file
    // of several sheets read sheet by sheet: the hook may show one sheet at
    // a time, every entity back in its place when it returns).
    std::function<std::vector<std::pair<QString, TeklaPohlad>>(dxf::entities::Document&)> nacitaj_pohlady;
    // Tekla: the texts of a block, nested references included, in order.
    std::function<std::vector<TextBloku>(const dxf::entities::Document&, const QString& meno)> texty;
    // Flat drawings: the test, and the extents of the sheet's views (the
    // smallest box of each view's edge elements; no isometric views). The
    // test keeps its per-drawing findings on the document, so it takes it
    // for writing.
    std::function<bool(dxf::entities::Document&)> je_plochy;
    std::function<std::vector<Oblast>(dxf::entities::Document&)> rozsahy_pohladov;
    // The field of a part as a separate document (or null), and the preview
    // area recorded when its label sheet was read.
    std::function<std::shared_ptr<dxf::entities::Document>(const QString& path, const QString& pozicia)> kresba_pola;
    std::function<std::optional<Oblast>(const QString& path, const QString& pozicia)> oblast_stitku;
    // Bocad: the test, and position -> the names of the main part's blocks.
    std::function<bool(const dxf::entities::Document&)> je_bocad;
    std::function<std::map<QString, QStringList>(const dxf::entities::Document&)> bloky_dielov;
    // Manual cut-outs: a fresh private copy of the drawing, and whether the
    // user cut the part out by hand.
    std::function<std::unique_ptr<dxf::entities::Document>(const QString& path)> cerstvy_doc = diely::cerstvy_doc;
    std::function<bool(const QString& path, const QString& pozicia)> ma_vyrez;
};

// Every hook of the table by name, in the order of the definition above,
// and whether it is set. A hook added to the table is named here too (the
// build checks the count), so the engine's assembly test sees it.
std::vector<std::pair<const char*, bool>> haky(const Susedia& s);

// Draws a layout of a document into one back end; the filter (when given)
// decides for each of the layout's own entities whether it is drawn.
using FilterEntit = std::function<bool(const dxf::entities::Entity&)>;
using Kreslenie =
    std::function<void(dxf::entities::Document& doc, dxf::entities::BaseLayout& layout, const FilterEntit* filter)>;

// One DXF drawing file shown part by part as it was drawn. Reads the drawing
// once (through the per-run cache), tells Bocad, Tekla, HiCAD and flat
// drawings in the converter's order (a sheet whose HiCAD views name parts is
// HiCAD's, its other parts drawn as the flat reader's; a sheet that is none
// of them is read as HiCAD), and draws only what belongs to a given part
// position. Results are cached for the object's life.
class Original {
public:
    // Reads and classifies the drawing; errors of the reading (also
    // ChybaZlozitosti) and of the readers' tests pass, and no object is made.
    // Without readers every drawing is read as HiCAD with no views.
    explicit Original(const QString& path, std::shared_ptr<const Susedia> susedia = {});

    // Draws the part's extract with `kresli` and then, when `nic_nenakreslene`
    // says nothing came of it, the whole shared drawing with it; both under
    // the drawing lock. A vector view of the part is drawn this way.
    void kresli_cast(const Kreslenie& kresli, const QString& pozicia, const std::optional<QStringList>& montaz,
                     const std::function<bool()>& nic_nenakreslene);
    // Draws the whole drawing from a fresh copy of the file, in the file's
    // coordinates, under the drawing lock.
    void kresli_celok(const Kreslenie& kresli);
    // The part's extract as PNG bytes on a 700 x 260 mm page, or empty bytes
    // when nothing of the part can be drawn (nothing is cached then).
    QByteArray png(const QString& pozicia, int dpi = 150);

    // The names of the blocks that make up the part.
    QStringList _bloky(const QString& pozicia, const std::optional<QStringList>& montaz = {});
    // The area of a flat drawing's views, widened by 30, computed anew.
    std::optional<Oblast> _oblast_pohladov() const;
    // Draws the part with `kresli` and tells whether there was something to
    // draw. Temporary block references made for it are always removed.
    bool _kresli(const Kreslenie& kresli, const QString& pozicia, const std::optional<QStringList>& montaz = {});

    QString path;
    QString zdroj;
    diely::Dokument doc;
    bool bocad = false;
    bool tekla = false;
    bool hicad = false;   // HiCAD's reader takes the sheet (the flat test is not asked then)
    bool plochy = false;  // the flat test took the sheet
    std::vector<diely::Pohlad> views;

private:
    std::shared_ptr<const Susedia> s_;
    // Upper-case block name -> block name, in the order of first appearance
    // of each upper-case form (the later name of two wins).
    std::vector<std::pair<QString, QString>> names_;
    std::optional<std::map<QString, QStringList>> bocad_bloky_;
    std::vector<std::pair<QString, TeklaPohlad>> tviews_;
    std::map<QString, QStringList> tnadpisy_;

    std::mutex lock_;  // held across every drawing into a back end
    mutable std::mutex cache_lock_;
    std::map<QString, QByteArray> png_;

    QString prvy_blok(const QString& predpona) const;
    // Whether a HiCAD view names the part.
    bool _z_pohladov(const QString& pozicia) const;
};

// The configured, budgeted front end every sheet is drawn through, ready for
// draw_layout(layout, finalize, filter). Colours by TMAVA at the call; the
// budget's message names the document's file; wipeouts are never drawn.
std::unique_ptr<poistka::FrontendSRozpoctom> frontend_originalu(const dxf::entities::Document& doc,
                                                                dxf::draw::Backend& backend);

}  // namespace drawing::obrazok_originalu
