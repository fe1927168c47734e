# The 3D page's Qt side: the private URL scheme and its handler, the bridge
# object and the web view widget. The page itself is built by web/.
option(VELBRANT_WEBENGINE "Build the 3D view with Qt WebEngine (off: the view shows a message only)" ON)

if(NOT TARGET velbrant_web3d_config)
  add_library(velbrant_web3d_config INTERFACE)
  if(VELBRANT_WEBENGINE)
    target_compile_definitions(velbrant_web3d_config INTERFACE VELBRANT_WEBENGINE=1)
    target_link_libraries(velbrant_web3d_config INTERFACE Qt6::WebEngineWidgets Qt6::WebChannel)
  else()
    target_compile_definitions(velbrant_web3d_config INTERFACE VELBRANT_WEBENGINE=0)
  endif()
endif()

if(VELBRANT_WEBENGINE)
  set(VIEWER_WEB3D_MOC_DEFINE -DVELBRANT_WEBENGINE=1)
else()
  set(VIEWER_WEB3D_MOC_DEFINE -DVELBRANT_WEBENGINE=0)
endif()
qt_wrap_cpp(VIEWER_WEB3D_MOC ${CMAKE_CURRENT_LIST_DIR}/viewer3d_qt.hpp OPTIONS ${VIEWER_WEB3D_MOC_DEFINE})
list(APPEND VIEWER_SOURCES viewer3d_qt.cpp ${VIEWER_WEB3D_MOC})
list(APPEND VIEWER_DEPS Qt6::Core Qt6::Gui Qt6::Widgets velbrant_web3d_config)

# Tests find the built page folder and the test model made from the page's
# fixture generator (both built by web/).
set(VIEWER_WEB3D_TESTS tests/web3d_scheme_test.cpp)
if(VELBRANT_WEBENGINE)
  list(APPEND VIEWER_WEB3D_TESTS tests/web3d_widget_test.cpp tests/web3d_view_test.cpp)
endif()
list(APPEND VIEWER_TEST_SOURCES ${VIEWER_WEB3D_TESTS})
set_source_files_properties(${VIEWER_WEB3D_TESTS} PROPERTIES COMPILE_DEFINITIONS
  "VELBRANT_WEB3D_PAGE_DIR=\"${CMAKE_BINARY_DIR}/app/viewer3d_app\";VELBRANT_WEB3D_FIXTURE_DIR=\"${CMAKE_BINARY_DIR}/web/fixture\"")
