# Loading of 3D models for the 3D page in a child process, the cache
# housekeeping, part marks and the final message of a load; the IFC model
# loader that the child runs for IFC files.
list(APPEND VIEWER_SOURCES nacitanie_3d.cpp model3d/nacitaj_ifc.cpp)
list(APPEND VIEWER_DEPS velbrant::ifc)
list(APPEND VIEWER_TEST_SOURCES
  tests/load3d_vysledok_test.cpp
  tests/load3d_proces_test.cpp
  tests/load3d_ifc_test.cpp)
