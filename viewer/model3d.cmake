# 3D model records, STEP reading and meshing, the GLB and sidecar writers,
# the model cache; the IFC side (element queries, part rows, bolts, feature
# edges and circles); bolt holes and the assembly breakdown.
list(APPEND VIEWER_SOURCES
  model3d/model3d.cpp
  model3d/vlastnosti.cpp
  model3d/glb.cpp
  model3d/sidecar.cpp
  model3d/mesh.cpp
  model3d/step.cpp
  model3d/cache.cpp
  model3d/ifc_dotazy.cpp
  model3d/ifc_diely.cpp
  model3d/skrutky.cpp
  model3d/fastener.cpp
  model3d/hrany_ifc.cpp
  diery_3d.cpp
  rozobratie_zostavy.cpp)
# zlib: the CRC-32 that the model cache writes with its entries.
find_package(ZLIB REQUIRED)
list(APPEND VIEWER_DEPS velbrant_occt velbrant::kernel_handlers Eigen3::Eigen velbrant::ifc velbrant::profiles
  velbrant::step2nc1 ZLIB::ZLIB)
list(APPEND VIEWER_TEST_SOURCES
  model3d/tests/record_test.cpp
  model3d/tests/glb_test.cpp
  model3d/tests/sidecar_test.cpp
  model3d/tests/mesh_test.cpp
  model3d/tests/step_test.cpp
  model3d/tests/cache_test.cpp
  model3d/tests/ifc_dotazy_test.cpp
  model3d/tests/skrutky_test.cpp
  model3d/tests/fastener_test.cpp
  model3d/tests/hrany_ifc_test.cpp
  model3d/tests/ifc_vzorky_test.cpp
  tests/diery/hole_table_test.cpp
  tests/diery/diery_3d_test.cpp
  tests/diery/rozobratie_test.cpp)
