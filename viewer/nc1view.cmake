# The NC1 drawing widget Nc1Pohlad (nc1_kreslenie/pohlad/) and its pure helpers (nc1_kreslenie/).
# The helpers (format, obrys, nc1_text, zozadu, skratenie, pila, bocny,
# nacitanie, rura, meranie, kreslenie, koty, popisy) use Qt Core only; the widget files use Qt Widgets.
set(_nc1k nc1_kreslenie)
list(APPEND VIEWER_SOURCES
  ${_nc1k}/typy.hpp ${_nc1k}/stav.hpp
  ${_nc1k}/format.hpp ${_nc1k}/format.cpp
  ${_nc1k}/obrys.hpp ${_nc1k}/obrys.cpp
  ${_nc1k}/nc1_text.hpp ${_nc1k}/nc1_text.cpp
  ${_nc1k}/zozadu.hpp ${_nc1k}/zozadu.cpp
  ${_nc1k}/skratenie.hpp ${_nc1k}/skratenie.cpp
  ${_nc1k}/pila.hpp ${_nc1k}/pila.cpp
  ${_nc1k}/bocny.hpp ${_nc1k}/bocny.cpp
  ${_nc1k}/rura.hpp ${_nc1k}/rura.cpp
  ${_nc1k}/meranie.hpp ${_nc1k}/meranie.cpp
  ${_nc1k}/kreslenie.hpp ${_nc1k}/kreslenie.cpp
  ${_nc1k}/koty.hpp ${_nc1k}/koty.cpp
  ${_nc1k}/popisy.hpp ${_nc1k}/popisy.cpp
  ${_nc1k}/nacitanie.hpp ${_nc1k}/nacitanie.cpp
  ${_nc1k}/teleso.hpp ${_nc1k}/teleso.cpp
  ${_nc1k}/paleta.hpp ${_nc1k}/paleta.cpp
  ${_nc1k}/pohlad/pohlad.hpp
  ${_nc1k}/pohlad/pohlad.cpp
  ${_nc1k}/pohlad/vyber.cpp
  ${_nc1k}/pohlad/pila.cpp
  ${_nc1k}/pohlad/skratenie.cpp
  ${_nc1k}/pohlad/zozadu.cpp
  ${_nc1k}/pohlad/bocny.cpp
  ${_nc1k}/pohlad/kreslenie.cpp
  ${_nc1k}/pohlad/plocha.cpp
  ${_nc1k}/pohlad/projekcia.cpp
  ${_nc1k}/pohlad/ohyby.cpp
  ${_nc1k}/pohlad/meranie.cpp
  ${_nc1k}/pohlad/koty.cpp
  ${_nc1k}/pohlad/mys.cpp)
list(APPEND VIEWER_DEPS velbrant::nc1 velbrant::profiles Qt6::Gui Qt6::Widgets)
# The helpers' tests sit beside them; the widget's tests stay in tests/, as
# they share the test program's one application, made the 3D page's way.
list(APPEND VIEWER_TEST_SOURCES
  ${_nc1k}/tests/helpers_test.cpp
  ${_nc1k}/tests/text_test.cpp
  ${_nc1k}/tests/zozadu_test.cpp
  ${_nc1k}/tests/skratenie_test.cpp
  tests/nc1_widget_test.cpp
  tests/nc1_kreslenie_test.cpp
  ${_nc1k}/tests/rura_test.cpp
  ${_nc1k}/tests/meranie_test.cpp
  ${_nc1k}/tests/koty_test.cpp)
# The widget declares Qt signals: its header goes through moc.
qt_wrap_cpp(VIEWER_NC1VIEW_MOC ${CMAKE_CURRENT_LIST_DIR}/${_nc1k}/pohlad/pohlad.hpp)
list(APPEND VIEWER_SOURCES ${VIEWER_NC1VIEW_MOC})
