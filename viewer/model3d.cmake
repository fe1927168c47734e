# 3D model records, STEP reading and meshing, the GLB and sidecar writers,
# the model cache; bolt holes and the assembly breakdown.
list(APPEND VIEWER_SOURCES
  model3d/model3d.cpp
  model3d/vlastnosti.cpp
  model3d/glb.cpp
  model3d/sidecar.cpp
  model3d/mesh.cpp
  model3d/step.cpp
  model3d/cache.cpp)
list(APPEND VIEWER_DEPS velbrant_occt Eigen3::Eigen)
list(APPEND VIEWER_TEST_SOURCES
  tests/model3d/record_test.cpp
  tests/model3d/glb_test.cpp
  tests/model3d/sidecar_test.cpp
  tests/model3d/mesh_test.cpp
  tests/model3d/step_test.cpp
  tests/model3d/cache_test.cpp)
