#pragma once
// The NC1 preview image: a built part solid drawn as a PNG with Qt, in four
// views (isometric, front, top, end) under a heading, a sub-heading and up
// to four note lines. The shape is meshed by the kernel and its triangles
// are painted far to near with a simple light; edges are drawn in the three
// orthographic views.
//
// Text needs a QGuiApplication: without one the renderer is not available.

#include <functional>

#include <QString>
#include <QStringList>
#include <TopoDS_Shape.hxx>

namespace family::nc1_render {

// Whether this process can draw the preview (a QGuiApplication exists).
bool available();

// Draws the preview into `path` (its folder must exist) and returns the
// path. Throws base::Error when there is nothing to draw or the image
// cannot be written.
QString render_png(const TopoDS_Shape& shape, const QString& path, const QString& heading, const QString& sub_heading,
                   const QStringList& lines);

// The preview of a shape meshed ahead: draws as render_png draws that shape.
using Drawer = std::function<QString(const QString& path, const QString& heading, const QString& sub_heading,
                                     const QStringList& lines)>;

// Meshes a copy of `shape`, so the shape itself is only read and may be read
// elsewhere meanwhile, paints the four views of it, and returns the drawing,
// which adds the texts and writes the image: the image render_png draws.
// Throws as render_png when there is nothing to draw or no view can be
// painted; the drawer throws when the image cannot be written.
Drawer prepare(const TopoDS_Shape& shape);

}  // namespace family::nc1_render
