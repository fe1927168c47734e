// The core set plus the Qt Gui and Widgets headers most units of the window
// and the viewer include (without the kernel's: most of these units do not
// include them, and a larger header costs the small units more to load than
// it saves). These targets keep Qt's lower-case keywords.
#include "core.hpp"

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QGraphicsScene>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QPushButton>
#include <QRectF>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QTransform>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidget>
